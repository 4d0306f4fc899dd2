#pragma once
// Many entries read in full (their queue manager and Router halves) over
// several connections to their computers at once, each connection with a
// binding of its own, the results handed back in the entries' order. Over a
// link with a long round trip the calls of one entry follow each other, but
// the entries no longer wait for each other: K connections take about 1/K of
// the time. Read-only: writes keep the one binding and their order.
//
// Threads as in core/net/ParallelReads.h: the read of entry i runs on one of
// the reading threads and touches only entry i and that thread's bindings;
// `done` runs on the calling thread, in order.
//
//   std::vector<model::EntryRead> reads{{&entry, queue, router}, ...};
//   if (!model::ReadEntriesInParallel(net, reads, 4, done)) /* read them over the one binding */;

#include <cstddef>
#include <functional>
#include <vector>

namespace core {
class NetworkServices;
struct __RpcClientDescription;
}  // namespace core

namespace model {

class _VxItemBase;

struct EntryRead {
  _VxItemBase* entry = nullptr;
  // A half without its computer reads nothing, as over the one binding.
  core::__RpcClientDescription* queue = nullptr;
  core::__RpcClientDescription* router = nullptr;
};

// `done(i, ok)` for reads 0, 1, ... in order until it returns false or the
// last one is handed back. False, with nothing read and `done` never called,
// when fewer than two channels would be used or one of the computers cannot
// be dialled on bindings of its own (a connection not used, the local
// endpoint): the caller then reads over the one binding. Afterwards the
// computers' on-line flags follow as after a read over the one binding.
bool ReadEntriesInParallel(core::NetworkServices& net, const std::vector<EntryRead>& reads, unsigned channels,
                           const std::function<bool(size_t index, bool ok)>& done);

}  // namespace model
