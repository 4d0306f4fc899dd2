#pragma once
// The time a reply is given, measured by its progress rather than by its
// fragments: a reply that brings no new stub bytes for the call limit has
// failed, however many empty fragments it sends, while one that keeps bringing
// them may run past the limit, up to an overall cap sized by the bytes it is
// expected to carry:
//
//   cap = start + call limit + expected / kSlowestLinkBytesPerSecond
//   expected = max(alloc_hint of the first fragment (bounded by the 8 MiB
//                  reassembly cap), stub bytes received and announced so far)
//
// The call limit covers the server's thinking before its first byte; the rest
// is the time the bytes take over the slowest link the console is meant for.
// A server that understates alloc_hint (or sends 0) is measured by what it
// sends: the cap moves with every byte, at the slowest link's pace, so an
// answer arriving at least that fast always passes, and one that drips bytes
// more slowly is stopped. All time points are given by the caller (no clock
// is read here).

#include <chrono>
#include <cstddef>
#include <optional>

namespace rpc {

// 32 kbit/s: half a 64 kbit/s line, so a 4.5 MiB answer that takes about ten
// minutes on such a line has twice the time it needs (a cap near 20 minutes).
inline constexpr size_t kSlowestLinkBytesPerSecond = 4000;

class ReplyDeadlines {
 public:
  using Clock = std::chrono::steady_clock;
  struct Deadline {
    Clock::time_point at;  // Clock::time_point::max(): none
    const char* why;
  };

  // `start`: when the request's last byte went out. `callLimit`: the longest a
  // reply may bring no new stub bytes; negative waits for ever (and then no
  // cap either). `fixed`, when given, bounds the whole reply in place of the
  // cap sized by its bytes (negative: no bound).
  ReplyDeadlines(Clock::time_point start, std::chrono::milliseconds callLimit,
                 std::optional<std::chrono::milliseconds> fixed = std::nullopt);

  // The first fragment's alloc_hint.
  void Announced(size_t bytes);
  // `bytes` new stub bytes were read at `now`; none changes nothing.
  void Arrived(size_t bytes, Clock::time_point now);

  // By when the next fragment header must be in: new stub bytes are due then,
  // and the whole reply may not pass its cap.
  Deadline ForHeader() const;
  // By when a body of `bytes` stub bytes being read must be in: its bytes are
  // progress as they come (the transport's silence watches each one), so only
  // the cap, counting these bytes as expected, applies.
  Deadline ForBody(size_t bytes) const;

 private:
  Deadline Cap(size_t pending) const;

  Clock::time_point start_;
  std::chrono::milliseconds callLimit_;
  std::optional<std::chrono::milliseconds> fixed_;
  Clock::time_point lastProgress_;
  size_t announced_ = 0;
  size_t received_ = 0;
};

}  // namespace rpc
