#include "CheckReport.h"

#include <algorithm>
#include <cctype>

namespace app {

namespace {

int Rank(CheckState state) {
  switch (state) {
    case CheckState::Ok: return 0;
    case CheckState::Warning: return 1;
    case CheckState::Unknown: return 2;
    case CheckState::Critical: return 3;
  }
  return 2;
}

// The plugin output has its own separators: '|' starts the performance data
// and a line feed ends the status line; neither may come from a name.
std::string Flat(std::string text) {
  for (char& c : text)
    if (c == '|' || c == '\n' || c == '\r') c = ' ';
  return text;
}

// Labels are quoted when they hold anything but plain characters; a quote is
// doubled, and '=' (which no label may hold) becomes '_'.
std::string Label(const std::string& label) {
  std::string clean;
  bool plain = !label.empty();
  for (char c : label) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '=') c = '_';
    if (c == '|' || c == '\n' || c == '\r') c = ' ';
    if (!(std::isalnum(u) && u < 0x80) && c != '_' && c != '.' && c != '-' && c != ':') plain = false;
    if (c == '\'') clean += '\'';
    clean += c;
  }
  return plain ? clean : "'" + clean + "'";
}

}  // namespace

CheckState WorstState(const CheckReport& report) {
  CheckState worst = CheckState::Ok;
  for (const auto& problem : report.problems)
    if (Rank(problem.state) > Rank(worst)) worst = problem.state;
  return worst;
}

const char* StateName(CheckState state) {
  switch (state) {
    case CheckState::Ok: return "OK";
    case CheckState::Warning: return "WARNING";
    case CheckState::Critical: return "CRITICAL";
    case CheckState::Unknown: return "UNKNOWN";
  }
  return "UNKNOWN";
}

std::string FormatPerfValue(const CheckPerfValue& v) {
  std::string out = Label(v.label) + "=" + v.value + v.uom;
  const std::string fields[] = {v.warn, v.crit, v.min, v.max};
  size_t last = 4;
  while (last > 0 && fields[last - 1].empty()) --last;
  for (size_t i = 0; i < last; ++i) out += ";" + fields[i];
  return out;
}

std::string PlainStatusLine(CheckState state, const std::string& text) {
  return std::string("VTCONSOLE ") + StateName(state) + " - " + Flat(text);
}

std::string StatusLine(const CheckReport& report) {
  const CheckState worst = WorstState(report);
  std::string text;
  if (worst == CheckState::Ok) {
    text = report.summary;
  } else {
    std::vector<const CheckProblem*> shown;
    for (const auto& problem : report.problems) shown.push_back(&problem);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const CheckProblem* a, const CheckProblem* b) { return Rank(a->state) > Rank(b->state); });
    for (const CheckProblem* problem : shown) {
      if (!text.empty()) text += "; ";
      text += problem->text;
    }
  }
  std::string line = PlainStatusLine(worst, text);
  if (!report.perf.empty()) {
    line += " |";
    for (const auto& value : report.perf) line += " " + FormatPerfValue(value);
  }
  return line;
}

}  // namespace app
