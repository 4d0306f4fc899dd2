// Problems as states: opened, found again, worsened, eased, acknowledged,
// snoozed, closed and opened anew, each with whether the alerts fire.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "rpc/iface/Interface.h"
#include "services/problems/ProblemSightings.h"
#include "services/problems/ProblemStates.h"

namespace {

using services::Observation;
using services::ProblemChange;
using services::ProblemKind;
using services::ProblemObject;
using services::ProblemRules;
using services::ProblemScope;
using services::ProblemStates;
using services::Severity;
using services::Sighting;

const ProblemObject kDisk{ProblemKind::DiskLow, "NODE", "SRV1", "C:"};
constexpr Severity W = Severity::Warning;
constexpr Severity C = Severity::Critical;

// One step of a case: a poll of SRV1 that finds the disk (at a severity) or
// not, or one of the administrator's answers.
struct Step {
  enum Kind { Poll, Ack, Unack, Snooze } kind = Poll;
  int64_t at = 0;                   // minutes from the start
  std::optional<Severity> found;    // Poll: the disk's finding; none: gone
  int64_t until = 0;                // Snooze: minutes from the start
  std::vector<ProblemChange> changes;
  bool alert = false;
};

Step PollAt(int64_t at, std::optional<Severity> found, std::vector<ProblemChange> changes, bool alert) {
  return {Step::Poll, at, found, 0, std::move(changes), alert};
}
Step Answer(Step::Kind kind, int64_t at, std::vector<ProblemChange> changes, int64_t until = 0) {
  return {kind, at, std::nullopt, until, std::move(changes), false};
}

struct Case {
  const char* name;
  ProblemRules rules;
  std::vector<Step> steps;
};

TEST(ProblemStates, TheLifeOfAProblem) {
  using enum ProblemChange;
  const std::optional<Severity> gone;
  const Case cases[] = {
      {"found again: alerts at every poll by default", {},
       {PollAt(0, W, {Opened}, true), PollAt(1, W, {}, true), PollAt(2, gone, {Closed}, false)}},
      {"re-notified at its interval", {1, 30},
       {PollAt(0, W, {Opened}, true), PollAt(10, W, {}, false), PollAt(29, W, {}, false),
        PollAt(30, W, {}, true), PollAt(40, W, {}, false)}},
      {"never re-notified", {1, 0}, {PollAt(0, W, {Opened}, true), PollAt(600, W, {}, false)}},
      {"worsens and eases", {1, 30},
       {PollAt(0, W, {Opened}, true), PollAt(1, C, {Worsened}, true), PollAt(2, W, {Eased}, false)}},
      {"acknowledged until it worsens", {},
       {PollAt(0, W, {Opened}, true), Answer(Step::Ack, 1, {Acknowledged}), PollAt(2, W, {}, false),
        PollAt(3, C, {Worsened}, true), PollAt(4, C, {}, true)}},
      {"unacknowledged", {},
       {PollAt(0, W, {Opened}, true), Answer(Step::Ack, 1, {Acknowledged}), PollAt(2, W, {}, false),
        Answer(Step::Unack, 3, {Unacknowledged}), PollAt(4, W, {}, true)}},
      {"snoozed until it expires", {1, 0},
       {PollAt(0, W, {Opened}, true), Answer(Step::Snooze, 1, {Snoozed}, 15), PollAt(10, W, {}, false),
        PollAt(15, W, {}, true), PollAt(16, W, {}, false)}},
      {"cleared and opened anew", {1, 0},
       {PollAt(0, C, {Opened}, true), PollAt(1, gone, {Closed}, false), PollAt(2, C, {Opened}, true)}},
      {"opens after three polls in a row", {3, std::nullopt},
       {PollAt(0, W, {}, false), PollAt(1, W, {}, false), PollAt(2, gone, {}, false), PollAt(3, W, {}, false),
        PollAt(4, W, {}, false), PollAt(5, W, {Opened}, true)}},
      {"answers to a problem that is not open change nothing", {},
       {Answer(Step::Ack, 0, {}), Answer(Step::Snooze, 0, {}, 10), PollAt(1, W, {Opened}, true),
        Answer(Step::Unack, 2, {}), Answer(Step::Snooze, 3, {}, 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProblemStates problems(c.rules);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      const int64_t now = 1'800'000'000 + step.at * 60;
      std::vector<ProblemChange> changes;
      bool alert = false;
      if (step.kind == Step::Poll) {
        std::vector<Sighting> found;
        if (step.found) found.push_back({kDisk, *step.found, "disk low"});
        const Observation seen = problems.Observe(ProblemScope::Computer("SRV1"), found, now);
        for (const auto& event : seen.events) changes.push_back(event.change);
        alert = seen.alert;
      } else {
        std::optional<services::ProblemEvent> event;
        if (step.kind == Step::Ack) event = problems.Acknowledge(kDisk, "ADMIN", "new disk ordered", now);
        if (step.kind == Step::Unack) event = problems.Unacknowledge(kDisk, now);
        if (step.kind == Step::Snooze) event = problems.Snooze(kDisk, 1'800'000'000 + step.until * 60, now);
        if (event) changes.push_back(event->change);
      }
      EXPECT_EQ(changes, step.changes);
      EXPECT_EQ(alert, step.alert);
    }
  }
}

// A problem remembers when it was first found (the first poll of its run of
// polls), how many polls found it and who acknowledged it.
TEST(ProblemStates, KeepsItsHistoryFields) {
  ProblemStates problems({2, std::nullopt});
  const std::vector<Sighting> found{{kDisk, W, "first"}};
  problems.Observe(ProblemScope::Computer("SRV1"), found, 100);
  problems.Observe(ProblemScope::Computer("SRV1"), {{kDisk, W, "second"}}, 160);
  problems.Observe(ProblemScope::Computer("SRV1"), {{kDisk, W, "third"}}, 220);
  ASSERT_TRUE(problems.Acknowledge(kDisk, "ADMIN", "known", 230));
  const services::Problem* problem = problems.Find(kDisk);
  ASSERT_NE(problem, nullptr);
  EXPECT_EQ(problem->firstSeen, 100);
  EXPECT_EQ(problem->lastSeen, 220);
  EXPECT_EQ(problem->polls, 3u);
  EXPECT_EQ(problem->text, "third");
  ASSERT_TRUE(problem->acknowledged);
  EXPECT_EQ(problem->acknowledged->user, "ADMIN");
  EXPECT_EQ(problem->acknowledged->comment, "known");
  EXPECT_EQ(problem->acknowledged->at, 230);
  EXPECT_EQ(problems.OpenUnacknowledged(), 0u);
}

// A poll speaks only for what it looked at: another computer's poll and the
// favourites scan neither find nor close SRV1's problems.
TEST(ProblemStates, APollClosesOnlyWhatItLookedAt) {
  const ProblemObject group{ProblemKind::GroupAlarm, "", "", "Links"};
  const ProblemObject otherDisk{ProblemKind::DiskLow, "NODE", "SRV2", "D:"};
  ProblemStates problems;
  problems.Observe(ProblemScope::Computer("SRV1"), {{kDisk, C, ""}, {group, C, ""}}, 10);
  problems.Observe(ProblemScope::Favorites(), {{group, C, ""}, {otherDisk, W, ""}}, 11);
  problems.Observe(ProblemScope::Computer("SRV2"), {{otherDisk, W, ""}}, 12);
  ASSERT_NE(problems.Find(kDisk), nullptr);
  ASSERT_NE(problems.Find(group), nullptr);
  ASSERT_NE(problems.Find(otherDisk), nullptr);

  problems.Observe(ProblemScope::Computer("SRV2"), {}, 20);
  EXPECT_NE(problems.Find(kDisk), nullptr);
  EXPECT_NE(problems.Find(group), nullptr);
  EXPECT_EQ(problems.Find(otherDisk), nullptr);
  problems.Observe(ProblemScope::Favorites(), {}, 21);
  EXPECT_EQ(problems.Find(group), nullptr);
  EXPECT_NE(problems.Find(kDisk), nullptr);
}

// The problems window's order: critical before warnings, then the oldest.
TEST(ProblemStates, OpenProblemsMostSevereThenOldestFirst) {
  const ProblemObject task{ProblemKind::TaskNotRunning, "NODE", "SRV1", "ROUTER"};
  const ProblemObject channel{ProblemKind::NoChannel, "NODE", "SRV2", ""};
  const ProblemObject folder{ProblemKind::FolderOverLimit, "NODE", "SRV1", "IN"};
  ProblemStates problems;
  problems.Observe(ProblemScope::Computer("SRV1"), {{task, W, ""}}, 10);
  problems.Observe(ProblemScope::Computer("SRV1"), {{task, W, ""}, {kDisk, C, ""}, {folder, W, ""}}, 20);
  problems.Observe(ProblemScope::Computer("SRV2"), {{channel, C, ""}}, 30);
  std::vector<ProblemObject> order;
  for (const auto& problem : problems.Open()) order.push_back(problem.object);
  EXPECT_EQ(order, (std::vector<ProblemObject>{kDisk, channel, task, folder}));
}

}  // namespace

// --- what a snapshot says is wrong -----------------------------------------

namespace {

services::ConsoleSnapshot NodeWithOneComputer() {
  services::ConsoleSnapshot snapshot;
  snapshot.machineIdentity = "WinComputerName=HERE";
  services::ComputerSnapshot computer;
  computer.index = 0;
  computer.name = "SRV1";
  computer.online = true;
  computer.stateKnown = true;
  computer.sessionOpen = true;
  computer.administrator = true;
  snapshot.computers.push_back(computer);
  services::MailServerSnapshot server;
  server.name = "NODE";
  server.computers = {0};
  snapshot.mailServers.push_back(server);
  return snapshot;
}

std::vector<std::pair<ProblemObject, Severity>> Found(const services::Findings& findings) {
  std::vector<std::pair<ProblemObject, Severity>> found;
  for (const auto& sighting : findings.sightings) found.emplace_back(sighting.object, sighting.severity);
  return found;
}

TEST(ProblemFindings, AnsweringComputerIsLookedAtWhole) {
  services::ConsoleSnapshot snapshot = NodeWithOneComputer();
  services::ComputerSnapshot& computer = snapshot.computers[0];
  for (const auto& [name, state] : std::vector<std::pair<const char*, int32_t>>{
           {"ROUTER", rpc::taskstate::kRunning},
           {"MQUEUE", rpc::taskstate::kUnplannedStop},
           {"TCPVELT", rpc::taskstate::kStopped},
           {"ZMODEM", rpc::taskstate::kNoTask}})
    computer.tasks.push_back({name, "", state, ""});
  core::CSI_disk low, fine;
  std::copy_n("C:", 2, low.record.begin());
  low.alarm = low.critical = true;
  computer.disks = {fine, low};
  core::CSI_folder full;
  full.alarm = true;
  computer.folders = {core::CSI_folder{}, full};
  computer.administrator = false;
  computer.adminUser = "OTHER";
  computer.adminConnection = "WinComputerName=THERE";

  const services::Findings findings = services::ComputerFindings(snapshot, computer);
  EXPECT_FALSE(findings.scope.channelOnly);
  const auto found = Found(findings);
  ASSERT_EQ(found.size(), 5u);
  EXPECT_EQ(found[0], std::make_pair(ProblemObject{ProblemKind::TaskNotRunning, "NODE", "SRV1", "MQUEUE"}, C));
  EXPECT_EQ(found[1], std::make_pair(ProblemObject{ProblemKind::TaskNotRunning, "NODE", "SRV1", "TCPVELT"}, W));
  EXPECT_EQ(found[2], std::make_pair(ProblemObject{ProblemKind::DiskLow, "NODE", "SRV1", "C:"}, C));
  EXPECT_EQ(found[3].first.kind, ProblemKind::FolderOverLimit);
  EXPECT_EQ(found[4], std::make_pair(ProblemObject{ProblemKind::RightsConflict, "NODE", "SRV1", ""}, W));
}

// Without a channel only the channel is looked at: the disk's problem found
// before stays open, it is not closed for want of a new report.
TEST(ProblemFindings, SilentComputerKeepsWhatWasFoundBefore) {
  services::ConsoleSnapshot snapshot = NodeWithOneComputer();
  services::ComputerSnapshot& computer = snapshot.computers[0];
  core::CSI_disk low;
  low.alarm = true;
  computer.disks = {low};
  ProblemStates problems;
  auto findings = services::ComputerFindings(snapshot, computer);
  problems.Observe(findings.scope, findings.sightings, 10);
  ASSERT_EQ(problems.Open().size(), 1u);

  computer.online = false;
  findings = services::ComputerFindings(snapshot, computer);
  EXPECT_TRUE(findings.scope.channelOnly);
  problems.Observe(findings.scope, findings.sightings, 20);
  const auto open = problems.Open();
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0].object, (ProblemObject{ProblemKind::NoChannel, "NODE", "SRV1", ""}));
  EXPECT_EQ(open[1].object.kind, ProblemKind::DiskLow);

  computer.online = true;
  findings = services::ComputerFindings(snapshot, computer);
  problems.Observe(findings.scope, findings.sightings, 30);
  ASSERT_EQ(problems.Open().size(), 1u);
  EXPECT_EQ(problems.Open()[0].object.kind, ProblemKind::DiskLow);
}

}  // namespace
