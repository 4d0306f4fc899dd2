#pragma once
// Reads many entries of one node in full (their queue manager and Router
// halves) over several connections at once, each with a binding of its own,
// and hands the results back in the entries' order. Over a link with a long
// round trip the calls of one entry follow each other, but the entries no
// longer wait for each other: K connections take about 1/K of the time.
// Read-only: writes keep the one binding and their order.
//
// Threads as in ParallelReads.h: each reading thread touches only the entry
// it took and its own bindings; `done` runs on the calling thread, in order.
//
//   services::RefreshEntries(console, entries, 4, [&](size_t i, bool ok) {
//     if (!ok) return false;              // the first failure in order ends it
//     kept.push_back(std::move(entries[i]));
//     return true;
//   });

#include <cstddef>
#include <functional>
#include <vector>

#include "model/item/VxItemBase.h"

namespace services {

class ConsoleServices;

// `done(i, ok)` for entries 0, 1, ... in order until it returns false or the
// last entry is handed back; ok as HostServices::RefreshEntry would return
// it. With `channels` 1, or when the entries' computers cannot be dialled on
// bindings of their own (a computer not registered, a connection not used,
// the local endpoint), the entries are read one after the other over the one
// binding, as RefreshEntry does. The computers' on-line flags follow as they
// do after RefreshEntry.
void RefreshEntries(ConsoleServices& console, std::vector<model::_VxItemBase>& entries, unsigned channels,
                    const std::function<bool(size_t index, bool ok)>& done);

}  // namespace services
