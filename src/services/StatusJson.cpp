#include "services/StatusJson.h"

#include "text/Cp1251.h"

namespace services {

namespace {

std::string U(const std::string& cp1251) { return text::Cp1251ToUtf8(cp1251); }

}  // namespace

nlohmann::json PropertyRowsJson(const std::vector<PropertyRow>& rows) {
  nlohmann::json list = nlohmann::json::array();
  for (const PropertyRow& row : rows)
    list.push_back({{"label", U(row.label)},
                    {"value", U(row.value)},
                    {"comment", U(row.comment)},
                    {"children", PropertyRowsJson(row.children)}});
  return list;
}

nlohmann::json TaskJson(const TaskSnapshot& task) {
  return {{"name", U(task.name)}, {"comment", U(task.comment)}, {"state", task.state}, {"stateText", U(task.stateText)}};
}

nlohmann::json ComputerStatusJson(const ComputerStatus& status) {
  const ComputerSnapshot& c = status.computer;
  nlohmann::json tasks = nlohmann::json::array();
  for (const TaskSnapshot& task : c.tasks) tasks.push_back(TaskJson(task));
  nlohmann::json words = nlohmann::json::array();
  for (uint32_t word : c.replicationWords) words.push_back(word);
  return {{"mailServer", U(status.mailServer)},
          {"computer", U(c.name)},
          {"address", U(c.address)},
          {"port", U(c.port)},
          {"reachable", status.reachable},
          {"rpcStatus", status.rpcStatus},
          {"failure", status.failure},
          {"rights", RightsWord(status.rights)},
          {"tasks", tasks},
          {"properties", PropertyRowsJson(status.properties)},
          // Word 1 is 1 once the node sent its replication state.
          {"replication", {{"known", c.replicationWords[0] == 1}, {"words", words}, {"log", U(c.replicationText)}}}};
}

nlohmann::json StatusJson(const std::vector<ComputerStatus>& status) {
  nlohmann::json computers = nlohmann::json::array();
  for (const ComputerStatus& row : status) computers.push_back(ComputerStatusJson(row));
  return {{"computers", computers}};
}

}  // namespace services
