#include "services/ParallelRefresh.h"

#include "core/net/NetworkServices.h"
#include "model/host/EntryReads.h"
#include "services/ConsoleServices.h"

namespace services {

void RefreshEntries(ConsoleServices& console, std::vector<model::_VxItemBase>& entries, unsigned channels,
                    const std::function<bool(size_t index, bool ok)>& done) {
  core::NetworkServices& net = console.Net();
  std::vector<model::EntryRead> reads;
  reads.reserve(entries.size());
  for (model::_VxItemBase& entry : entries)
    reads.push_back({&entry, net.FindComputer(entry.queueTaskName), net.FindComputer(entry.routerTaskName)});
  if (model::ReadEntriesInParallel(net, reads, channels, done)) return;
  for (size_t i = 0; i < entries.size(); ++i)
    if (!done(i, console.Hosts().RefreshEntry(entries[i], nullptr) != 0)) return;
}

}  // namespace services
