#include "model/favorites/HostFavoritesServers.h"

#include "core/net/NetworkServices.h"
#include "model/host/EntryReads.h"
#include "model/host/HostServices.h"
#include "model/host/VtHostData.h"

namespace model {

HostFavoritesServers::HostFavoritesServers(core::NetworkServices& net, HostServices& hosts)
    : net_(net), hosts_(hosts) {}

int HostFavoritesServers::ServerSlot(const std::string& serverName) const {
  const core::__VtHostDescription* host = net_.FindMailServer(serverName);
  return host ? host->index : -1;
}

WatchedList* HostFavoritesServers::Watched(const std::string& serverName) const {
  core::__VtHostDescription* host = net_.FindMailServer(serverName);
  return host ? &VtHostData::Of(*host).watched : nullptr;
}

std::unique_ptr<_VxItem> HostFavoritesServers::MakeItem(const std::string& serverName, const std::string& itemName) {
  if (!net_.FindMailServer(serverName)) return nullptr;
  auto item = std::make_unique<_VxItem>(hosts_, serverName, itemName, false);
  if (!item->IsValid()) return nullptr;
  return item;
}

bool HostFavoritesServers::Refresh(_VxItem& item) {
  const _VxItem before(item);
  if (hosts_.RefreshItem(item)) return true;
  KeepFailure(item, before);
  return false;
}

void HostFavoritesServers::KeepFailure(_VxItem& item, const _VxItem& before) {
  // What this attempt learnt stays: the task computers it found and that it failed.
  std::string queueTask = item.queueTaskName;
  std::string routerTask = item.routerTaskName;
  const int32_t entryMissing = item.queueEntryMissing;
  item = before;
  item.queueTaskName = std::move(queueTask);
  item.routerTaskName = std::move(routerTask);
  item.queueEntryMissing = entryMissing;
  item.lastRefreshFailed = 1;
}

void HostFavoritesServers::RefreshEach(const std::vector<_VxItem*>& items,
                                       const std::function<void(size_t index, bool ok)>& done) {
  // The task computers are looked up here, on this thread, before any read:
  // the look-up may call over the one binding.
  std::vector<_VxItem> before;
  std::vector<EntryRead> reads;
  std::vector<size_t> itemOf;  // the item each read is for
  before.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    before.push_back(*items[i]);
    EntryRead read{items[i]};
    if (!hosts_.ResolveTaskComputers(*items[i], read.queue, read.router)) continue;  // fails without calls
    reads.push_back(read);
    itemOf.push_back(i);
  }
  size_t handed = 0;
  const auto finish = [&](size_t i, bool ok) {
    if (!ok) KeepFailure(*items[i], before[i]);
    done(i, ok);
    handed = i + 1;
  };
  // Entries whose queue manager computer is missing come back failed in their place.
  const auto finishUnreadBefore = [&](size_t end) {
    while (handed < end) finish(handed, false);
  };
  const bool parallel = ReadEntriesInParallel(net_, reads, hosts_.ParallelChannels(), [&](size_t r, bool ok) {
    finishUnreadBefore(itemOf[r]);
    finish(itemOf[r], ok);
    return true;
  });
  if (parallel) {
    finishUnreadBefore(items.size());
    return;
  }
  FavoritesServers::RefreshEach(items, done);
}

}  // namespace model
