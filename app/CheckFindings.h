#pragma once
// The judgement of the monitoring check over what one start-up found: which
// findings are CRITICAL, WARNING or UNKNOWN, the OK summary, and the
// performance data of every disk, folder, replication, task and group.

#include <string>

#include "CheckReport.h"
#include "ConsoleSnapshot.h"

namespace app {

struct CheckScope {
  std::string computer;     // UTF-8; empty: every computer (and the groups)
  bool timeRanOut = false;  // the calls were stopped at the check's deadline
  int limitSeconds = 15;
};

CheckReport JudgeSnapshot(const ConsoleSnapshot& snapshot, const CheckScope& scope);

}  // namespace app
