#pragma once
// The JSON form of the computers' state (BuildStatus), UTF-8:
//
//   {"computers": [{"mailServer", "computer", "address", "port", "reachable",
//     "rpcStatus", "failure", "rights", "tasks": [{"name", "comment",
//     "state", "stateText"}], "properties": [{"label", "value", "comment",
//     "children": [...]}], "replication": {"known", "words", "log"}}]}
//
// Never a password: the computer records hold one, the form has no key for it.

#include <vector>

#include <nlohmann/json.hpp>

#include "services/StatusRows.h"

namespace services {

nlohmann::json PropertyRowsJson(const std::vector<PropertyRow>& rows);
nlohmann::json TaskJson(const TaskSnapshot& task);
nlohmann::json ComputerStatusJson(const ComputerStatus& status);
nlohmann::json StatusJson(const std::vector<ComputerStatus>& status);

}  // namespace services
