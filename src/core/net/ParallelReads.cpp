#include "core/net/ParallelReads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "core/net/NetworkServices.h"
#include "rpc/runtime/RpcBinding.h"

namespace core {

std::vector<std::unique_ptr<rpc::RpcBinding>> HelperBindings(core::NetworkServices& net,
                                                             const core::__RpcClientDescription& computer,
                                                             size_t count) {
  std::vector<std::unique_ptr<rpc::RpcBinding>> bindings;
  if (count < 2 || computer.connectionNotUsed || computer.isLocal) return bindings;
  rpc::BindingOptions options;
  options.connectTimeout = net.Binding().ConnectTimeout();
  options.callTimeout = net.Binding().CallTimeout();
  try {
    const std::string address = core::StringBindingOf(computer);
    for (size_t k = 0; k < count; ++k) bindings.push_back(std::make_unique<rpc::RpcBinding>(address, options));
  } catch (const rpc::RpcException&) {
    bindings.clear();
  }
  return bindings;
}

void ReadInOrder(size_t count, size_t channels, const std::function<bool(size_t channel, size_t index)>& read,
                 const std::function<bool(size_t index, bool ok)>& done) {
  // Without a channel nothing would ever come back.
  if (channels == 0 && count > 0) throw std::logic_error("ReadInOrder without a channel");
  enum State : char { kPending, kOk, kFailed };
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<State> states(count, kPending);
  std::atomic<size_t> next{0};
  size_t handed = 0;  // done() calls that said go on; under the mutex
  bool stop = false;  // under the mutex

  std::vector<std::thread> threads;
  threads.reserve(std::min(channels, count));
  for (size_t k = 0; k < std::min(channels, count); ++k) {
    threads.emplace_back([&, k] {
      for (;;) {
        const size_t i = next.fetch_add(1);
        if (i >= count) break;
        {
          // Never more than one read a channel ahead of what was handed
          // back, so that a stop leaves at most that many reads begun.
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return stop || i < handed + channels; });
          if (stop) break;
        }
        bool ok = false;
        try {
          ok = read(k, i);
        } catch (const std::exception&) {
          // Out of memory and the like: this read failed, the others go on.
        }
        {
          std::lock_guard lock(mutex);
          states[i] = ok ? kOk : kFailed;
        }
        changed.notify_all();
      }
    });
  }
  for (size_t i = 0; i < count; ++i) {
    State state;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return states[i] != kPending; });
      state = states[i];
    }
    if (!done(i, state == kOk)) break;
    {
      std::lock_guard lock(mutex);
      ++handed;
    }
    changed.notify_all();
  }
  {
    std::lock_guard lock(mutex);
    stop = true;
  }
  changed.notify_all();
  for (std::thread& thread : threads) thread.join();
}

}  // namespace core
