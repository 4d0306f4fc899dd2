#pragma once
// What the monitoring check found, and how it is said: the plugin state and
// exit code, one status line naming the worst findings first, and the
// performance data ('label'=value[UOM];[warn];[crit];[min];[max]).

#include <string>
#include <vector>

namespace app {

// Exit codes of a monitoring plugin.
enum class CheckState { Ok = 0, Warning = 1, Critical = 2, Unknown = 3 };

struct CheckProblem {
  CheckState state = CheckState::Unknown;
  std::string text;  // UTF-8
};

struct CheckPerfValue {
  std::string label;  // UTF-8; quoted on output when it has to be
  std::string value;
  std::string uom;
  std::string warn, crit, min, max;  // empty: left out
};

struct CheckReport {
  std::vector<CheckProblem> problems;
  std::vector<CheckPerfValue> perf;
  std::string summary;  // the text of an OK line

  void Add(CheckState state, std::string text) { problems.push_back({state, std::move(text)}); }
};

// The worst state of the report: CRITICAL above UNKNOWN (a check that could
// not finish) above WARNING above OK.
CheckState WorstState(const CheckReport& report);
const char* StateName(CheckState state);
inline int ExitCodeOf(CheckState state) { return static_cast<int>(state); }

// "VTCONSOLE STATE - texts | perfdata", without a line feed.
std::string StatusLine(const CheckReport& report);
// One 'label'=value... item.
std::string FormatPerfValue(const CheckPerfValue& value);
// A line for a check that ends before it found anything (bad options or
// configuration, no time left).
std::string PlainStatusLine(CheckState state, const std::string& text);

}  // namespace app
