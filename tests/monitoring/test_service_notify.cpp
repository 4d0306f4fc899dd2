// The headless monitor under a service manager: the notifications it sends
// to $NOTIFY_SOCKET (a datagram socket of the test's own), and the message
// list as JSON lines on standard output.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MonitoredNode.h"
#include "support/ChildProcesses.h"
#include "support/LoopbackSockets.h"
#include "support/PrivateFile.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Child;
using testsupport::ReadAll;

// A datagram socket bound to a path, as the service manager's.
class NotifySocket {
 public:
  explicit NotifySocket(const std::string& path) : path_(path) {
    fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~NotifySocket() {
    if (fd_ >= 0) close(fd_);
    unlink(path_.c_str());
  }
  bool Ok() const { return fd_ >= 0; }
  // Every datagram that arrived, in order.
  std::vector<std::string> Received() const {
    std::vector<std::string> all;
    char buffer[4096];
    for (ssize_t n; (n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;) all.emplace_back(buffer, size_t(n));
    return all;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

class ServiceNotify : public monitoringtest::MonitoredNode {
 protected:
  void TearDown() override {
    unsetenv("NOTIFY_SOCKET");
    unsetenv("WATCHDOG_USEC");
    MonitoredNode::TearDown();
  }
  Child Monitor(const std::vector<std::string>& extra) {
    std::vector<std::string> argv = {VTCONSOLE_PATH, "--headless", "--config", Path("mon.cfg"), "--user", "ADMIN",
                                     "--password-file", Path("pw"), "--poll-period-ms", "100"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return Child::Start(argv, dir_, "console");
  }
};

TEST_F(ServiceNotify, ReadyWatchdogAndStoppingReachTheManager) {
  struct Case {
    const char* name;
    const char* watchdogUsec;  // null: no watchdog asked for
  } cases[] = {{"with a watchdog of 200 ms", "200000"}, {"without a watchdog", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NotifySocket manager(Path("notify"));
    ASSERT_TRUE(manager.Ok());
    setenv("NOTIFY_SOCKET", Path("notify").c_str(), 1);
    if (c.watchdogUsec)
      setenv("WATCHDOG_USEC", c.watchdogUsec, 1);
    else
      unsetenv("WATCHDOG_USEC");
    // Ten polls of 100 ms: a second of the loop, five watchdog periods and more.
    Child console = Monitor({"--polls", "10"});
    ASSERT_EQ(console.Wait(), 0) << ReadAll(console.err);
    const std::vector<std::string> got = manager.Received();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.front(), "READY=1");
    EXPECT_EQ(got.back(), "STOPPING=1");
    const int pings = testsupport::Count([&] {
      std::string all;
      for (const auto& g : got) all += g + "\n";
      return all;
    }(), "WATCHDOG=1\n");
    if (c.watchdogUsec) {
      EXPECT_GE(pings, 3);
      EXPECT_EQ(pings + 2, static_cast<int>(got.size())) << "nothing else is sent";
    } else {
      EXPECT_EQ(got.size(), 2u);
    }
  }
}

TEST_F(ServiceNotify, AStartUpThatFailsIsNeverReported) {
  NotifySocket manager(Path("notify"));
  ASSERT_TRUE(manager.Ok());
  setenv("NOTIFY_SOCKET", Path("notify").c_str(), 1);
  testsupport::WritePrivateFile(Path("bad"), "wrong\n");
  Child console = Child::Start({VTCONSOLE_PATH, "--headless", "--config", Path("mon.cfg"), "--user", "ADMIN",
                                "--password-file", Path("bad"), "--polls", "1"},
                               dir_, "console");
  EXPECT_EQ(console.Wait(), 5);
  for (const auto& message : manager.Received()) EXPECT_NE(message, "READY=1");
}

TEST_F(ServiceNotify, JsonLinesCarryTheMessageListForTheJournal) {
  Child console = Monitor({"--polls", "1", "--log-format", "json"});
  ASSERT_EQ(console.Wait(), 0) << ReadAll(console.err);
  std::istringstream out(ReadAll(console.out));
  int lines = 0, deadLines = 0, srv1Connect = 0;
  for (std::string line; std::getline(out, line);) {
    ++lines;
    const nlohmann::json o = nlohmann::json::parse(line);  // throws on anything but one object
    ASSERT_TRUE(o.is_object());
    ASSERT_TRUE(o.at("time").is_string());
    ASSERT_TRUE(o.at("code").is_number_integer());
    ASSERT_TRUE(o.at("text").is_string());
    const std::string text = o.at("text");
    const std::string computer = o.value("computer", "");
    if (text == "Ошибка канала связи") {
      EXPECT_EQ(computer, "DEAD");
      EXPECT_EQ(o.at("code").get<int>(), 6);
    }
    if (computer == "DEAD") ++deadLines;
    if (text == "Соединение с: \"SRV1\"") {
      ++srv1Connect;
      EXPECT_EQ(computer, "SRV1");
      EXPECT_EQ(o.at("code").get<int>(), 2);
    }
    EXPECT_EQ(text.find("admin"), std::string::npos) << "the password shows";
  }
  EXPECT_GT(lines, 40);
  EXPECT_EQ(srv1Connect, 1);
  EXPECT_GE(deadLines, 6) << "three channel errors of two lines each";
  EXPECT_EQ(lines, testsupport::Count(ReadAll(console.out), "\n"));
}

}  // namespace
