// The check's time limit in a child process of the test: at the calls' end
// the network waits are cut, at the hard end the line known by then is
// printed once and the process ends with its code, whatever it was doing.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "CheckDeadline.h"
#include "rpc/runtime/CallInterrupt.h"

namespace {

using namespace std::chrono_literals;
using Clock = app::CheckDeadline::Clock;

struct ChildEnd {
  int code = -1;
  std::string out;
};

// Runs `body` in a child with its standard output in a pipe.
template <typename Body>
ChildEnd InChild(Body body) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  // What the test program has printed but not yet written (its stdout to a
  // file or pipe is fully buffered) must not reach the child's pipe too.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    dup2(pipeFds[1], 1);
    body();
    std::fflush(stdout);
    _exit(42);
  }
  close(pipeFds[1]);
  ChildEnd end;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) end.out.append(buffer, size_t(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  end.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return end;
}

TEST(CheckDeadline, AHangingShutdownEndsWithTheLineKnownThen) {
  const ChildEnd end = InChild([] {
    // The hard end leaves the child ample time to see the cut and say what
    // it knows, however loaded the machine.
    app::CheckDeadline deadline(Clock::now() + 50ms, Clock::now() + 3s, "VTCONSOLE UNKNOWN - nothing yet", 3);
    while (!rpc::CallsInterrupted()) std::this_thread::sleep_for(5ms);
    if (!deadline.Passed()) _exit(10);
    deadline.SetFallback("VTCONSOLE CRITICAL - SRV1 cannot be reached", 2);
    std::this_thread::sleep_for(10s);  // a logoff that never returns
  });
  EXPECT_EQ(end.code, 2);
  EXPECT_EQ(end.out, "VTCONSOLE CRITICAL - SRV1 cannot be reached\n");
}

TEST(CheckDeadline, AQuickCheckPrintsItsOwnLineOnceAndCutsNothing) {
  const ChildEnd end = InChild([] {
    {
      app::CheckDeadline deadline(Clock::now() + 5s, Clock::now() + 10s, "VTCONSOLE UNKNOWN - nothing yet", 3);
      deadline.Print("VTCONSOLE OK - fine");
      deadline.Print("VTCONSOLE OK - twice");
      if (deadline.Passed() || rpc::CallsInterrupted()) _exit(11);
    }
  });
  EXPECT_EQ(end.code, 42) << "the deadline's end does not end the process";
  EXPECT_EQ(end.out, "VTCONSOLE OK - fine\n");
}

}  // namespace
