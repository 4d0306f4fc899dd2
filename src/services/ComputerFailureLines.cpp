#include "services/ComputerFailureLines.h"

#include "core/net/ComputerRegistry.h"
#include "rpc/runtime/FailureCause.h"
#include "text/Cp1251.h"

namespace services {

std::string DescribeChannelFailure(const core::__RpcClientDescription& computer) {
  return rpc::DescribeFailure(computer.lastException, computer.lastFailureCause);
}

std::string ChannelErrorLine(const core::__RpcClientDescription& computer) {
  return "computer \"" + text::Cp1251ToUtf8(computer.name) + "\": channel error " + DescribeChannelFailure(computer);
}

LogonSummary SummarizeLogons(const core::ComputerRegistry& computers, const std::string& user) {
  LogonSummary summary;
  for (int slot = 0; slot < core::ComputerRegistry::kSlots; ++slot) {
    const core::__RpcClientDescription* computer = computers.At(slot);
    if (!computer) continue;
    const std::string name = text::Cp1251ToUtf8(computer->name);
    switch (computer->startupLogon) {
      case core::StartupLogon::Accepted: ++summary.accepted; break;
      case core::StartupLogon::Unreachable:
        summary.unreachable.push_back("computer \"" + name + "\" cannot be reached: " +
                                      DescribeChannelFailure(*computer) +
                                      "; it is polled on and logged on once it answers");
        break;
      case core::StartupLogon::Refused:
        summary.refused.push_back("computer \"" + name + "\" refused the logon of \"" + user + "\"");
        break;
      case core::StartupLogon::NotTried:
      case core::StartupLogon::NotUsed: break;
    }
  }
  return summary;
}

std::vector<std::string> LogonLines(const LogonSummary& summary) {
  std::vector<std::string> lines = summary.unreachable;
  lines.insert(lines.end(), summary.refused.begin(), summary.refused.end());
  return lines;
}

void ChannelErrorLines::ComputerStateChanged(int computerIndex, bool online) {
  if (!online && computers_ && sink_) {
    const core::__RpcClientDescription* computer = computers_->At(computerIndex);
    if (computer && computer->lastException != 0) sink_(ChannelErrorLine(*computer));
  }
  if (next_) next_->ComputerStateChanged(computerIndex, online);
}

void ChannelErrorLines::RightsChanged(int computerIndex) {
  if (next_) next_->RightsChanged(computerIndex);
}
void ChannelErrorLines::DisksChanged(int computerIndex) {
  if (next_) next_->DisksChanged(computerIndex);
}
void ChannelErrorLines::FoldersChanged(int computerIndex) {
  if (next_) next_->FoldersChanged(computerIndex);
}
void ChannelErrorLines::ReplicationChanged(int computerIndex) {
  if (next_) next_->ReplicationChanged(computerIndex);
}
void ChannelErrorLines::TasksChanged(int computerIndex) {
  if (next_) next_->TasksChanged(computerIndex);
}

}  // namespace services
