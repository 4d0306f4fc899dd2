#include "services/problems/ProblemJson.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "text/Cp1251.h"

namespace services {

namespace {

std::string UtcText(int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&time, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buffer;
}

}  // namespace

std::string ProblemJsonLine(const ProblemEvent& event) {
  const Problem& problem = event.problem;
  nlohmann::ordered_json line;
  line["time"] = UtcText(event.at);
  line["change"] = ChangeName(event.change);
  line["kind"] = KindName(problem.object.kind);
  line["severity"] = SeverityName(problem.severity);
  line["node"] = text::Cp1251ToUtf8(problem.object.node);
  line["computer"] = text::Cp1251ToUtf8(problem.object.computer);
  line["object"] = text::Cp1251ToUtf8(problem.object.item);
  line["text"] = text::Cp1251ToUtf8(problem.text);
  line["first_seen"] = UtcText(problem.firstSeen);
  line["last_seen"] = UtcText(problem.lastSeen);
  line["polls"] = problem.polls;
  if (problem.acknowledged) {
    line["acknowledged_by"] = text::Cp1251ToUtf8(problem.acknowledged->user);
    line["acknowledged_at"] = UtcText(problem.acknowledged->at);
    line["comment"] = text::Cp1251ToUtf8(problem.acknowledged->comment);
  }
  if (problem.snoozedUntil != 0) line["snoozed_until"] = UtcText(problem.snoozedUntil);
  // Bytes that are no text of the code page must not make the line invalid.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace services
