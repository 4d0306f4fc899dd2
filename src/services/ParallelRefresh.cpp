#include "services/ParallelRefresh.h"

#include <algorithm>
#include <memory>

#include "core/net/NetworkServices.h"
#include "rpc/runtime/RpcBinding.h"
#include "services/ConsoleServices.h"
#include "services/ParallelReads.h"

namespace services {

namespace {

void Serial(ConsoleServices& console, std::vector<model::_VxItemBase>& entries,
            const std::function<bool(size_t, bool)>& done) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (!done(i, console.Hosts().RefreshEntry(entries[i], nullptr) != 0)) return;
}

}  // namespace

void RefreshEntries(ConsoleServices& console, std::vector<model::_VxItemBase>& entries, unsigned channels,
                    const std::function<bool(size_t index, bool ok)>& done) {
  if (entries.empty()) return;
  core::NetworkServices& net = console.Net();
  const std::string& queueName = entries.front().queueTaskName;
  const std::string& routerName = entries.front().routerTaskName;
  const bool sameComputers = std::all_of(entries.begin(), entries.end(), [&](const model::_VxItemBase& e) {
    return e.queueTaskName == queueName && e.routerTaskName == routerName;
  });
  core::__RpcClientDescription* queue = net.FindComputer(queueName);
  core::__RpcClientDescription* router = net.FindComputer(routerName);
  const size_t count = std::min<size_t>(channels, entries.size());
  // A half without its computer reads nothing (as RefreshOn does), so only
  // the computers there are need helper connections; the same computer
  // carrying both tasks serves both halves over one.
  std::vector<std::unique_ptr<rpc::RpcBinding>> queueBindings, routerBindings;
  if (queue) queueBindings = HelperBindings(net, *queue, count);
  if (router && router != queue) routerBindings = HelperBindings(net, *router, count);
  const bool helpers = sameComputers && (queue || router) && (!queue || !queueBindings.empty()) &&
                       (!router || router == queue || !routerBindings.empty());
  if (!helpers) {
    Serial(console, entries, done);
    return;
  }
  const auto target = [&](core::__RpcClientDescription* computer, size_t k) -> rpc::RpcBinding* {
    if (!computer) return nullptr;
    return computer == queue ? queueBindings[k].get() : routerBindings[k].get();
  };
  ReadInOrder(
      entries.size(), count,
      [&](size_t k, size_t i) {
        // As HostServices::RefreshOn, on this channel's own bindings.
        return entries[i].RefreshQueueManager(target(queue, k)) && entries[i].RefreshRouter(target(router, k));
      },
      done);

  // The one binding's envelope, as after RefreshEntry: the computers that
  // were read are on-line, and the views are told when that changed.
  for (core::__RpcClientDescription* computer : {queue, router})
    if (computer != nullptr) net.Binding().CallOn(*computer, [](rpc::CallTarget&) {});
}

}  // namespace services
