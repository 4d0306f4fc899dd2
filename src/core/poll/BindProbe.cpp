#include "core/poll/BindProbe.h"

#include <thread>

#include "rpc/runtime/CallInterrupt.h"
#include "rpc/runtime/RpcBinding.h"
#include "rpc/runtime/RpcException.h"

namespace core {

namespace {

BindVerdict ProbeOne(const std::string& stringBinding, std::chrono::milliseconds connectTimeout,
                     std::chrono::milliseconds bindLimit) {
  BindVerdict verdict;
  try {
    rpc::BindingOptions options;
    options.connectTimeout = connectTimeout;
    options.callTimeout = bindLimit;
    options.replyDeadline = bindLimit;
    rpc::RpcBinding binding(stringBinding, options);
    binding.Open();
    verdict.answered = true;
  } catch (const rpc::RpcException& e) {
    const bool noChannel = e.Code() == rpc::status::kServerUnavailable || e.Code() == rpc::status::kCallCancelled;
    verdict.answered = !noChannel;
    verdict.status = e.Code();
    verdict.cause = e.Cause();
  } catch (const std::exception&) {
    verdict.status = rpc::status::kServerUnavailable;
  }
  return verdict;
}

}  // namespace

std::vector<BindVerdict> ProbeBindings(const std::vector<std::string>& stringBindings,
                                       std::chrono::milliseconds connectTimeout, std::chrono::milliseconds bindLimit) {
  std::vector<BindVerdict> verdicts(stringBindings.size());
  std::vector<std::thread> probes;
  probes.reserve(stringBindings.size());
  for (size_t i = 0; i < stringBindings.size(); ++i)
    probes.emplace_back([&, i] { verdicts[i] = ProbeOne(stringBindings[i], connectTimeout, bindLimit); });
  for (std::thread& probe : probes) probe.join();
  return verdicts;
}

}  // namespace core
