#pragma once
// The options of the monitoring check (--check, --computer): their rows of
// the option table, the checks between them, and their lines of --help.

#include <string>
#include <vector>

#include "MonitorOptions.h"

namespace app {

const std::vector<OptionRow>& CheckOptionRows();
// Empty when the check's options fit together and with the rest.
std::string CheckCheckOptions(const Options& options);
std::string CheckUsageText();

}  // namespace app
