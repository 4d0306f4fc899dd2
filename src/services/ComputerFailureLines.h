#pragma once
// The lines both programs write on standard error for a computer that fails:
// one that could not be reached or refused the logon at start-up, and one
// whose channel broke later (with the RPC status and its cause). Formatted
// here once, so that the headless and the desktop program say the same.
// Lines are UTF-8 and carry no program prefix; the front end adds its own.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ports/ViewNotifier.h"

namespace core {
class ComputerRegistry;
struct __RpcClientDescription;
}  // namespace core

namespace services {

// "1722 (connection refused)": the status of the computer's last failed call
// and what it means.
std::string DescribeChannelFailure(const core::__RpcClientDescription& computer);

// "computer "SRV1": channel error 1722 (connection refused)".
std::string ChannelErrorLine(const core::__RpcClientDescription& computer);

// How the start-up logons went: the lines to print, in UTF-8.
struct LogonSummary {
  int accepted = 0;
  std::vector<std::string> unreachable;  // one line per computer
  std::vector<std::string> refused;      // one line per computer
};
// `user` is the user name the logons were given (UTF-8).
LogonSummary SummarizeLogons(const core::ComputerRegistry& computers, const std::string& user);
// The unreachable lines, then the refused ones.
std::vector<std::string> LogonLines(const LogonSummary& summary);

// A view notifier that writes the channel error line of a computer going
// off-line to `sink`, then passes every notification on to `next` (if any).
// Called where the services run, so it may read the registry.
class ChannelErrorLines : public ports::ViewNotifier {
 public:
  using Sink = std::function<void(const std::string& line)>;
  explicit ChannelErrorLines(Sink sink, ports::ViewNotifier* next = nullptr)
      : sink_(std::move(sink)), next_(next) {}

  void Attach(const core::ComputerRegistry& computers) { computers_ = &computers; }

  void ComputerStateChanged(int computerIndex, bool online) override;
  void RightsChanged(int computerIndex) override;
  void DisksChanged(int computerIndex) override;
  void FoldersChanged(int computerIndex) override;
  void ReplicationChanged(int computerIndex) override;
  void TasksChanged(int computerIndex) override;

 private:
  Sink sink_;
  ports::ViewNotifier* next_ = nullptr;
  const core::ComputerRegistry* computers_ = nullptr;
};

}  // namespace services
