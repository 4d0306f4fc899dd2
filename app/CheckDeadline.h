#pragma once
// The time limit of the monitoring check. When the calls' end passes, every
// wait for the network ends at once (the calls fail as cancelled); when the
// hard end passes and the program still runs (a shutdown that hangs), the
// status line known by then is printed and the process ends with its code.
// Exactly one status line is printed either way.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace app {

class CheckDeadline {
 public:
  using Clock = std::chrono::steady_clock;
  CheckDeadline(Clock::time_point callsEnd, Clock::time_point hardEnd, std::string fallbackLine, int fallbackCode);
  ~CheckDeadline();
  CheckDeadline(const CheckDeadline&) = delete;
  CheckDeadline& operator=(const CheckDeadline&) = delete;

  // The calls were stopped.
  bool Passed() const;
  // What the hard end prints from now on.
  void SetFallback(std::string line, int code);
  // Prints the status line with a line feed, unless the hard end already did.
  void Print(const std::string& line);

 private:
  void Watch();

  Clock::time_point callsEnd_, hardEnd_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::string fallbackLine_;
  int fallbackCode_;
  bool passed_ = false;
  bool printed_ = false;
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace app
