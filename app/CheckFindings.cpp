#include "CheckFindings.h"

#include "rpc/iface/Interface.h"

namespace app {

namespace {

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

void JudgeDisk(const ComputerSnapshot& c, const DiskSnapshot& d, CheckReport& report) {
  const std::string where = "disk " + Quoted(d.name) + " of " + c.name;
  if (d.unavailable) {
    report.Add(CheckState::Critical, where + " is not available");
  } else if (d.critical) {
    report.Add(CheckState::Critical, where + ": " + std::to_string(d.freeMb) + " MB free, critical limit " +
                                         std::to_string(d.criticalMb) + " MB");
  } else if (d.alarm) {
    report.Add(CheckState::Warning, where + ": " + std::to_string(d.freeMb) + " MB free, danger limit " +
                                        std::to_string(d.dangerMb) + " MB");
  }
  // Less free space is worse: the limits are ranges "N:" (alert below N).
  report.perf.push_back({c.name + " disk " + d.name, std::to_string(d.freeMb), "MB",
                         std::to_string(d.dangerMb) + ":", std::to_string(d.criticalMb) + ":", "0",
                         d.unavailable ? "" : std::to_string(d.totalMb)});
}

// A task stopped by its administrator is his choice; one that stopped
// unplanned, or did not stop when told, needs attention.
bool TaskFailed(int32_t state) {
  return state == rpc::taskstate::kUnplannedStop || state == rpc::taskstate::kStopTimeout;
}

}  // namespace

CheckReport JudgeSnapshot(const ConsoleSnapshot& snapshot, const CheckScope& scope) {
  CheckReport report;
  int computers = 0, disks = 0, folders = 0, tasks = 0;
  bool found = scope.computer.empty();
  for (const ComputerSnapshot& c : snapshot.computers) {
    if (!scope.computer.empty() && c.name != scope.computer) continue;
    found = true;
    if (c.logon == LogonSnapshot::NotUsed) continue;
    ++computers;
    if (c.logon == LogonSnapshot::Refused) {
      report.Add(CheckState::Critical, c.name + " refused the logon");
      continue;
    }
    if (c.logon == LogonSnapshot::Unreachable || (c.polled && !c.online)) {
      // The calls the deadline cut short are not the computer's answer.
      const bool cut = scope.timeRanOut && c.failure.rfind("1818 ", 0) == 0;
      report.Add(CheckState::Critical,
                 c.name + (cut ? " did not answer within " + std::to_string(scope.limitSeconds) + " s"
                               : " cannot be reached" + (c.failure.empty() ? std::string() : ": " + c.failure)));
      continue;
    }
    if (!c.polled) {
      report.Add(CheckState::Unknown, c.name + (scope.timeRanOut ? " was not polled within " +
                                                                       std::to_string(scope.limitSeconds) + " s"
                                                                 : " was not polled"));
      continue;
    }
    for (const DiskSnapshot& d : c.disks) {
      JudgeDisk(c, d, report);
      ++disks;
    }
    for (const FolderSnapshot& f : c.folders) {
      if (f.alarm)
        report.Add(CheckState::Warning,
                   "folder " + Quoted(f.name) + " of " + c.name + " holds " + std::to_string(f.files) + " files");
      report.perf.push_back({c.name + " folder " + f.name, std::to_string(f.files < 0 ? 0 : f.files), "", "", "",
                             "0", ""});
      ++folders;
    }
    if (c.replicationKnown) {
      if (!c.replicationInSync) report.Add(CheckState::Warning, "replication of " + c.name + " is not in sync");
      report.perf.push_back({c.name + " replication in sync", c.replicationInSync ? "1" : "0", "", "", "", "0", "1"});
    }
    for (const TaskSnapshot& t : c.tasks) {
      if (TaskFailed(t.state)) report.Add(CheckState::Warning, "task " + Quoted(t.name) + " of " + c.name + " has stopped");
      report.perf.push_back({c.name + " task " + t.name,
                             t.state == rpc::taskstate::kRunning ? "1" : "0", "", "", "", "0", "1"});
      ++tasks;
    }
  }
  if (!found) {
    report.Add(CheckState::Unknown, "no computer \"" + scope.computer + "\" in the configuration");
    return report;
  }
  if (computers == 0) report.Add(CheckState::Unknown, "no computer to check in the configuration");
  int groups = 0;
  if (scope.computer.empty()) {
    for (const GroupSnapshot& g : snapshot.groups) {
      if (g.alarm) report.Add(CheckState::Warning, "favourite group " + Quoted(g.name) + " has an alarm");
      report.perf.push_back({"group " + g.name + " alarm", g.alarm ? "1" : "0", "", "", "", "0", "1"});
      ++groups;
    }
  }
  if (scope.timeRanOut && WorstState(report) == CheckState::Ok)
    report.Add(CheckState::Unknown, "the check was stopped after " + std::to_string(scope.limitSeconds) + " s");
  report.summary = std::to_string(computers) + (computers == 1 ? " computer, " : " computers, ") +
                   std::to_string(disks) + " disks, " + std::to_string(folders) + " folders, " +
                   std::to_string(tasks) + " tasks, " + std::to_string(groups) + " groups fine";
  return report;
}

}  // namespace app
