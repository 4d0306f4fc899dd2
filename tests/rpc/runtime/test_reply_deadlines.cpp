// The time a reply is given, on a clock the test moves: empty fragments never
// count as progress, stub bytes do, and the overall cap grows with the bytes
// expected, so a large answer over a slow line passes and a drip does not.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "rpc/runtime/Pdu.h"
#include "rpc/runtime/ReplyDeadlines.h"

namespace rpc {
namespace {

using namespace std::chrono_literals;
using Clock = ReplyDeadlines::Clock;

const Clock::time_point kStart = Clock::time_point{} + 1000h;
constexpr auto kNever = Clock::time_point::max();

TEST(ReplyDeadlines, OnlyNewStubBytesMoveTheProgressDeadline) {
  ReplyDeadlines d(kStart, 60s);
  d.Announced(4718592);  // the cap far off
  EXPECT_EQ(d.ForHeader().at, kStart + 60s) << "the server's silence before its first byte";
  EXPECT_EQ(std::string(d.ForHeader().why), "the reply brought no new bytes for too long");

  d.Arrived(0, kStart + 50s);  // an empty fragment
  EXPECT_EQ(d.ForHeader().at, kStart + 60s);

  d.Arrived(8, kStart + 59s);
  EXPECT_EQ(d.ForHeader().at, kStart + 119s);
}

TEST(ReplyDeadlines, TheCapIsTheCallLimitPlusTheExpectedBytesAtTheSlowestLine) {
  struct Case {
    const char* name;
    size_t announced;  // alloc_hint of the first fragment
    size_t received;
    size_t body;  // stub bytes of the fragment being read
    Clock::duration cap;
  };
  const std::vector<Case> cases = {
      {"nothing announced or received", 0, 0, 0, 60s},
      {"a 4.5 MiB answer announced", 4718592, 0, 0, 60s + 1179648ms},
      {"understated: what came counts", 100, 40000, 0, 70s},
      {"the fragment being read counts", 0, 40000, 4000, 71s},
      {"a part of a millisecond rounds up", 1, 0, 0, 60001ms},
      {"an alloc_hint above the reassembly cap is held to it", 0xFFFFFFFF, 0, 0,
       60s + std::chrono::milliseconds(pdu::kMaxReassembled / 4)},
  };
  for (const auto& c : cases) {
    ReplyDeadlines d(kStart, 60s);
    d.Announced(c.announced);
    if (c.received > 0) d.Arrived(c.received, kStart);
    EXPECT_EQ(d.ForBody(c.body).at, kStart + c.cap) << c.name;
    EXPECT_EQ(std::string(d.ForBody(c.body).why), "the reply took longer than allowed") << c.name;
  }
}

TEST(ReplyDeadlines, AHeaderWaitsForTheSoonerOfProgressAndCap) {
  ReplyDeadlines d(kStart, 10s);
  d.Announced(4000);  // cap: 10 s + 1 s
  EXPECT_EQ(d.ForHeader().at, kStart + 10s);
  d.Arrived(8, kStart + 9s);
  EXPECT_EQ(d.ForHeader().at, kStart + 11s);
  EXPECT_EQ(std::string(d.ForHeader().why), "the reply took longer than allowed");
}

// A whole reply over a line of a given rate, in 5840-byte fragments, on the
// test's clock: every header and body must arrive within its deadline.
bool ArrivesInTime(size_t total, double bytesPerSecond, bool announced) {
  const size_t stubPerFragment = 5840 - pdu::kResponseHeaderSize;
  ReplyDeadlines d(kStart, 60s);
  Clock::time_point now = kStart + 2s;  // the server's thinking
  auto carry = [&](size_t bytes) {
    now += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bytes / bytesPerSecond));
  };
  for (size_t done = 0; done < total;) {
    carry(pdu::kResponseHeaderSize);
    if (now > d.ForHeader().at) return false;
    if (done == 0 && announced) d.Announced(total);
    const size_t stub = std::min(stubPerFragment, total - done);
    carry(stub);
    if (now > d.ForBody(stub).at) return false;
    d.Arrived(stub, now);
    done += stub;
  }
  return true;
}

TEST(ReplyDeadlines, ALargeAnswerOverASlowLineArrivesWhileADripIsStopped) {
  struct Case {
    const char* name;
    double bytesPerSecond;
    bool announced;
    bool arrives;
  };
  const std::vector<Case> cases = {
      {"64 kbit/s", 8000, true, true},
      {"40 kbit/s: over a quarter of an hour", 5000, true, true},
      {"40 kbit/s, alloc_hint 0", 5000, false, true},
      {"below the slowest line", 3000, true, false},
      {"below the slowest line, alloc_hint 0", 3000, false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ArrivesInTime(4718592, c.bytesPerSecond, c.announced), c.arrives) << c.name;
}

TEST(ReplyDeadlines, AFixedBoundReplacesTheCapAndNegativeMeansNone) {
  ReplyDeadlines fixed(kStart, 60s, 300ms);
  fixed.Announced(4718592);
  EXPECT_EQ(fixed.ForBody(100).at, kStart + 300ms);
  EXPECT_EQ(fixed.ForHeader().at, kStart + 300ms);

  ReplyDeadlines unbounded(kStart, 60s, -1ms);
  EXPECT_EQ(unbounded.ForBody(100).at, kNever);
  EXPECT_EQ(unbounded.ForHeader().at, kStart + 60s) << "progress is still due";

  ReplyDeadlines patient(kStart, -1ms);
  patient.Announced(4718592);
  EXPECT_EQ(patient.ForHeader().at, kNever);
  EXPECT_EQ(patient.ForBody(100).at, kNever);
}

}  // namespace
}  // namespace rpc
