#include "services/problems/ProblemSightings.h"

#include <algorithm>

#include "core/poll/DiskReport.h"
#include "rpc/iface/Interface.h"
#include "services/MonitorRows.h"
#include "text/Cp1251.h"
#include "text/Strings.h"

namespace services {

namespace {

// The node a computer's problems are filed under: the first mail server that names it.
std::string NodeOf(const ConsoleSnapshot& snapshot, const ComputerSnapshot& computer) {
  for (const MailServerSnapshot& server : snapshot.mailServers) {
    for (int index : server.computers)
      if (static_cast<size_t>(index) < snapshot.computers.size() && snapshot.computers[index].index == computer.index)
        return server.name;
  }
  return {};
}

// Stopped by an error or not stopping in time is critical; stopped, starting
// or stopping on purpose is a warning. A task that is not installed is no problem.
std::optional<Severity> TaskSeverity(int32_t state) {
  switch (state) {
    case rpc::taskstate::kRunning:
    case rpc::taskstate::kNoTask:
      return std::nullopt;
    case rpc::taskstate::kUnplannedStop:
    case rpc::taskstate::kStopTimeout:
      return Severity::Critical;
    default:
      return Severity::Warning;
  }
}

}  // namespace

Findings ComputerFindings(const ConsoleSnapshot& snapshot, const ComputerSnapshot& computer) {
  Findings findings;
  if (computer.connectionNotUsed) {
    findings.scope = ProblemScope::ChannelOf(computer.name);
    return findings;
  }
  const std::string node = NodeOf(snapshot, computer);
  const auto object = [&](ProblemKind kind, std::string item = {}) {
    return ProblemObject{kind, node, computer.name, std::move(item)};
  };
  if (!computer.online) {
    findings.scope = ProblemScope::ChannelOf(computer.name);
    findings.sightings.push_back(
        {object(ProblemKind::NoChannel), Severity::Critical,
         text::Format(text::Cp("Ошибка канала связи\nдля компьютера \"%s\"").c_str(), computer.name.c_str())});
    return findings;
  }
  findings.scope = ProblemScope::Computer(computer.name);
  for (const TaskSnapshot& task : computer.tasks)
    if (const auto severity = TaskSeverity(task.state))
      findings.sightings.push_back({object(ProblemKind::TaskNotRunning, task.name), *severity, task.stateText});
  for (const core::CSI_disk& disk : computer.disks) {
    if (!disk.alarm) continue;
    const std::string name = core::DiskName(disk);
    findings.sightings.push_back({object(ProblemKind::DiskLow, name),
                                  disk.critical ? Severity::Critical : Severity::Warning,
                                  // Without a time stamp the text would open with an empty line.
                                  text::Trim(core::DiskAlarmText({}, computer.name, disk), "\n")});
  }
  for (const core::CSI_folder& folder : computer.folders) {
    if (!folder.alarm) continue;
    const std::vector<std::string> row = FolderRowTexts(folder);
    findings.sightings.push_back({object(ProblemKind::FolderOverLimit, row[folder_column::kName]), Severity::Warning,
                                  folder.firstText + " " + folder.secondText});
  }
  if (!computer.replicationText.empty()) {
    const ReplicationTexts replication = ReplicationTextsOf(computer.replicationState);
    if (replication.alarm)
      findings.sightings.push_back(
          {object(ProblemKind::ReplicationOutOfSync), Severity::Warning, text::Trim(replication.state)});
  }
  // Another console's administrator holds the rights this console's user wanted.
  if (computer.sessionOpen && !computer.administrator && !computer.adminConnection.empty() &&
      computer.adminConnection != snapshot.machineIdentity)
    findings.sightings.push_back({object(ProblemKind::RightsConflict), Severity::Warning,
                                  computer.adminUser + " (" + computer.adminConnection + ")"});
  return findings;
}

Findings FavoriteFindings(const ConsoleSnapshot& snapshot) {
  Findings findings{ProblemScope::Favorites(), {}};
  for (const FavoriteGroupView& group : snapshot.favorites)
    if (group.alarm)
      findings.sightings.push_back(
          {ProblemObject{ProblemKind::GroupAlarm, {}, {}, group.settings.name}, Severity::Critical,
           text::Cp("Группа избранных направлений/абонентов содержит информацию об ошибках.")});
  return findings;
}

}  // namespace services
