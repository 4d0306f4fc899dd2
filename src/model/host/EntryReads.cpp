#include "model/host/EntryReads.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "core/net/NetworkServices.h"
#include "core/net/ParallelReads.h"
#include "model/item/VxItemBase.h"
#include "rpc/runtime/RpcBinding.h"
#include "rpc/runtime/RpcException.h"

namespace model {

bool ReadEntriesInParallel(core::NetworkServices& net, const std::vector<EntryRead>& reads, unsigned channels,
                           const std::function<bool(size_t index, bool ok)>& done) {
  const size_t count = std::min<size_t>(channels, reads.size());
  if (count < 2) return false;
  // Each computer gets `count` helpers; the same computer carrying both tasks
  // serves both halves over one.
  std::map<core::__RpcClientDescription*, std::vector<std::unique_ptr<rpc::RpcBinding>>> helpers;
  std::vector<core::__RpcClientDescription*> computers;  // in the order first met
  for (const EntryRead& read : reads) {
    for (core::__RpcClientDescription* computer : {read.queue, read.router}) {
      if (computer == nullptr || helpers.count(computer)) continue;
      auto bindings = core::HelperBindings(net, *computer, count);
      if (bindings.empty()) return false;
      helpers.emplace(computer, std::move(bindings));
      computers.push_back(computer);
    }
  }
  if (helpers.empty()) return false;
  // A computer the one binding cannot reach is not dialled K times more: its
  // entries fail over the one binding, as they always did.
  for (core::__RpcClientDescription* computer : computers)
    if (!net.Binding().CallOn(*computer, [](rpc::CallTarget&) {})) return false;
  const auto target = [&](core::__RpcClientDescription* computer, size_t k) -> rpc::RpcBinding* {
    return computer == nullptr ? nullptr : helpers.at(computer)[k].get();
  };
  // A read the runtime gave up on (a dropped connection, a silent computer)
  // fails its entry; its status goes to that computer's record below.
  struct Broken {
    core::__RpcClientDescription* computer = nullptr;
    std::optional<rpc::RpcException> exception;
  };
  std::vector<Broken> broken(reads.size());
  size_t handed = 0;
  core::ReadInOrder(
      reads.size(), count,
      [&](size_t k, size_t i) {
        const EntryRead& read = reads[i];
        core::__RpcClientDescription* half = read.queue;
        try {
          if (!read.entry->RefreshQueueManager(target(read.queue, k))) return false;
          half = read.router;
          return read.entry->RefreshRouter(target(read.router, k)) != 0;
        } catch (const rpc::RpcException& e) {
          read.entry->lastRefreshFailed = 1;
          broken[i] = {half, e};
          return false;
        }
      },
      [&](size_t i, bool ok) {
        handed = i + 1;
        return done(i, ok);
      });

  // The one binding's envelope, as after a read over it: the computers that
  // were read are on-line, the first failure handed back on each is recorded
  // as its last exception, and the views are told when that changed.
  for (core::__RpcClientDescription* computer : computers) {
    const auto first = std::find_if(broken.begin(), broken.begin() + static_cast<std::ptrdiff_t>(handed),
                                    [&](const Broken& b) { return b.computer == computer; });
    net.Binding().CallOn(*computer, [&](rpc::CallTarget&) {
      if (first != broken.begin() + static_cast<std::ptrdiff_t>(handed)) throw *first->exception;
    });
  }
  return true;
}

}  // namespace model
