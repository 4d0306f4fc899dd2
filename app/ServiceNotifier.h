#pragma once
// What the monitor tells the service manager over $NOTIFY_SOCKET: READY=1
// once the start-up is through, WATCHDOG=1 from the poll loop at half the
// watchdog interval (only when $WATCHDOG_USEC asks for it), STOPPING=1 when
// the shutdown begins. Without $NOTIFY_SOCKET every call does nothing.

#include <chrono>
#include <cstdint>

namespace app {

class ServiceNotifier {
 public:
  ServiceNotifier();

  void Ready();
  // Called at every turn of the loop; sends only when a ping is due.
  void Tick();
  void Stopping();

 private:
  uint64_t watchdogUsec_ = 0;  // 0: no watchdog
  std::chrono::steady_clock::time_point lastPing_{};
};

}  // namespace app
