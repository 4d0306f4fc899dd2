#pragma once
// vtconsole --check: the monitoring plugin. One start-up (a logon to every
// computer, or to the one --computer names, and its poll), one favourites
// scan, the shutdown, and one status line on standard output; the exit code
// is the plugin state. Boxes the start-up shows go to standard error.

#include "CommandLine.h"

namespace app {

int RunCheck(const Options& options);

// The whole check ends within this time.
inline constexpr int kCheckLimitSeconds = 15;

}  // namespace app
