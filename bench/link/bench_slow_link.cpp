// One call sequence against a simulated computer behind a slow line: N small
// calls, one after the other on an open association, with the simulator's
// line at 30 ms latency and at none, beside the raw cost of the same
// exchanges on loopback TCP measured in the same run.
//
//   build/bench/link/bench_slow_link
//
// BM_CallSequence/latency_ms/calls reports, per sequence: its time (seq_ms),
// per call (call_ms), the floor that the line and the machine set for it
// (floor_ms: calls x (latency + raw round trip), raw round trip in rtt_us,
// measured right before and after the timed sequences) and the ratio
// seq_ms / floor_ms (x_floor). With the latency the floor is the line's: a
// sequence can only beat it by not waiting for one answer before the next
// request (several calls in flight), which is what x_floor shows.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "rpc/iface/Calls.h"
#include "rpc/runtime/Pdu.h"
#include "rpc/runtime/RpcBinding.h"
#include "rpc/runtime/RpcServer.h"
#include "sim/lib/DemoFixture.h"
#include "sim/lib/FixtureLoader.h"
#include "sim/lib/NodeSimulator.h"
#include "support/BlockingSocketIo.h"
#include "support/RawExchangeServer.h"

namespace {

// TaskGetCount on the wire: a request without a body, a reply of two longs.
constexpr size_t kRequestBytes = rpc::pdu::kRequestHeaderSize;
constexpr size_t kReplyBytes = rpc::pdu::kResponseHeaderSize + 8;

// The mean raw round trip of the same byte counts over loopback TCP, in µs.
double RawRoundTripUs() {
  testsupport::RawExchangeServer server({{kRequestBytes, kReplyBytes}});
  const int fd = server.Connect();
  std::vector<uint8_t> request(kRequestBytes, 1), reply(kReplyBytes);
  auto exchange = [&] {
    return testsupport::WriteAll(fd, request.data(), request.size()) &&
           testsupport::ReadAll(fd, reply.data(), reply.size());
  };
  constexpr int kCount = 2000;
  for (int i = 0; i < kCount / 10; ++i) exchange();  // warm up
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kCount; ++i) exchange();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  close(fd);
  return std::chrono::duration<double, std::micro>(elapsed).count() / kCount;
}

// arg 0: the line's latency in ms; arg 1: the calls of one sequence.
void BM_CallSequence(benchmark::State& state) {
  rpc::LinkShape link;
  link.latency = std::chrono::milliseconds(state.range(0));
  sim::NodeSimulator simulator(sim::LoadFixtureText(sim::DemoFixtureText(), "demo", std::time(nullptr)), nullptr,
                               link);
  rpc::RpcBinding binding("ncacn_ip_tcp:127.0.0.1[" + std::to_string(simulator.ListenTcp("127.0.0.1", 0)) + "]");
  int32_t count = 0;
  rpc::TaskGetCount(binding, &count);  // the association is opened outside the timing
  const double rttBefore = RawRoundTripUs();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int64_t i = 0; i < state.range(1); ++i) rpc::TaskGetCount(binding, &count);
  }
  const double elapsedMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double rttUs = (rttBefore + RawRoundTripUs()) / 2;
  const double calls = static_cast<double>(state.range(1));
  const double sequenceMs = elapsedMs / static_cast<double>(state.iterations());
  const double floorMs = calls * (static_cast<double>(state.range(0)) + rttUs / 1000);
  state.counters["seq_ms"] = sequenceMs;
  state.counters["call_ms"] = sequenceMs / calls;
  state.counters["rtt_us"] = rttUs;
  state.counters["floor_ms"] = floorMs;
  state.counters["x_floor"] = sequenceMs / floorMs;
}
BENCHMARK(BM_CallSequence)
    ->ArgNames({"latency_ms", "calls"})
    ->ArgsProduct({{0, 30}, {10, 40}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
