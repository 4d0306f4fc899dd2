#include "rpc/runtime/ReplyDeadlines.h"

#include <algorithm>
#include <cstdint>

#include "rpc/runtime/Pdu.h"

namespace rpc {

namespace {

using Clock = ReplyDeadlines::Clock;

constexpr const char* kNoProgress = "the reply brought no new bytes for too long";
constexpr const char* kTooLong = "the reply took longer than allowed";

// Waits this long or longer are no limit at all (and would overflow the clock).
bool Unbounded(std::chrono::milliseconds wait) { return wait.count() < 0 || wait > std::chrono::hours(24 * 365); }

}  // namespace

ReplyDeadlines::ReplyDeadlines(Clock::time_point start, std::chrono::milliseconds callLimit,
                               std::optional<std::chrono::milliseconds> fixed)
    : start_(start), callLimit_(callLimit), fixed_(fixed), lastProgress_(start) {}

void ReplyDeadlines::Announced(size_t bytes) { announced_ = std::min(bytes, pdu::kMaxReassembled); }

void ReplyDeadlines::Arrived(size_t bytes, Clock::time_point now) {
  if (bytes == 0) return;
  received_ += bytes;
  lastProgress_ = now;
}

ReplyDeadlines::Deadline ReplyDeadlines::ForHeader() const {
  const Deadline cap = Cap(0);
  if (Unbounded(callLimit_)) return cap;
  const Clock::time_point progress = lastProgress_ + callLimit_;
  return progress <= cap.at ? Deadline{progress, kNoProgress} : cap;
}

ReplyDeadlines::Deadline ReplyDeadlines::ForBody(size_t bytes) const { return Cap(bytes); }

ReplyDeadlines::Deadline ReplyDeadlines::Cap(size_t pending) const {
  if (fixed_) return {Unbounded(*fixed_) ? Clock::time_point::max() : start_ + *fixed_, kTooLong};
  if (Unbounded(callLimit_)) return {Clock::time_point::max(), kTooLong};
  const size_t expected = std::max(announced_, received_ + pending);
  const auto carrying = std::chrono::milliseconds(
      static_cast<int64_t>((expected * 1000 + kSlowestLinkBytesPerSecond - 1) / kSlowestLinkBytesPerSecond));
  return {start_ + callLimit_ + carrying, kTooLong};
}

}  // namespace rpc
