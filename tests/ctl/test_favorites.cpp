// vtctl favorites: the groups of the configuration file, and one scan with
// each member's alarms as the members view shows them.

#include "CtlHarness.h"

namespace ctltest {
namespace {

using testsupport::Count;

// NSK-NODE's mail has waited for days on the demo node; ARCHIVE holds none.
const char* const kGroups =
    "GROUP=\"Links\",\"long links\",60,120,100,75,50,75,50,75,50,75,50,75,50,\"\",\"\",0,3600,3600,3600,3600,3600\r\n"
    "FAVORIT=\"Links\",\"NODE\",\"NSK-NODE\"\r\n"
    "GROUP=\"Calm\",\"\",60,120,100,75,50,75,50,75,50,75,50,75,50,\"\",\"\",0,3600,3600,3600,3600,3600\r\n"
    "FAVORIT=\"Calm\",\"NODE\",\"ARCHIVE\"\r\n";

class Favorites : public CtlTest {
 protected:
  void SetUp() override {
    CtlTest::SetUp();
    WriteConfig(kGroups);
  }
};

TEST_F(Favorites, ListGivesGroupsAndMembersWithoutScanning) {
  const CtlRun run = Ctl({"--json", "favorites", "list"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json doc = run.Json();
  ASSERT_TRUE(HasShape(doc, {{"groups", Kind::Array}}));
  ASSERT_EQ(doc["groups"].size(), 2u);
  for (const auto& group : doc["groups"]) {
    ASSERT_TRUE(HasShape(group, {{"name", Kind::String}, {"comment", Kind::String}, {"scanPeriod", Kind::Number},
                                 {"members", Kind::Array}}));
    for (const auto& member : group["members"])
      EXPECT_TRUE(HasShape(member, {{"node", Kind::String}, {"name", Kind::String}, {"resolved", Kind::Bool}}));
  }
  EXPECT_EQ(doc["groups"][0]["name"], "Links");
  EXPECT_EQ(doc["groups"][0]["comment"], "long links");
  EXPECT_EQ(doc["groups"][0]["members"][0]["name"], "NSK-NODE");
  EXPECT_EQ(Count(Requests(), "QMX_DirGetQueueCounters"), 0) << Requests();
}

TEST_F(Favorites, ScanGivesEachMembersAlarms) {
  const CtlRun run = Ctl({"--json", "favorites", "scan"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json doc = run.Json();
  ASSERT_TRUE(HasShape(doc, {{"alarm", Kind::Bool}, {"groups", Kind::Array}}));
  EXPECT_TRUE(doc["alarm"].get<bool>());
  const nlohmann::json& links = doc["groups"][0];
  const nlohmann::json& calm = doc["groups"][1];
  EXPECT_TRUE(links["alarm"].get<bool>());
  EXPECT_FALSE(calm["alarm"].get<bool>());
  for (const auto* group : {&links, &calm})
    for (const auto& member : (*group)["members"])
      EXPECT_TRUE(HasShape(member, {{"columns", Kind::Object}, {"alarms", Kind::Array}, {"severe", Kind::Bool}}));
  const nlohmann::json& nsk = links["members"][0];
  ASSERT_FALSE(nsk["alarms"].empty()) << nsk.dump();
  EXPECT_NE(nsk["alarms"][0].get<std::string>().find("Превышение интервала простоя"), std::string::npos);
  EXPECT_EQ(nsk["columns"]["Имя"], "NSK-NODE");
  EXPECT_TRUE(calm["members"][0]["alarms"].empty());

  // One group only; an unknown one is a usage error.
  const nlohmann::json one = Ctl({"--json", "favorites", "scan", "Calm"}).Json();
  ASSERT_EQ(one["groups"].size(), 1u);
  EXPECT_FALSE(one["alarm"].get<bool>());
  const CtlRun unknown = Ctl({"favorites", "scan", "Nope"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.err.find("no favourite group \"Nope\""), std::string::npos) << unknown.err;

  const CtlRun text = Ctl({"favorites", "scan"});
  EXPECT_NE(text.out.find("Links: ALARM  (long links)\n  NODE / NSK-NODE\n    Превышение"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("Calm: ok\n"), std::string::npos) << text.out;
}

}  // namespace
}  // namespace ctltest
