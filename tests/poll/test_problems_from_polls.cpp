// The problems follow the polls of the timer: a disk that falls below its
// limit opens a problem, falls further and worsens it, and closes it when
// its space comes back; every change reaches the listeners as one JSON line.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "PollHarness.h"
#include "services/problems/ProblemJson.h"

namespace {

TEST(ProblemsFromPolls, ADiskOpensWorsensAndClosesItsProblem) {
  polltest::PollHarness h(
      "[DISK DATA]\nTOTAL_MB=100\nFREE_MB=50\nDANGER_MB=10\nCRITICAL_MB=5\n");
  h.Logon("ADMIN", "admin");
  std::vector<nlohmann::json> lines;
  h.console->OnProblemChange(
      [&](const services::ProblemEvent& event) { lines.push_back(nlohmann::json::parse(services::ProblemJsonLine(event))); });

  h.console->OnPollTimer();
  EXPECT_TRUE(lines.empty()) << "nothing wrong yet";
  struct Step {
    const char* freeBytes;
    const char* change;  // nullptr: nothing changes
    const char* severity;
  };
  const Step steps[] = {
      {"8388608", "opened", "warning"},   // 8 MB: below the danger limit
      {"8388608", nullptr, nullptr},      // found again
      {"3145728", "worsened", "critical"},
      {"52428800", "closed", "critical"},  // closed as it was last
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.freeBytes);
    h.Command(std::string("disk DATA ") + step.freeBytes);
    lines.clear();
    h.console->OnPollTimer();
    if (step.change == nullptr) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["change"], step.change);
    EXPECT_EQ(lines[0]["severity"], step.severity);
    EXPECT_EQ(lines[0]["kind"], "disk-low");
    EXPECT_EQ(lines[0]["node"], "NODE");
    EXPECT_EQ(lines[0]["computer"], "SRV1");
    EXPECT_EQ(lines[0]["object"], "DATA");
    EXPECT_TRUE(lines[0]["text"].get<std::string>().find("DATA") != std::string::npos) << lines[0].dump();
  }
  EXPECT_TRUE(h.console->Problems().Open().empty());
}

// A computer that stops answering opens its channel problem; its disk's
// problem stays open meanwhile and both are settled once it answers again.
TEST(ProblemsFromPolls, ASilentComputerKeepsItsOtherProblemsOpen) {
  polltest::PollHarness h("[DISK DATA]\nTOTAL_MB=100\nFREE_MB=8\nDANGER_MB=10\nCRITICAL_MB=5\n");
  h.Logon("ADMIN", "admin");
  h.console->OnPollTimer();
  ASSERT_EQ(h.console->Problems().Open().size(), 1u);

  h.Command("drop always");
  h.console->OnPollTimer();
  std::vector<services::ProblemKind> kinds;
  for (const auto& problem : h.console->Problems().Open()) kinds.push_back(problem.object.kind);
  EXPECT_EQ(kinds, (std::vector<services::ProblemKind>{services::ProblemKind::NoChannel,
                                                       services::ProblemKind::DiskLow}));

  h.Command("clear");
  h.Command("disk DATA 52428800");
  h.console->OnPollTimer();
  h.console->OnPollTimer();  // the first poll back may log on again first
  EXPECT_TRUE(h.console->Problems().Open().empty());
}

}  // namespace
