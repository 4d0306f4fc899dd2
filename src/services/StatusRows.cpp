#include "services/StatusRows.h"

#include "rpc/runtime/FailureCause.h"
#include "services/ConsoleServices.h"

namespace services {

const char* RightsWord(Rights rights) {
  switch (rights) {
    case Rights::Administrator: return "administrator";
    case Rights::User: return "user";
    case Rights::NoSession: break;
  }
  return "no session";
}

std::vector<ComputerStatus> BuildStatus(ConsoleServices& console) {
  const ConsoleSnapshot snapshot = TakeSnapshot(console);
  std::vector<ComputerStatus> rows;
  for (const ComputerSnapshot& computer : snapshot.computers) {
    ComputerStatus row;
    for (const MailServerSnapshot& server : snapshot.mailServers)
      for (int at : server.computers)
        if (snapshot.computers[static_cast<size_t>(at)].index == computer.index) row.mailServer = server.name;
    row.computer = computer;
    row.reachable = computer.online;
    if (!row.reachable) {
      const core::__RpcClientDescription* record = console.Net().Computers().At(computer.index);
      if (record != nullptr && record->lastException != 0) {
        row.rpcStatus = record->lastException;
        row.failure = rpc::DescribeFailure(record->lastException, record->lastFailureCause);
      } else if (computer.connectionNotUsed) {
        row.failure = "connection not used";
      }
    }
    row.rights = !computer.sessionOpen     ? Rights::NoSession
                 : computer.administrator ? Rights::Administrator
                                          : Rights::User;
    row.properties = ConnectionProperties(computer);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace services
