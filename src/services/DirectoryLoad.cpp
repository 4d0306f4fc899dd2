#include "services/DirectoryLoad.h"

#include <optional>
#include <vector>

#include "core/net/NetworkServices.h"
#include "ports/DialogPort.h"
#include "services/ConsoleServices.h"
#include "services/ParallelRefresh.h"
#include "text/Cp1251.h"

namespace services {

std::string DirectoryBusyText() { return text::Cp("Не возможно получить данные от почтового узла - канал связи занят."); }

DirectoryLoad LoadDirectory(ConsoleServices& console, const std::string& mailServer, ports::DialogPort* dialogs,
                            const DirectoryProgress& progress) {
  DirectoryLoad load;
  if (console.ScanRunning()) {
    if (dialogs) dialogs->Message(DirectoryBusyText(), text::Cp("Сообщение"), ports::MsgIcon::Information);
    return load;
  }
  model::ItemServerNames names;
  if (!console.Hosts().Find(mailServer, names) || names.queueTaskName == model::kNoData ||
      names.routerTaskName == model::kNoData) {
    load.outcome = DirectoryLoadOutcome::kNoTasks;
    return load;
  }
  load.queueTaskName = names.queueTaskName;
  load.routerTaskName = names.routerTaskName;
  load.nodeAddress = names.nodeAddress;
  core::__RpcClientDescription* queue = console.Net().Computers().Find(names.queueTaskName);
  if (queue == nullptr) {
    load.outcome = DirectoryLoadOutcome::kNoTasks;
    return load;
  }

  // The scan state keeps polls, scans and other loads out while it runs.
  console.SetDataScan(true);
  struct ScanEnd {
    ConsoleServices& console;
    ~ScanEnd() { console.SetDataScan(false); }
  } scanEnd{console};

  const DirectoryListing listing = ListDirectory(console, *queue, dialogs, 2, progress);
  if (listing.outcome != ListingOutcome::kListed) {
    load.outcome = listing.outcome == ListingOutcome::kStopped ? DirectoryLoadOutcome::kStopped
                                                               : DirectoryLoadOutcome::kListFailed;
    return load;
  }
  const std::vector<ListedEntry>& listed = listing.entries;
  const size_t total = listing.total;

  std::vector<model::_VxItemBase> read;
  read.reserve(listed.size());
  for (const ListedEntry& named : listed) read.emplace_back(console.Hosts(), mailServer, named.name, false);
  load.entries.reserve(listed.size());
  bool stopped = false;
  std::optional<size_t> failed;
  // Read over several connections at once; the results come back in the
  // listing's order, so the entries, the progress and the first failure told
  // are those of a read one after the other.
  RefreshEntries(console, read, console.App().Settings().parallelChannels, [&](size_t i, bool ok) {
    if (!ok) {
      failed = i;
      return false;
    }
    load.entries.push_back(std::move(read[i]));
    stopped = progress && !progress(listed.size() + i + 1, total);
    return !stopped;
  });
  // The box comes once the reads have ended: none goes on behind it.
  if (failed && !(progress && !progress(listed.size() + *failed, total))) {
    if (dialogs) read[*failed].ShowRefreshFailure(*dialogs);
    load.outcome = DirectoryLoadOutcome::kEntryFailed;
    return load;
  }
  if (failed || stopped) {
    load.outcome = DirectoryLoadOutcome::kStopped;
    return load;
  }
  load.outcome = DirectoryLoadOutcome::kLoaded;
  return load;
}

}  // namespace services
