#include "StatusCommand.h"

#include "CtlSession.h"
#include "services/StatusJson.h"
#include "text/Cp1251.h"

namespace vtctl {

namespace {

std::string U(const std::string& cp1251) { return text::Cp1251ToUtf8(cp1251); }

void RowsText(const std::vector<services::PropertyRow>& rows, int depth, std::string& out) {
  for (const services::PropertyRow& row : rows) {
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + U(row.label);
    if (!row.value.empty()) out += ": " + U(row.value);
    out += '\n';
    RowsText(row.children, depth + 1, out);
  }
}

}  // namespace

Outcome RunStatus(CtlSession& session) {
  const std::vector<services::ComputerStatus> status = services::BuildStatus(session.Console());
  std::string out;
  for (const services::ComputerStatus& row : status) {
    const services::ComputerSnapshot& c = row.computer;
    out += (row.mailServer.empty() ? std::string("-") : U(row.mailServer)) + " / " + U(c.name) + " (" + U(c.address) +
           ":" + U(c.port) + "): " + (row.reachable ? "reachable" : "not reachable");
    if (!row.failure.empty()) out += ", " + row.failure;
    out += std::string(", ") + services::RightsWord(row.rights) + "\n";
    if (!c.tasks.empty()) out += "  tasks\n";
    for (const services::TaskSnapshot& task : c.tasks) out += "    " + U(task.name) + ": " + U(task.stateText) + "\n";
    RowsText(row.properties, 1, out);
    if (c.replicationWords[0] == 1) {
      out += "  replication\n";
      const std::string log = U(c.replicationText);
      for (size_t at = 0; at < log.size();) {
        size_t end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        if (end > at) out += "    " + log.substr(at, end - at) + "\n";
        at = end + 1;
      }
    }
  }
  return Outcome::Done(services::StatusJson(status), out);
}

}  // namespace vtctl
