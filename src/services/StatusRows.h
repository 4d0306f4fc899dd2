#pragma once
// One computer's state as a front end without windows reports it: whether
// the last call reached it (and, when not, the RPC status and its cause),
// the console's rights there, its tasks, and the rows the properties pane
// shows for it (connection, rights, folders, disks) plus its replication.
// CP1251 text, like the snapshot it is built from.

#include <cstdint>
#include <string>
#include <vector>

#include "services/ConsoleSnapshot.h"
#include "services/PropertyRows.h"

namespace services {

class ConsoleServices;

enum class Rights { NoSession, User, Administrator };

struct ComputerStatus {
  std::string mailServer;  // empty: the computer serves no node of [Hosts]
  ComputerSnapshot computer;
  bool reachable = false;
  uint32_t rpcStatus = 0;  // of the last failed call; 0 when reachable
  std::string failure;     // "1722 (connection refused)"; empty when reachable
  Rights rights = Rights::NoSession;
  std::vector<PropertyRow> properties;
};

// Every computer in registry order, from a snapshot taken while no sequence
// of calls runs.
std::vector<ComputerStatus> BuildStatus(ConsoleServices& console);

// "administrator", "user", "no session".
const char* RightsWord(Rights rights);

}  // namespace services
