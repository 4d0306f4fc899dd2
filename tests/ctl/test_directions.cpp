// vtctl directions: the list as the shortcut view reads it, every entry in
// full, one entry's JSON form, and that form applied back, for real and as a
// dry run that sends nothing that would change the node.

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include "CtlHarness.h"

namespace ctltest {
namespace {

using testsupport::Count;

const std::vector<Key> kEntryShape = {
    {"name", Kind::String},         {"kind", Kind::String},        {"priority", Kind::Number},
    {"active", Kind::Bool},         {"callAtInterval", Kind::Bool}, {"noCallOnArrival", Kind::Bool},
    {"extraOption", Kind::Number},  {"forcedConnection", Kind::Bool}, {"hideFromAddressBook", Kind::Bool},
    {"viaLocalFolder", Kind::Bool}, {"linkParameters", Kind::String}, {"agents", Kind::Array},
    {"schedule", Kind::Array},      {"parameters", Kind::Array},   {"routing", Kind::Object},
    {"note", Kind::String},         {"passwordSet", Kind::Bool},   {"mailboxAddress", Kind::String},
    {"stateWord", Kind::Number},    {"counters", Kind::Array}};

// The calls that change a node, as the simulator logs them.
int Writes(const std::string& requests) {
  int writes = 0;
  for (const char* call : {"SetRoutItem", "DelRoutItem", "AddRoutItem", "QMX_DirModify", "QMX_DirAdd",
                           "QMX_DirSetApfList", "QMX_DirSetTimingsArray", "QMX_DirSetOption", "QMX_DirReSetOption"})
    writes += Count(requests, std::string("\n") + call + " ");
  return writes;
}

void ExpectEntryShape(const nlohmann::json& entry) {
  ASSERT_TRUE(HasShape(entry, kEntryShape));
  for (const auto& agent : entry["agents"]) EXPECT_TRUE(HasShape(agent, {{"name", Kind::String}, {"value", Kind::String}}));
  for (const auto& row : entry["schedule"])
    EXPECT_TRUE(HasShape(row, {{"frame", Kind::String}, {"type", Kind::String}, {"start", Kind::String},
                               {"end", Kind::String}, {"mode", Kind::String}, {"interval", Kind::String}}));
  for (const auto& parameter : entry["parameters"])
    EXPECT_TRUE(HasShape(parameter, {{"name", Kind::String}, {"value", Kind::String}}));
  for (const char* level : {"C", "ADMD", "PRMD", "ORG", "OU", "PN"}) {
    ASSERT_TRUE(entry["routing"].contains(level)) << entry["routing"].dump();
    EXPECT_TRUE(entry["routing"][level].is_array());
  }
}

TEST_F(CtlTest, DirectionsListGivesNamesAndKinds) {
  const CtlRun run = Ctl({"--json", "directions", "list", "NODE"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json doc = run.Json();
  ASSERT_TRUE(HasShape(doc, {{"node", Kind::String}, {"entries", Kind::Array}}));
  std::map<std::string, std::pair<std::string, bool>> seen;
  for (const auto& entry : doc["entries"]) {
    ASSERT_TRUE(HasShape(entry, {{"name", Kind::String}, {"kind", Kind::String}, {"active", Kind::Bool}}));
    seen[entry["name"]] = {entry["kind"], entry["active"]};
  }
  EXPECT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen["SPB-NODE"], std::make_pair(std::string("direction"), true));
  EXPECT_EQ(seen["KALUGA"], std::make_pair(std::string("direction"), false));
  EXPECT_EQ(seen["IVANOV"], std::make_pair(std::string("abonent"), true));
  EXPECT_EQ(Count(Requests(), "QMX_DirGetAttrs"), 0) << "names only: no entry is read in full";

  const CtlRun text = Ctl({"directions", "list", "NODE"});
  EXPECT_NE(text.out.find("KALUGA\tdirection\tblocked\n"), std::string::npos) << text.out;
}

TEST_F(CtlTest, DirectionsListFullReadsEveryEntry) {
  const CtlRun run = Ctl({"--json", "directions", "list", "NODE", "--full"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json doc = run.Json();
  ASSERT_EQ(doc["entries"].size(), 8u);
  for (const auto& entry : doc["entries"]) ExpectEntryShape(entry);
  EXPECT_EQ(Count(Requests(), "QMX_DirGetAttrs"), 8) << Requests();
}

TEST_F(CtlTest, ShowGivesTheEntryInFull) {
  const CtlRun run = Ctl({"--json", "directions", "show", "NODE", "SPB-NODE"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json entry = run.Json();
  ExpectEntryShape(entry);
  EXPECT_EQ(entry["kind"], "direction");
  ASSERT_EQ(entry["agents"].size(), 1u);
  EXPECT_EQ(entry["agents"][0]["name"], "#TCPVELT");
  ASSERT_EQ(entry["schedule"].size(), 2u);
  EXPECT_EQ(entry["schedule"][0]["frame"], "3,1800,0,0&0,0,9,-1,-1,-1,-1&0,30,18,-1,-1,-1,-1&");
  EXPECT_EQ(entry["routing"]["PRMD"], nlohmann::json::array({"SPB"}));

  const CtlRun missing = Ctl({"directions", "show", "NODE", "NOWHERE"});
  EXPECT_EQ(missing.code, 2) << missing.err;
  EXPECT_NE(missing.err.find("no entry \"NOWHERE\""), std::string::npos) << missing.err;
}

class Apply : public CtlTest {
 protected:
  // SPB-NODE as show gives it, changed by `edit`, written to entry.json.
  template <class Edit>
  void Prepare(Edit edit) {
    nlohmann::json entry = Ctl({"--json", "directions", "show", "NODE", "SPB-NODE"}).Json();
    edit(entry);
    std::ofstream(Path("entry.json")) << entry.dump();
    before_ = Requests();
  }
  std::string Since() const { return Requests().substr(before_.size()); }

  std::string before_;
};

void Change(nlohmann::json& entry) {
  entry["priority"] = 4;
  entry["routing"]["PRMD"] = {"SPB", "PITER"};
  entry["agents"].push_back({{"name", "#ZMODEM"}, {"value", "COM3"}});
}

TEST_F(Apply, AnEntryGoesBackThroughTheApplySequence) {
  Prepare(Change);
  const CtlRun run = Ctl({"--json", "directions", "apply", "NODE", Path("entry.json")});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string sent = Since();
  EXPECT_EQ(Count(sent, "SetRoutItem Level=2 Address=\"PITER\" Name=\"SPB-NODE\""), 1) << sent;
  EXPECT_EQ(Count(sent, "QMX_DirModify PrevName=\"SPB-NODE\" Name=\"SPB-NODE\" Priority=4"), 1) << sent;
  // Router first, then the queue manager.
  EXPECT_LT(sent.find("SetRoutItem"), sent.find("QMX_DirModify"));

  const nlohmann::json now = Ctl({"--json", "directions", "show", "NODE", "SPB-NODE"}).Json();
  EXPECT_EQ(now["priority"], 4);
  EXPECT_EQ(now["routing"]["PRMD"], nlohmann::json::array({"SPB", "PITER"}));
  EXPECT_EQ(now["agents"].size(), 2u);
}

TEST_F(Apply, ADryRunPrintsTheCallsAndSendsNoneOfThem) {
  Prepare(Change);
  const CtlRun run = Ctl({"--json", "directions", "apply", "NODE", Path("entry.json"), "--dry-run"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Writes(Since()), 0) << Since();
  const nlohmann::json doc = run.Json();
  ASSERT_TRUE(HasShape(doc, {{"dryRun", Kind::Bool}, {"calls", Kind::Array}}));
  std::vector<std::string> calls;
  for (const auto& call : doc["calls"]) {
    ASSERT_TRUE(HasShape(call, {{"computer", Kind::String}, {"call", Kind::String}}));
    EXPECT_EQ(call["computer"], "SRV1");
    calls.push_back(call["call"]);
  }
  ASSERT_EQ(calls.size(), 4u) << doc.dump(1);
  EXPECT_EQ(calls[0], "SetRoutItem Level=2 Address=\"PITER\" Name=\"SPB-NODE\" Params=\"\" Flag=0");
  EXPECT_EQ(calls[1].rfind("QMX_DirModify PrevName=\"SPB-NODE\" Name=\"SPB-NODE\" Priority=4 ", 0), 0u) << calls[1];
  EXPECT_EQ(calls[2], "QMX_DirSetApfList Name=\"SPB-NODE\" ApfList=\"#TCPVELT=spb.veltrane.local:10000 #ZMODEM=COM3\"");
  EXPECT_EQ(calls[3].rfind("QMX_DirSetTimingsArray Name=\"SPB-NODE\" Length=144 Timings=", 0), 0u) << calls[3];

  const nlohmann::json now = Ctl({"--json", "directions", "show", "NODE", "SPB-NODE"}).Json();
  EXPECT_EQ(now["priority"], 1) << "the node is as it was";
  EXPECT_EQ(now["routing"]["PRMD"], nlohmann::json::array({"SPB"}));

  // The same in text: one line a call, the computer first.
  const CtlRun text = Ctl({"directions", "apply", "NODE", Path("entry.json"), "--dry-run"});
  EXPECT_NE(text.out.find("SRV1: SetRoutItem Level=2 Address=\"PITER\""), std::string::npos) << text.out;
}

TEST_F(Apply, AnUnchangedFormChangesNothingOfTheEntry) {
  // What show writes comes back whole: no routing call but an abonent's own
  // record, and the directory entry, its agents and its schedule written as
  // they were read.
  for (const char* name : {"SPB-NODE", "NSK-NODE", "IVANOV", "BUH"}) {
    const CtlRun shown = Ctl({"--json", "directions", "show", "NODE", name});
    ASSERT_EQ(shown.code, 0) << shown.err;
    std::ofstream(Path("same.json")) << shown.out;
    const CtlRun run = Ctl({"--json", "directions", "apply", "NODE", Path("same.json"), "--dry-run"});
    ASSERT_EQ(run.code, 0) << name << run.err;
    const nlohmann::json entry = shown.Json();
    // Kept: a loop over a part of a temporary document would outlive it.
    const nlohmann::json applied = run.Json();
    const bool abonent = std::string(name) == "IVANOV" || std::string(name) == "BUH";
    int abonentRecords = 0;
    for (const auto& call : applied["calls"]) {
      const std::string text = call["call"];
      // The apply always writes an abonent's record (level 111) again; no
      // other routing call goes out for an unchanged entry.
      if (text.rfind("SetRoutItem Level=111 ", 0) == 0) {
        ++abonentRecords;
        continue;
      }
      EXPECT_EQ(text.find("RoutItem"), std::string::npos) << name << ": " << text;
      if (text.rfind("QMX_DirSetApfList", 0) == 0) {
        std::string agents = entry["linkParameters"];
        std::replace(agents.begin(), agents.end(), '\n', ' ');
        EXPECT_NE(text.find("ApfList=\"" + agents + "\""), std::string::npos) << text;
      }
      if (text.rfind("QMX_DirModify", 0) != 0) continue;
      const std::string attributes = "Priority=" + entry["priority"].dump() + " Blocked=" + (entry["active"] ? "0" : "1");
      EXPECT_NE(text.find(attributes), std::string::npos) << text;
    }
    EXPECT_EQ(abonentRecords, abonent ? 1 : 0) << name;
  }
}

TEST_F(Apply, RefusalsNameTheirReason) {
  Prepare(Change);
  struct Case {
    std::string user;
    std::string file;
    std::function<void(nlohmann::json&)> edit;
    int code;
    std::string message;
  } cases[] = {
      {"OPERATOR", "entry.json", nullptr, 1, "отсутствуют права администратора"},
      {"ADMIN", "absent.json", nullptr, 2, "cannot read"},
      {"ADMIN", "bad.json", [](nlohmann::json& e) { e["schedule"][0]["frame"] = "9,x&"; }, 2, "does not parse"},
      {"ADMIN", "bad.json", [](nlohmann::json& e) { e.erase("priority"); }, 2, "priority"},
      {"ADMIN", "bad.json", [](nlohmann::json& e) { e["routing"]["XYZ"] = nlohmann::json::array(); }, 2, "XYZ"},
      {"ADMIN", "bad.json", [](nlohmann::json& e) { e["name"] = "NOWHERE"; }, 2, "no entry \"NOWHERE\""},
  };
  for (const Case& c : cases) {
    if (c.edit) {
      nlohmann::json entry = nlohmann::json::parse(testsupport::ReadAll(Path("entry.json")));
      c.edit(entry);
      std::ofstream(Path(c.file)) << entry.dump();
    }
    for (bool dryRun : {false, true}) {
      std::vector<std::string> args = {"directions", "apply", "NODE", Path(c.file)};
      if (dryRun) args.push_back("--dry-run");
      const CtlRun run = Ctl(args, c.user);
      EXPECT_EQ(run.code, c.code) << c.message << run.err;
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
  }
  EXPECT_EQ(Writes(Since()), 0) << Since();
}

}  // namespace
}  // namespace ctltest
