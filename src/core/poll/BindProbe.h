#pragma once
// Opens an association (connect and bind) to many computers at once and
// reports which answered within a limit. A server that takes the connection
// but never answers it is as unavailable as one that refuses it; probing all
// computers together makes ten silent ones cost one limit, not ten call
// timeouts in turn. Each target is probed on a thread of its own, as a
// connect to a name blocks in the resolver; the associations are closed at
// once. An interrupt of the calls ends the probe: whatever has not answered
// by then counts as cancelled.
//
//   auto verdicts = core::ProbeBindings({"ncacn_ip_tcp:10.0.0.5[5050]"}, 5s, kBindAnswerLimit);
//   if (!verdicts[0].answered) ...  // verdicts[0].cause: Refused, NoAnswer...

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "rpc/runtime/FailureCause.h"

namespace core {

// How long a computer that took the connection may leave its bind
// unanswered before it counts as silent. A bind is one short exchange: even
// over a slow link it is answered in well under a second, while a hung server
// never answers it.
inline constexpr std::chrono::milliseconds kBindAnswerLimit{3000};

struct BindVerdict {
  bool answered = false;
  uint32_t status = 0;  // the runtime's status when not answered (1722, 1818...)
  rpc::FailureCause cause = rpc::FailureCause::Other;
};

// One verdict per string binding. A server that answered the bind, even with
// a refusal (1717) or a protocol error, counts as answered: its calls will
// say what is wrong. Only a missing channel (1722) or an interrupt (1818)
// count as not answered.
std::vector<BindVerdict> ProbeBindings(const std::vector<std::string>& stringBindings,
                                       std::chrono::milliseconds connectTimeout, std::chrono::milliseconds bindLimit);

}  // namespace core
