// vtctl status, tasks and task: the computers' state as the properties pane
// shows it, and the navigation tree's task commands with their checks.

#include <algorithm>

#include "CtlHarness.h"

namespace ctltest {
namespace {

using testsupport::Count;

const nlohmann::json* Named(const nlohmann::json& list, const char* key, const std::string& name) {
  for (const auto& item : list)
    if (item.value(key, "") == name) return &item;
  return nullptr;
}

void ExpectPropertyShape(const nlohmann::json& rows) {
  for (const auto& row : rows) {
    EXPECT_TRUE(HasShape(row, {{"label", Kind::String}, {"value", Kind::String}, {"comment", Kind::String},
                               {"children", Kind::Array}}));
    ExpectPropertyShape(row.at("children"));
  }
}

TEST_F(CtlTest, StatusReportsEveryComputerInItsJsonForm) {
  const CtlRun run = Ctl({"--json", "status"});
  ASSERT_EQ(run.code, 0) << run.err << run.out;
  const nlohmann::json doc = run.Json();
  ASSERT_TRUE(HasShape(doc, {{"computers", Kind::Array}}));
  ASSERT_EQ(doc["computers"].size(), 2u);
  for (const auto& computer : doc["computers"]) {
    EXPECT_TRUE(HasShape(computer, {{"mailServer", Kind::String}, {"computer", Kind::String}, {"address", Kind::String},
                                    {"port", Kind::String}, {"reachable", Kind::Bool}, {"rpcStatus", Kind::Number},
                                    {"failure", Kind::String}, {"rights", Kind::String}, {"tasks", Kind::Array},
                                    {"properties", Kind::Array}, {"replication", Kind::Object}}));
    EXPECT_TRUE(HasShape(computer["replication"], {{"known", Kind::Bool}, {"words", Kind::Array}, {"log", Kind::String}}));
    for (const auto& task : computer["tasks"])
      EXPECT_TRUE(HasShape(task, {{"name", Kind::String}, {"comment", Kind::String}, {"state", Kind::Number},
                                  {"stateText", Kind::String}}));
    ExpectPropertyShape(computer["properties"]);
  }

  const nlohmann::json& srv1 = *Named(doc["computers"], "computer", "SRV1");
  EXPECT_EQ(srv1["mailServer"], "NODE");
  EXPECT_TRUE(srv1["reachable"].get<bool>());
  EXPECT_EQ(srv1["rpcStatus"], 0);
  EXPECT_EQ(srv1["rights"], "administrator");
  const nlohmann::json* router = Named(srv1["tasks"], "name", "ROUTER");
  ASSERT_NE(router, nullptr) << srv1["tasks"].dump();
  EXPECT_EQ((*router)["state"], 1);
  EXPECT_EQ((*router)["comment"], "Маршрутизатор") << "UTF-8 on the way out";
  const nlohmann::json* zmodem = Named(srv1["tasks"], "name", "ZMODEM");
  ASSERT_NE(zmodem, nullptr);
  EXPECT_EQ((*zmodem)["state"], 0);
  // The pane's rows: D: is below its danger limit of 1024 MB.
  const nlohmann::json* disks = Named(srv1["properties"], "label", "Отслеживаемые диски");
  ASSERT_NE(disks, nullptr) << srv1["properties"].dump();
  const nlohmann::json* d = Named((*disks)["children"], "label", "D:");
  ASSERT_NE(d, nullptr) << (*disks)["children"].dump();
  EXPECT_EQ((*d)["value"], "899 MB свободно (0 %)");
  const nlohmann::json* folders = Named(srv1["properties"], "label", "Отслеживаемые папки");
  ASSERT_NE(folders, nullptr);
  EXPECT_EQ((*folders)["children"].size(), 3u);
  EXPECT_TRUE(srv1["replication"]["known"].get<bool>());
  EXPECT_NE(srv1["replication"]["log"].get<std::string>().find("Состояние узлов синхронизировано"), std::string::npos);

  const nlohmann::json& dead = *Named(doc["computers"], "computer", "DEAD");
  EXPECT_EQ(dead["mailServer"], "LOST");
  EXPECT_FALSE(dead["reachable"].get<bool>());
  EXPECT_EQ(dead["rpcStatus"], 1722);
  EXPECT_NE(dead["failure"].get<std::string>().find("connection refused"), std::string::npos) << dead.dump();
  EXPECT_EQ(dead["rights"], "no session");

  EXPECT_EQ(run.out.find("admin\""), std::string::npos) << "no password in the output";
  // Logged on, polled and logged off again.
  EXPECT_EQ(Count(Requests(), "Logon "), 1) << Requests();
  EXPECT_EQ(Count(Requests(), "\nLogoff "), 1) << Requests();
}

TEST_F(CtlTest, StatusTextNamesTheSameThings) {
  const CtlRun run = Ctl({"status"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("NODE / SRV1 (127.0.0.2:" + std::to_string(port_) + "): reachable, administrator"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("LOST / DEAD"), std::string::npos);
  EXPECT_NE(run.out.find("not reachable, 1722 (connection refused), no session"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("    ROUTER: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("D:: 899 MB свободно (0 %)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  replication\n    10.12.2026 06:00:15 Старт подсистемы репликации\n"), std::string::npos)
      << run.out;
}

TEST_F(CtlTest, TasksListsTheComputersTasks) {
  const CtlRun run = Ctl({"--json", "tasks", "NODE", "SRV1"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json doc = run.Json();
  ASSERT_TRUE(HasShape(doc, {{"node", Kind::String}, {"computer", Kind::String}, {"tasks", Kind::Array}}));
  std::vector<std::string> names;
  for (const auto& task : doc["tasks"]) names.push_back(task["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"ROUTER", "MQUEUE", "MSERVER", "TCPVELT", "ZMODEM"}));
}

TEST_F(CtlTest, TaskCommandsGoOutAsTheTreeSendsThem) {
  struct Case {
    const char* verb;
    const char* task;
    int command;
  } cases[] = {{"stop", "ROUTER", 2}, {"start", "ZMODEM", 1}, {"restart", "MQUEUE", 4}};
  for (const Case& c : cases) {
    const CtlRun run = Ctl({"--json", "task", c.verb, "NODE", "SRV1", c.task});
    ASSERT_EQ(run.code, 0) << c.verb << run.err;
    const nlohmann::json doc = run.Json();
    EXPECT_TRUE(HasShape(doc, {{"command", Kind::String}, {"task", Kind::Object}}));
    EXPECT_EQ(doc["task"]["name"], c.task);
    EXPECT_EQ(Count(Requests(), "TaskControl TaskName=\"" + std::string(c.task) + "\" Command=" +
                                    std::to_string(c.command)),
              1)
        << Requests();
  }
  // The node took them: the list read afresh shows the new states.
  const nlohmann::json after = Ctl({"--json", "tasks", "NODE", "SRV1"}).Json();
  EXPECT_EQ((*Named(after["tasks"], "name", "ROUTER"))["state"], 0) << after.dump();
  EXPECT_NE((*Named(after["tasks"], "name", "ZMODEM"))["state"], 0) << after.dump();
}

TEST_F(CtlTest, ATaskCommandWithoutAdministratorRightsIsRefusedUnsent) {
  const CtlRun run = Ctl({"task", "stop", "NODE", "SRV1", "ROUTER"}, "OPERATOR");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("TaskControl stop \"ROUTER\" on \"SRV1\""), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("нет прав администратора"), std::string::npos) << run.err;
  EXPECT_EQ(Count(Requests(), "TaskControl"), 0) << Requests();
}

}  // namespace
}  // namespace ctltest
