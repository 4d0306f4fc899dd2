#include "services/DirectoryListing.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/net/NetworkServices.h"
#include "ports/DialogPort.h"
#include "rpc/iface/Capacities.h"
#include "rpc/iface/DirCalls.h"
#include "rpc/report/QueueManagerReport.h"
#include "services/ConsoleServices.h"
#include "core/net/ParallelReads.h"
#include "rpc/runtime/RpcBinding.h"
#include "text/Strings.h"

namespace services {

namespace {

// A transport failure has no status word: its exception code stands in the
// place of the queue manager's access error, so that the box names it.
void ReportListFailure(ports::DialogPort* dialogs, int32_t status, int32_t rpcErr, const char* operation) {
  if (dialogs) rpc::ReportQueueManagerError(*dialogs, 0, status, rpcErr != 0 ? rpcErr : status, operation);
}

// One name of the listing by its index; the status words say whether it came.
ListedEntry GetAt(rpc::CallTarget& target, int32_t index, int32_t& status, int32_t& rpcErr) {
  // Zero-filled and one longer than the capacity: the text always ends.
  std::vector<char> text(static_cast<size_t>(rpc::cap::kDirItemText) + 1, '\0');
  ListedEntry entry;
  int32_t length = 0;
  auto& v = entry.values;
  rpc::QMX_DirGetAt(target, &status, &rpcErr, index, rpc::cap::kDirItemText, &length, text.data(), &v[0], &v[1],
                    &v[2], &v[3], &v[4]);
  entry.name = DirectoryEntryName(std::string_view(text.data()));
  return entry;
}

// The names 0..count-1 over the helper connections, handed to `use` in
// order. Ends as the call after call listing does: at the first name whose
// status words are not zero (kept in status and rpcErr), or whose call broke
// (then the one binding's envelope records it and the result is false, as a
// failed CallOn), or when `use` says stop. failedOperation is cleared when
// every name came.
bool ListOverHelpers(ConsoleServices& console, core::__RpcClientDescription& queue,
                     std::vector<std::unique_ptr<rpc::RpcBinding>>& helpers, int32_t count, int32_t& status,
                     int32_t& rpcErr, const std::function<bool(ListedEntry)>& use, const char*& failedOperation) {
  struct Got {
    ListedEntry entry;
    int32_t status = 0;
    int32_t rpcErr = 0;
    uint32_t exception = 0;
    rpc::FailureCause cause = rpc::FailureCause::Other;
  };
  std::vector<Got> got(static_cast<size_t>(count));
  std::optional<size_t> broken;
  bool all = true;
  core::ReadInOrder(
      got.size(), helpers.size(),
      [&](size_t k, size_t i) {
        Got& g = got[i];
        try {
          g.entry = GetAt(*helpers[k], static_cast<int32_t>(i), g.status, g.rpcErr);
        } catch (const rpc::RpcException& e) {
          g.exception = e.Code();
          g.cause = e.Cause();
          return false;
        }
        return g.status == 0 && g.rpcErr == 0;
      },
      [&](size_t i, bool ok) {
        if (!ok) {
          all = false;
          if (got[i].exception != 0) broken = i;
          status = got[i].status;
          rpcErr = got[i].rpcErr;
          return false;
        }
        if (!use(std::move(got[i].entry))) all = false;
        return all;
      });
  core::ProcessBinding& binding = console.Net().Binding();
  if (broken) {
    auto lock = binding.Lock();
    if (binding.Bind(queue) == 0) {
      binding.BeginCall();
      binding.Failed(got[*broken].exception, got[*broken].cause);
    }
    return false;
  }
  // The names came: the computer is on-line, as after the one binding's calls.
  binding.CallOn(queue, [](rpc::CallTarget&) {});
  if (all) failedOperation = nullptr;
  return true;
}

}  // namespace

std::string DirectoryEntryName(std::string_view listed) {
  return text::ToUpperAscii(text::Trim(listed, " \r\n\t"));
}

DirectoryListing ListDirectory(ConsoleServices& console, core::__RpcClientDescription& queue,
                               ports::DialogPort* dialogs, size_t stepsPerEntry, const DirectoryProgress& progress,
                               const char* reportName) {
  DirectoryListing listing;
  bool stopped = false;
  int32_t status = 0;
  int32_t rpcErr = 0;
  const char* failedOperation = "QMX_DirGetCount";
  int32_t count = 0;
  bool called = console.Net().Binding().CallOn(queue, [&](rpc::CallTarget& target) {
    rpc::QMX_DirGetCount(target, &status, &rpcErr, &count);
  });
  if (called && status == 0 && rpcErr == 0) {
    count = std::max<int32_t>(count, 0);
    listing.total = stepsPerEntry * static_cast<size_t>(count) + 1;
    failedOperation = "QMX_DirGetAt";
    // The names by index: over helper connections when there are any, each
    // handed on in index order as soon as it and those before it are in.
    const auto use = [&](ListedEntry entry) {
      if (!entry.name.empty()) listing.entries.push_back(std::move(entry));
      stopped = progress && !progress(listing.entries.size(), listing.total);
      return !stopped;
    };
    auto helpers = core::HelperBindings(console.Net(), queue, console.App().Settings().parallelChannels);
    if (helpers.empty()) {
      called = console.Net().Binding().CallOn(queue, [&](rpc::CallTarget& target) {
        for (int32_t index = 0; index < count; ++index) {
          ListedEntry entry = GetAt(target, index, status, rpcErr);
          if (status != 0 || rpcErr != 0 || !use(std::move(entry))) return;
        }
        failedOperation = nullptr;
      });
    } else {
      called = ListOverHelpers(console, queue, helpers, count, status, rpcErr, use, failedOperation);
    }
  }
  // A failure after the window went (or while the program ends, which
  // breaks the calls off) is not told.
  if (stopped || ((!called || failedOperation != nullptr) && progress &&
                  !progress(listing.entries.size(), listing.total))) {
    listing.outcome = ListingOutcome::kStopped;
    return listing;
  }
  if (reportName != nullptr && failedOperation != nullptr) failedOperation = reportName;
  if (!called) {
    ReportListFailure(dialogs, 0, static_cast<int32_t>(queue.lastException), failedOperation);
    return listing;
  }
  if (failedOperation != nullptr) {
    ReportListFailure(dialogs, status, rpcErr, failedOperation);
    return listing;
  }
  listing.outcome = ListingOutcome::kListed;
  return listing;
}

}  // namespace services
