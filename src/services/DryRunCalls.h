#pragma once
// A dry run of a sequence of calls: while a DryRunCalls lives, every call
// that would change what a node stores (the directory's, the Router's and
// the task commands) is recorded and answered as a success without being
// sent; reads still go out, so that the sequence compares with what the node
// holds and takes the same turns it would take. CP1251 text.
//
//   services::DryRunCalls dryRun(console.Net());
//   services::ApplyEntry(console, request);
//   for (const auto& call : dryRun.Calls()) print(call.text);

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace core {
class NetworkServices;
}

namespace services {

struct RecordedCall {
  uint16_t opnum = 0;
  std::string computer;  // the computer the call was bound to
  std::string text;      // "QMX_DirModify PrevName=\"X\" Name=\"X\" Priority=3 ..."
};

// The operations that change what a node stores.
bool ChangesNode(uint16_t opnum);

// The operation's name and its [in] parameters as NAME=VALUE, strings quoted,
// from the request's NDR body; what cannot be read is left off.
std::string DescribeRequest(uint16_t opnum, std::span<const uint8_t> request);

class DryRunCalls {
 public:
  explicit DryRunCalls(core::NetworkServices& net);
  ~DryRunCalls();
  DryRunCalls(const DryRunCalls&) = delete;
  DryRunCalls& operator=(const DryRunCalls&) = delete;

  const std::vector<RecordedCall>& Calls() const;

 private:
  class Recorder;
  core::NetworkServices& net_;
  std::unique_ptr<Recorder> recorder_;
};

}  // namespace services
