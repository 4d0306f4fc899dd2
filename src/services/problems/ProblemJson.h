#pragma once
// One problem change as one line of JSON (UTF-8, no line break inside), for
// the headless monitor's --problems-log and for log shippers:
//   {"time":"2026-12-12T13:20:05Z","change":"opened","kind":"disk-low",
//    "severity":"warning","node":"NODE","computer":"SRV1","object":"C:",
//    "text":"...","first_seen":"...","last_seen":"...","polls":1}
// An acknowledgement adds "acknowledged_by", "acknowledged_at" and "comment",
// a snooze "snoozed_until". Times are UTC.

#include <string>

#include "services/problems/Problem.h"

namespace services {

std::string ProblemJsonLine(const ProblemEvent& event);

}  // namespace services
