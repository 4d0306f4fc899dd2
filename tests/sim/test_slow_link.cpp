// The simulator over a slow line, and a reply that never progresses: latency
// comes before every answer and each connection waits on its own; a reply
// paced by the line's bandwidth outlasts the call timeout and still completes;
// a trickle of empty fragments fails the call at its timeout. Timings are only
// bounded from below, or compared with each other by a whole latency's margin.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "SimHarness.h"
#include "rpc/iface/Calls.h"
#include "rpc/iface/Interface.h"
#include "rpc/iface/Opnums.h"
#include "rpc/runtime/Pdu.h"
#include "rpc/runtime/RpcBinding.h"
#include "rpc/runtime/RpcException.h"
#include "rpc/runtime/Transport.h"
#include "sim/lib/FixtureLoader.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::unique_ptr<rpc::RpcBinding> Bind(const simtest::Harness& h) {
  rpc::BindingOptions options;
  options.callTimeout = 10s;
  return std::make_unique<rpc::RpcBinding>("ncacn_ip_tcp:127.0.0.1[" + std::to_string(h.port) + "]", options);
}

int32_t TaskCount(rpc::CallTarget& target) {
  int32_t count = -1;
  rpc::TaskGetCount(target, &count);
  return count;
}

uint32_t CodeOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const rpc::RpcException& e) {
    return e.Code();
  }
  return 0;
}

TEST(SlowLink, LatencyComesBeforeEveryAnswer) {
  constexpr auto kLatency = 300ms;
  simtest::Harness h(simtest::DemoNode(), {kLatency, 0});
  auto start = Clock::now();
  EXPECT_EQ(TaskCount(h.Target()), 5);
  EXPECT_GE(Clock::now() - start, 2 * kLatency) << "the bind's answer and the call's";

  start = Clock::now();
  EXPECT_EQ(TaskCount(h.Target()), 5);
  EXPECT_GE(Clock::now() - start, kLatency);
}

TEST(SlowLink, EachConnectionWaitsOnItsOwn) {
  constexpr auto kLatency = 1000ms;
  simtest::Harness h(simtest::DemoNode(), {kLatency, 0});
  auto first = Bind(h);
  auto second = Bind(h);
  // Both associations open first, so that only the calls wait below.
  auto opened = std::async(std::launch::async, [&] { return TaskCount(*first); });
  ASSERT_EQ(TaskCount(*second), 5);
  ASSERT_EQ(opened.get(), 5);

  const uint64_t received = h.simulator->CallsReceived();
  auto firstCall = std::async(std::launch::async, [&] {
    TaskCount(*first);
    return Clock::now();
  });
  // The second call starts once the first is at the server, waiting out its latency.
  while (h.simulator->CallsReceived() == received) std::this_thread::sleep_for(1ms);
  const auto secondStart = Clock::now();
  EXPECT_EQ(TaskCount(*second), 5);
  const auto secondAnswered = Clock::now();
  const auto firstAnswered = firstCall.get();

  EXPECT_LT(secondStart, firstAnswered) << "the two calls overlap";
  // Held behind the first's wait, the second answer would come a whole
  // latency after the first one.
  EXPECT_LT(secondAnswered, firstAnswered + kLatency / 2);
}

TEST(SlowLink, AReplyPacedByTheLineOutlastsTheCallTimeoutAndCompletes) {
  constexpr int32_t kSize = 600000;
  constexpr uint32_t kKbps = 2400;  // 300 000 bytes a second: two seconds for the file
  const char* path = "C:\\VT\\CLIENT\\INSTALL\\BIG\\DISK1\\DATA.CAB";
  simtest::Harness h(simtest::Fixture("[FILE C:\\VT\\CLIENT\\INSTALL\\BIG\\DISK1\\DATA.CAB]\nSIZE=600000\n"),
                     {0ms, kKbps});
  h.binding->SetCallTimeout(500ms);
  std::vector<char> data(kSize + 1);
  int32_t length = 0, error = -1, u[5];
  const auto start = Clock::now();
  EXPECT_GE(rpc::GetFile(h.Target(), path, 0, kSize, &length, data.data(), &u[0], &u[1], &u[2], &u[3], &u[4], &error),
            1);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(int64_t{kSize} * 8 / kKbps));
  EXPECT_EQ(error, 0);
  ASSERT_EQ(length, kSize);
  EXPECT_TRUE(std::string(data.data(), kSize) == sim::GeneratedFileData(path, kSize));
}

TEST(SlowLink, ATrickledReplyFailsAtTheCallTimeout) {
  simtest::Harness h;
  // Longer than the pause between the fragments: silence alone never ends the call.
  constexpr auto kCallTimeout = 1500ms;
  h.binding->SetCallTimeout(kCallTimeout);
  h.Command("trickle TaskGetCount");
  const auto start = Clock::now();
  EXPECT_EQ(CodeOf([&] { TaskCount(h.Target()); }), rpc::status::kCallFailed);
  EXPECT_GE(Clock::now() - start, kCallTimeout);
  EXPECT_FALSE(h.binding->Connected());
  EXPECT_EQ(TaskCount(h.Target()), 5) << "the fault was for the next call only";
}

TEST(SlowLink, TheTrickleIsEmptyFragmentsWithoutAnEnd) {
  simtest::Harness h;
  h.Command("trickle");
  auto transport = rpc::Transport::ConnectTcp("127.0.0.1", h.port, 2s);
  auto readPdu = [&] {
    std::vector<uint8_t> bytes(rpc::pdu::kHeaderSize);
    transport->ReadExact(bytes.data(), bytes.size(), 5s);
    const auto header = rpc::pdu::ParseHeader(bytes);
    bytes.resize(header.fragLength);
    transport->ReadExact(bytes.data() + rpc::pdu::kHeaderSize, bytes.size() - rpc::pdu::kHeaderSize, 5s);
    return header;
  };
  rpc::pdu::Bind bind;
  bind.contexts.push_back(
      {0, {rpc::kInterfaceUuid, rpc::kInterfaceVersionMajor, rpc::kInterfaceVersionMinor}, {rpc::pdu::NdrSyntax()}});
  transport->Write(rpc::pdu::EncodeBind(bind, 1), {}, 5s);
  ASSERT_EQ(readPdu().type, rpc::pdu::type::kBindAck);
  rpc::pdu::Request request;
  request.opnum = rpc::opnum::TaskGetCount;
  transport->Write(rpc::pdu::EncodeRequestHeader(request, 2, rpc::pdu::flag::kFirstFrag | rpc::pdu::flag::kLastFrag, 0),
                   {}, 5s);
  for (int i = 0; i < 3; ++i) {
    const auto header = readPdu();
    EXPECT_EQ(header.type, rpc::pdu::type::kResponse) << i;
    EXPECT_EQ(header.callId, 2u) << i;
    EXPECT_EQ(header.fragLength, rpc::pdu::kResponseHeaderSize) << i << ": no stub bytes";
    EXPECT_EQ(header.flags, i == 0 ? rpc::pdu::flag::kFirstFrag : 0) << i << ": never the last";
  }
}

}  // namespace
