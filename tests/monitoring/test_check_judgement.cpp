// The check's judgement and its output, from snapshots made by hand: which
// finding gives which state, which comes first, and that the line always
// follows the plugin grammar.

#include <gtest/gtest.h>

#include <functional>

#include "CheckFindings.h"
#include "CheckReport.h"
#include "support/PluginOutput.h"

namespace {

using app::CheckState;
using app::ComputerSnapshot;
using app::ConsoleSnapshot;

ComputerSnapshot HealthyComputer(const std::string& name) {
  ComputerSnapshot c;
  c.node = "NODE";
  c.name = name;
  c.logon = app::LogonSnapshot::Accepted;
  c.polled = c.online = true;
  app::DiskSnapshot disk;
  disk.name = "C:";
  disk.freeMb = 12287;
  disk.totalMb = 40960;
  disk.dangerMb = 2048;
  disk.criticalMb = 512;
  c.disks.push_back(disk);
  c.folders.push_back({"Нераспознанные сообщения", 0, false});
  c.replicationKnown = c.replicationInSync = true;
  c.tasks.push_back({"ROUTER", 1});
  return c;
}

ConsoleSnapshot TwoHealthyComputers() {
  ConsoleSnapshot s;
  s.computers = {HealthyComputer("SRV1"), HealthyComputer("SRV2")};
  s.groups.push_back({"Филиалы", false});
  return s;
}

struct Case {
  const char* name;
  std::function<void(ConsoleSnapshot&, app::CheckScope&)> change;
  CheckState state;
  const char* firstText;  // the status text starts with it
};

TEST(CheckJudgement, EachFindingGivesItsStateAndTheWorstComesFirst) {
  const Case cases[] = {
      {"all well", [](ConsoleSnapshot&, app::CheckScope&) {}, CheckState::Ok,
       "2 computers, 2 disks, 2 folders, 2 tasks, 1 groups fine"},
      {"disk below danger",
       [](ConsoleSnapshot& s, app::CheckScope&) {
         auto& d = s.computers[1].disks[0];
         d.freeMb = 1000;
         d.alarm = true;
       },
       CheckState::Warning, "disk \"C:\" of SRV2: 1000 MB free, danger limit 2048 MB"},
      {"disk below critical",
       [](ConsoleSnapshot& s, app::CheckScope&) {
         auto& d = s.computers[0].disks[0];
         d.freeMb = 100;
         d.alarm = d.critical = true;
       },
       CheckState::Critical, "disk \"C:\" of SRV1: 100 MB free, critical limit 512 MB"},
      {"disk not available",
       [](ConsoleSnapshot& s, app::CheckScope&) { s.computers[0].disks[0].unavailable = true; },
       CheckState::Critical, "disk \"C:\" of SRV1 is not available"},
      {"unreachable computer named before a warning",
       [](ConsoleSnapshot& s, app::CheckScope&) {
         s.computers[0].folders[0] = {"Ошибки", 4, true};
         s.computers[1].logon = app::LogonSnapshot::Unreachable;
         s.computers[1].polled = s.computers[1].online = false;
         s.computers[1].failure = "1722 (connection refused)";
       },
       CheckState::Critical, "SRV2 cannot be reached: 1722 (connection refused); folder \"Ошибки\" of SRV1 holds 4 files"},
      {"channel broke at the poll",
       [](ConsoleSnapshot& s, app::CheckScope&) { s.computers[0].online = false; }, CheckState::Critical,
       "SRV1 cannot be reached"},
      {"refused logon", [](ConsoleSnapshot& s, app::CheckScope&) { s.computers[0].logon = app::LogonSnapshot::Refused; },
       CheckState::Critical, "SRV1 refused the logon"},
      {"replication out of sync",
       [](ConsoleSnapshot& s, app::CheckScope&) { s.computers[0].replicationInSync = false; }, CheckState::Warning,
       "replication of SRV1 is not in sync"},
      {"task stopped unplanned", [](ConsoleSnapshot& s, app::CheckScope&) { s.computers[0].tasks[0].state = -1; },
       CheckState::Warning, "task \"ROUTER\" of SRV1 has stopped"},
      {"task stopped by its administrator",
       [](ConsoleSnapshot& s, app::CheckScope&) { s.computers[0].tasks[0].state = 0; }, CheckState::Ok, "2 computers"},
      {"group alarm", [](ConsoleSnapshot& s, app::CheckScope&) { s.groups[0].alarm = true; }, CheckState::Warning,
       "favourite group \"Филиалы\" has an alarm"},
      {"group alarm outside the one computer checked",
       [](ConsoleSnapshot& s, app::CheckScope& scope) {
         s.groups[0].alarm = true;
         scope.computer = "SRV2";
       },
       CheckState::Ok, "1 computer, 1 disks"},
      {"the one computer checked is unknown",
       [](ConsoleSnapshot&, app::CheckScope& scope) { scope.computer = "SRV9"; }, CheckState::Unknown,
       "no computer \"SRV9\" in the configuration"},
      {"computers worked without a connection are left out",
       [](ConsoleSnapshot& s, app::CheckScope&) {
         s.computers[1].logon = app::LogonSnapshot::NotUsed;
         s.computers[1].polled = false;
       },
       CheckState::Ok, "1 computer, 1 disks"},
      {"not polled before the limit, beside a warning",
       [](ConsoleSnapshot& s, app::CheckScope& scope) {
         scope.timeRanOut = true;
         s.computers[0].polled = s.computers[0].online = false;
         s.groups[0].alarm = true;
       },
       CheckState::Unknown, "SRV1 was not polled within 15 s; favourite group"},
      {"the limit passed while all was well", [](ConsoleSnapshot&, app::CheckScope& scope) { scope.timeRanOut = true; },
       CheckState::Unknown, "the check was stopped after 15 s"},
      {"no computers", [](ConsoleSnapshot& s, app::CheckScope&) { s.computers.clear(); }, CheckState::Unknown,
       "no computer to check"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleSnapshot snapshot = TwoHealthyComputers();
    app::CheckScope scope;
    c.change(snapshot, scope);
    const app::CheckReport report = app::JudgeSnapshot(snapshot, scope);
    EXPECT_EQ(app::WorstState(report), c.state);
    const testsupport::PluginLine line = testsupport::ParsePluginOutput(app::StatusLine(report) + "\n");
    ASSERT_EQ(line.error, "");
    EXPECT_EQ(line.state, app::StateName(c.state));
    EXPECT_EQ(line.text.rfind(c.firstText, 0), 0u) << line.text;
  }
}

TEST(CheckJudgement, PerformanceDataCarriesEveryValueWithItsLimits) {
  ConsoleSnapshot snapshot = TwoHealthyComputers();
  snapshot.computers[0].disks[0].unavailable = true;
  snapshot.computers[0].tasks[0].state = 0;
  snapshot.computers[1].replicationKnown = false;
  const auto line = testsupport::ParsePluginOutput(app::StatusLine(app::JudgeSnapshot(snapshot, {})) + "\n");
  ASSERT_EQ(line.error, "");
  ASSERT_EQ(line.perf.size(), 8u);

  const auto* disk = line.Find("SRV2 disk C:");
  ASSERT_NE(disk, nullptr);
  EXPECT_EQ(disk->value + disk->uom, "12287MB");
  // Less free space is worse: alert below the limits.
  EXPECT_EQ(disk->warn, "2048:");
  EXPECT_EQ(disk->crit, "512:");
  EXPECT_EQ(disk->min, "0");
  EXPECT_EQ(disk->max, "40960");
  EXPECT_EQ(line.Find("SRV1 disk C:")->max, "") << "no size is known of a disk that is not available";
  EXPECT_EQ(line.Find("SRV1 folder Нераспознанные сообщения")->value, "0");
  EXPECT_EQ(line.Find("SRV1 replication in sync")->value, "1");
  EXPECT_EQ(line.Find("SRV2 replication in sync"), nullptr) << "not configured there";
  EXPECT_EQ(line.Find("SRV1 task ROUTER")->value, "0");
  EXPECT_EQ(line.Find("SRV2 task ROUTER")->value, "1");
  EXPECT_EQ(line.Find("group Филиалы alarm")->max, "1");
}

TEST(CheckJudgement, NamesCannotBreakTheLine) {
  struct Name {
    const char* given;
    const char* formatted;  // as a label
  } names[] = {
      {"PLAIN", "PLAIN=1"},
      {"with blank", "'with blank'=1"},
      {"it's", "'it''s'=1"},
      {"a=b", "a_b=1"},
      {"pipe|here", "'pipe here'=1"},
      {"Диск", "'Диск'=1"},
  };
  for (const auto& n : names) EXPECT_EQ(app::FormatPerfValue({n.given, "1", "", "", "", "", ""}), n.formatted);

  app::CheckReport report;
  report.Add(CheckState::Warning, "folder \"a|b\"\nsecond line");
  report.perf.push_back({"x|y'z", "3", "", "", "", "0", ""});
  const auto line = testsupport::ParsePluginOutput(app::StatusLine(report) + "\n");
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.text, "folder \"a b\" second line");
  ASSERT_EQ(line.perf.size(), 1u);
  EXPECT_EQ(line.perf[0].label, "x y'z");
}

}  // namespace
