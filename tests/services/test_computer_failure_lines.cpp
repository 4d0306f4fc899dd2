// The lines both programs write on standard error for a failing computer:
// the start-up's summary and the channel error of a computer gone off-line,
// written by a notifier that still passes every notification on.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/net/ComputerRegistry.h"
#include "rpc/runtime/RpcException.h"
#include "services/ComputerFailureLines.h"
#include "text/Cp1251.h"

namespace {

using testing::ElementsAre;

// Records what reaches it; the channel error line must not replace it.
struct Recorder : ports::ViewNotifier {
  std::vector<std::string> calls;
  void ComputerStateChanged(int index, bool online) override {
    calls.push_back("state " + std::to_string(index) + (online ? " on" : " off"));
  }
  void RightsChanged(int index) override { calls.push_back("rights " + std::to_string(index)); }
  void DisksChanged(int index) override { calls.push_back("disks " + std::to_string(index)); }
  void FoldersChanged(int index) override { calls.push_back("folders " + std::to_string(index)); }
  void ReplicationChanged(int index) override { calls.push_back("replication " + std::to_string(index)); }
  void TasksChanged(int index) override { calls.push_back("tasks " + std::to_string(index)); }
};

class FailureLines : public testing::Test {
 protected:
  void SetUp() override {
    computers.SetLocalTest([](const std::string&) { return false; });
    for (const char* name : {"SRV1", "DEAD", "МСК"}) ASSERT_EQ(computers.Register(text::Cp(name), "10.0.0.1:5003"), 0);
  }
  core::__RpcClientDescription& Computer(const char* name) { return *computers.Find(text::Cp(name)); }

  core::ComputerRegistry computers;
};

TEST_F(FailureLines, SummaryNamesTheUnreachableAndTheRefused) {
  Computer("SRV1").startupLogon = core::StartupLogon::Accepted;
  core::__RpcClientDescription& dead = Computer("DEAD");
  dead.startupLogon = core::StartupLogon::Unreachable;
  dead.lastException = rpc::status::kServerUnavailable;
  dead.lastFailureCause = rpc::FailureCause::Refused;
  Computer("МСК").startupLogon = core::StartupLogon::Refused;

  const services::LogonSummary summary = services::SummarizeLogons(computers, "ADMIN");
  EXPECT_EQ(summary.accepted, 1);
  EXPECT_THAT(services::LogonLines(summary),
              ElementsAre("computer \"DEAD\" cannot be reached: 1722 (connection refused); it is polled on and "
                          "logged on once it answers",
                          "computer \"МСК\" refused the logon of \"ADMIN\""));
}

TEST_F(FailureLines, AComputerGoingOffLineIsNamedAndEveryNotificationPassesOn) {
  std::vector<std::string> lines;
  Recorder next;
  services::ChannelErrorLines notifier([&](const std::string& line) { lines.push_back(line); }, &next);
  notifier.Attach(computers);
  const int dead = computers.Find("DEAD")->index;
  const int srv1 = computers.Find("SRV1")->index;
  Computer("DEAD").lastException = rpc::status::kCallFailed;
  Computer("DEAD").lastFailureCause = rpc::FailureCause::NoAnswer;

  notifier.ComputerStateChanged(dead, false);
  notifier.ComputerStateChanged(dead, true);   // on-line: nothing to say
  notifier.ComputerStateChanged(srv1, false);  // no failed call: nothing to say
  notifier.RightsChanged(srv1);
  notifier.TasksChanged(dead);

  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "computer \"DEAD\": channel error " +
                          services::DescribeChannelFailure(Computer("DEAD")));
  EXPECT_THAT(next.calls, ElementsAre("state " + std::to_string(dead) + " off", "state " + std::to_string(dead) + " on",
                                      "state " + std::to_string(srv1) + " off", "rights " + std::to_string(srv1),
                                      "tasks " + std::to_string(dead)));
}

}  // namespace
