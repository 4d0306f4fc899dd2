#include "ConsoleSnapshot.h"

#include <algorithm>

#include "core/net/ComputerRegistry.h"
#include "core/net/MailServerRegistry.h"
#include "core/poll/DiskReport.h"
#include "core/poll/ScanReports.h"
#include "rpc/runtime/FailureCause.h"
#include "services/ConsoleServices.h"
#include "text/Cp1251.h"

namespace app {

namespace {

std::string NodeOf(const core::MailServerRegistry& servers, int computerIndex) {
  for (int slot = 0; slot < core::MailServerRegistry::kSlots; ++slot) {
    const core::__VtHostDescription* server = servers.At(slot);
    if (server && std::find(server->computers.begin(), server->computers.end(), computerIndex) != server->computers.end())
      return text::Cp1251ToUtf8(server->name);
  }
  return {};
}

LogonSnapshot LogonOf(core::StartupLogon logon) {
  switch (logon) {
    case core::StartupLogon::NotTried: return LogonSnapshot::NotTried;
    case core::StartupLogon::Unreachable: return LogonSnapshot::Unreachable;
    case core::StartupLogon::Refused: return LogonSnapshot::Refused;
    case core::StartupLogon::Accepted: return LogonSnapshot::Accepted;
    case core::StartupLogon::NotUsed: return LogonSnapshot::NotUsed;
  }
  return LogonSnapshot::NotTried;
}

DiskSnapshot DiskOf(const core::CSI_disk& disk) {
  DiskSnapshot out;
  out.name = text::Cp1251ToUtf8(core::DiskName(disk));
  out.freeBytes = core::DiskFreeBytes(disk);
  out.totalBytes = core::DiskTotalBytes(disk);
  out.freeMb = disk.freeMb;
  out.totalMb = disk.totalMb;
  out.dangerMb = disk.dangerLimitMb;
  out.criticalMb = disk.criticalLimitMb;
  out.alarm = disk.alarm;
  out.critical = disk.critical;
  out.unavailable = disk.unavailable;
  return out;
}

}  // namespace

ConsoleSnapshot TakeSnapshot(services::ConsoleServices& console) {
  ConsoleSnapshot snapshot;
  const core::ComputerRegistry& computers = console.Net().Computers();
  for (int slot = 0; slot < core::ComputerRegistry::kSlots; ++slot) {
    const core::__RpcClientDescription* c = computers.At(slot);
    if (!c) continue;
    ComputerSnapshot out;
    out.index = c->index;
    out.node = NodeOf(console.Net().MailServers(), c->index);
    out.name = text::Cp1251ToUtf8(c->name);
    out.logon = c->connectionNotUsed ? LogonSnapshot::NotUsed : LogonOf(c->startupLogon);
    out.polled = c->stateFlagKnown;
    out.online = c->online;
    if (c->lastException != 0) out.failure = rpc::DescribeFailure(c->lastException, c->lastFailureCause);
    for (const auto& disk : c->disks) out.disks.push_back(DiskOf(disk));
    for (const auto& folder : c->folders)
      out.folders.push_back({text::Cp1251ToUtf8(folder.firstText), folder.fileCount, folder.alarm});
    // Word 0 is 1 once the state was read; only a configured replication has
    // a sync state worth watching.
    out.replicationKnown =
        core::ReplicationWord(c->replicationState, 0) == 1 && core::ReplicationConfigured(c->replicationState);
    out.replicationInSync = core::ReplicationInSync(c->replicationState);
    for (const auto& row : console.Tasks().Rows(c->index)) out.tasks.push_back({text::Cp1251ToUtf8(row.name), row.state});
    snapshot.computers.push_back(std::move(out));
  }
  const model::FavoriteGroups& favorites = console.Favorites();
  for (const auto& group : favorites.Groups())
    snapshot.groups.push_back({text::Cp1251ToUtf8(group.settings.name), favorites.HasAlarm(group)});
  return snapshot;
}

}  // namespace app
