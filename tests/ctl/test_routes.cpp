// vtctl routes: the routing tables as the routing view lists them, and one
// entry added, redirected or deleted with the editor's calls and checks.

#include "CtlHarness.h"

namespace ctltest {
namespace {

using testsupport::Count;

TEST_F(CtlTest, RoutesListGivesEveryLevelOrOne) {
  const CtlRun run = Ctl({"--json", "routes", "list", "NODE"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json doc = run.Json();
  ASSERT_TRUE(HasShape(doc, {{"node", Kind::String}, {"levels", Kind::Array}}));
  ASSERT_EQ(doc["levels"].size(), 6u);
  for (const auto& level : doc["levels"]) {
    ASSERT_TRUE(HasShape(level, {{"level", Kind::Number}, {"name", Kind::String}, {"rows", Kind::Array}}));
    for (const auto& row : level["rows"])
      EXPECT_TRUE(HasShape(row, {{"key", Kind::String}, {"type", Kind::String}, {"target", Kind::String},
                                 {"kind", Kind::String}}));
  }
  EXPECT_EQ(doc["levels"][5]["name"], "PN");
  const nlohmann::json sysop = doc["levels"][5]["rows"][0];
  EXPECT_EQ(sysop["key"], "SYSOP");
  EXPECT_EQ(sysop["type"], "L");
  EXPECT_EQ(sysop["kind"], "abonent");

  for (const char* given : {"2", "prmd", "PRMD"}) {
    const nlohmann::json one = Ctl({"--json", "routes", "list", "NODE", "--level", given}).Json();
    ASSERT_EQ(one["levels"].size(), 1u) << given;
    EXPECT_EQ(one["levels"][0]["name"], "PRMD");
  }
  const CtlRun bad = Ctl({"routes", "list", "NODE", "--level", "9"});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("LEVEL is 0..5"), std::string::npos) << bad.err;
}

TEST_F(CtlTest, RoutesSetAddsRedirectsAndLeavesAnUnchangedEntry) {
  struct Step {
    std::vector<std::string> targets;
    std::string sent;  // empty: nothing goes out
  } steps[] = {
      {{"SPB-NODE"}, "AddRoutItem Level=2 Address=\"TVER\" Target=\"SPB-NODE\" Flag=0"},
      {{"nsk-node", "kaluga"}, "RedirRoutItem Level=2 Address=\"TVER\" Target=\"NSK-NODE,KALUGA\" Flag=0"},
      {{"NSK-NODE", "KALUGA"}, ""},
  };
  for (const Step& step : steps) {
    const std::string before = Requests();
    std::vector<std::string> args = {"--json", "routes", "set", "NODE", "PRMD", "tver"};
    args.insert(args.end(), step.targets.begin(), step.targets.end());
    const CtlRun run = Ctl(args);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.Json()["changed"], !step.sent.empty());
    const std::string sent = Requests().substr(before.size());
    if (step.sent.empty())
      EXPECT_EQ(Count(sent, "RoutItem"), 0) << sent;
    else
      EXPECT_EQ(Count(sent, step.sent), 1) << sent;
  }
  const nlohmann::json prmd = Ctl({"--json", "routes", "list", "NODE", "--level", "2"}).Json();
  EXPECT_NE(prmd.dump().find("\"key\":\"TVER\",\"kind\":\"route\",\"target\":\"NSK-NODE,KALUGA\""), std::string::npos)
      << prmd.dump();

  // A single abonent as the target is sent with the abonent flag.
  ASSERT_EQ(Ctl({"routes", "set", "NODE", "5", "IVAN", "IVANOV"}).code, 0);
  EXPECT_EQ(Count(Requests(), "AddRoutItem Level=5 Address=\"IVAN\" Target=\"IVANOV\" Flag=1"), 1) << Requests();
}

TEST_F(CtlTest, RoutesDeleteTakesTheCommandAsTheConfirmation) {
  const CtlRun run = Ctl({"routes", "delete", "NODE", "PRMD", "KALUGA"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Count(Requests(), "DelRoutItem Level=130 Address=\"KALUGA\" Flag=0"), 1) << Requests();
  const CtlRun again = Ctl({"routes", "delete", "NODE", "PRMD", "KALUGA"});
  EXPECT_EQ(again.code, 2);
  EXPECT_NE(again.err.find("has no key \"KALUGA\""), std::string::npos) << again.err;

  // The Router reports its errors from SYSOP: that row stays.
  const CtlRun sysop = Ctl({"routes", "delete", "NODE", "PN", "POSTMASTER"});
  EXPECT_EQ(sysop.code, 1);
  EXPECT_NE(sysop.err.find("SYSOP"), std::string::npos) << sysop.err;
  EXPECT_EQ(Count(Requests(), "Address=\"POSTMASTER\""), 0) << Requests();
}

TEST_F(CtlTest, RouteChangesNeedAdministratorRights) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"routes", "set", "NODE", "2", "TVER", "SPB-NODE"},
                                               std::vector<std::string>{"routes", "delete", "NODE", "2", "KALUGA"}}) {
    const CtlRun run = Ctl(args, "OPERATOR");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("отсутствуют права администратора"), std::string::npos) << run.err;
  }
  EXPECT_EQ(Count(Requests(), "RoutItem"), 0) << Requests();
}

}  // namespace
}  // namespace ctltest
