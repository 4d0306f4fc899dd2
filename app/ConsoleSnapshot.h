#pragma once
// A plain copy of what the last poll and favourites scan found, taken on the
// thread that runs the services: the check and the metrics page are written
// from it, never from the services themselves. Texts are UTF-8.

#include <cstdint>
#include <string>
#include <vector>

namespace services {
class ConsoleServices;
}

namespace app {

struct DiskSnapshot {
  std::string name;
  uint64_t freeBytes = 0, totalBytes = 0;
  uint64_t freeMb = 0, totalMb = 0, dangerMb = 0, criticalMb = 0;  // the console's own rule
  bool alarm = false, critical = false, unavailable = false;
};

struct FolderSnapshot {
  std::string name;
  int32_t files = 0;
  bool alarm = false;
};

struct TaskSnapshot {
  std::string name;
  int32_t state = 0;  // the interface's task state code
};

enum class LogonSnapshot { NotTried, Unreachable, Refused, Accepted, NotUsed };

struct ComputerSnapshot {
  int index = -1;    // slot in the computer registry
  std::string node;  // the first mail server that names the computer
  std::string name;
  LogonSnapshot logon = LogonSnapshot::NotTried;
  bool polled = false;  // some poll reached it
  bool online = false;  // its last call went through
  std::string failure;  // "1722 (connection refused)" after a failed call
  std::vector<DiskSnapshot> disks;
  std::vector<FolderSnapshot> folders;
  bool replicationKnown = false;  // read, and configured on the node
  bool replicationInSync = false;
  std::vector<TaskSnapshot> tasks;
};

struct GroupSnapshot {
  std::string name;
  bool alarm = false;
};

struct ConsoleSnapshot {
  std::vector<ComputerSnapshot> computers;  // registry order
  std::vector<GroupSnapshot> groups;
};

ConsoleSnapshot TakeSnapshot(services::ConsoleServices& console);

}  // namespace app
