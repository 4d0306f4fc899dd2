#include "ServiceNotifier.h"

#include <systemd/sd-daemon.h>

namespace app {

ServiceNotifier::ServiceNotifier() {
  uint64_t usec = 0;
  // Checks WATCHDOG_PID too: a watchdog meant for another process is not ours.
  if (sd_watchdog_enabled(0, &usec) > 0) watchdogUsec_ = usec;
}

void ServiceNotifier::Ready() {
  sd_notify(0, "READY=1");
  lastPing_ = std::chrono::steady_clock::now();
}

void ServiceNotifier::Tick() {
  if (watchdogUsec_ == 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastPing_ < std::chrono::microseconds(watchdogUsec_ / 2)) return;
  sd_notify(0, "WATCHDOG=1");
  lastPing_ = now;
}

void ServiceNotifier::Stopping() { sd_notify(0, "STOPPING=1"); }

}  // namespace app
