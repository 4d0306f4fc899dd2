#pragma once
// The metrics page of the headless monitor in the Prometheus text exposition
// format (version 0.0.4): every family with its HELP and TYPE lines, label
// values escaped, from a snapshot of the services and the poll counts.

#include <string>

#include "ConsoleSnapshot.h"
#include "PollCounters.h"

namespace app {

std::string RenderMetrics(const ConsoleSnapshot& snapshot, const PollCounters& counters);

// A label value with '\\', '"' and line feeds escaped.
std::string EscapeLabelValue(const std::string& value);

}  // namespace app
