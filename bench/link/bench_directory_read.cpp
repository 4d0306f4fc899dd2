// A node's directory read in full (the listing, then every entry's queue
// manager and Router halves) over a link with 30 ms before every answer,
// with one connection and with four (PARALLEL_CHANNELS), beside the floor of
// the same calls made one after the other on that link.
//
//   build/bench/link/bench_directory_read                       # 200 and 2000 entries
//   build/bench/link/bench_directory_read --benchmark_filter=/200/
//
// Counters: entries, calls (received by the simulator) and floor_s (calls x
// latency: what one connection, call after call, cannot beat).

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "core/FakePorts.h"
#include "core/net/TaskCarrierLookup.h"
#include "ports/Clock.h"
#include "rpc/runtime/RpcServer.h"
#include "services/ConsoleServices.h"
#include "services/DirectoryLoad.h"
#include "sim/lib/FixtureLoader.h"
#include "sim/lib/NodeSimulator.h"
#include "text/Cp1251.h"

namespace {

constexpr std::chrono::milliseconds kLatency{30};

class Carriers : public core::TaskCarrierLookup {
 public:
  std::string FindTaskComputer(const std::string&, const std::string&) override { return "SRV1"; }
};

std::string NodeWith(int64_t entries) {
  std::string text =
      "[USER ADMIN]\nPASSWORD=admin\nLEVEL=2\n\n[CFG COMMON]\n#HOST_NAME=BENCH\n"
      "#ADDRESS_HOST=C:RU/ADMD:VELTRANE/PRMD:BENCH\n#HOST_UID=UID-1\n";
  for (int64_t i = 0; i < entries; ++i)
    text += "\n[DIR BOX" + std::to_string(i) + "]\nKIND=DIRECTION\nPRIORITY=" + std::to_string(i % 10) + "\n";
  return text;
}

// arg 0: entries; arg 1: connections.
void BM_DirectoryRead(benchmark::State& state) {
  sim::NodeSimulator simulator(sim::LoadFixtureText(text::Utf8ToCp1251(NodeWith(state.range(0))), "bench",
                                                    std::time(nullptr)),
                               nullptr, rpc::LinkShape{kLatency, 0});
  const uint16_t port = simulator.ListenTcp("127.0.0.1", 0);
  testing_fakes::FakeDialogPort dialogs;
  ports::SystemClock clock;
  services::ConsolePorts ports;
  ports.dialogs = &dialogs;
  ports.clock = &clock;
  services::ConsoleOptions options;
  options.machineIdentity = [] { return std::string("WinComputerName=BENCH;FQDN=;IP="); };
  options.localTest = [](const std::string&) { return false; };
  options.installCrashHandlers = false;
  services::ConsoleServices console(ports, std::move(options));
  Carriers carriers;
  console.Net().RegisterComputer("SRV1", "127.0.0.1:" + std::to_string(port));
  console.Net().RegisterMailServer("NODE", "SRV1");
  console.Net().SetTaskCarrierLookup(&carriers);
  console.App().Settings().parallelChannels = static_cast<uint32_t>(state.range(1));

  size_t entries = 0;
  const uint64_t callsBefore = simulator.CallsReceived();
  for (auto _ : state) {
    const services::DirectoryLoad load = services::LoadDirectory(console, "NODE", &dialogs, {});
    if (load.outcome != services::DirectoryLoadOutcome::kLoaded) state.SkipWithError("the load failed");
    entries = load.entries.size();
  }
  const double calls = static_cast<double>(simulator.CallsReceived() - callsBefore) /
                       static_cast<double>(state.iterations());
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["calls"] = calls;
  state.counters["floor_s"] = calls * std::chrono::duration<double>(kLatency).count();
  console.Net().Binding().UnbindCurrent();
  simulator.Stop();
}
BENCHMARK(BM_DirectoryRead)
    ->Args({200, 1})
    ->Args({200, 4})
    ->Args({2000, 1})
    ->Args({2000, 4})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
