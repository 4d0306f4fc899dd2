#include "CheckDeadline.h"

#include <unistd.h>

#include <cstdio>

#include "rpc/runtime/CallInterrupt.h"

namespace app {

CheckDeadline::CheckDeadline(Clock::time_point callsEnd, Clock::time_point hardEnd, std::string fallbackLine,
                             int fallbackCode)
    : callsEnd_(callsEnd), hardEnd_(hardEnd), fallbackLine_(std::move(fallbackLine)), fallbackCode_(fallbackCode) {
  // Made before any wait needs it, so that the interrupt wakes every wait.
  rpc::InterruptWaitFd();
  thread_ = std::thread([this] { Watch(); });
}

CheckDeadline::~CheckDeadline() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

bool CheckDeadline::Passed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return passed_;
}

void CheckDeadline::SetFallback(std::string line, int code) {
  std::lock_guard<std::mutex> lock(mutex_);
  fallbackLine_ = std::move(line);
  fallbackCode_ = code;
}

void CheckDeadline::Print(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (printed_) return;
  printed_ = true;
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
}

void CheckDeadline::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (wake_.wait_until(lock, callsEnd_, [this] { return ending_; })) return;
  passed_ = true;
  rpc::InterruptCalls();
  if (wake_.wait_until(lock, hardEnd_, [this] { return ending_; })) return;
  if (!printed_) {
    printed_ = true;
    std::fprintf(stdout, "%s\n", fallbackLine_.c_str());
    std::fflush(stdout);
  }
  // The main thread is stuck in a call or a shutdown step: the plugin's
  // answer is out, nothing else is worth waiting for.
  _exit(fallbackCode_);
}

}  // namespace app
