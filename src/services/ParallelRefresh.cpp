#include "services/ParallelRefresh.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/net/NetworkServices.h"
#include "rpc/runtime/RpcBinding.h"
#include "services/ConsoleServices.h"

namespace services {

namespace {

// The string binding a helper connection dials; empty when the computer is
// read over the one binding only.
std::optional<std::string> OwnBinding(const core::__RpcClientDescription* computer) {
  if (computer == nullptr) return std::string();  // no such task computer: the half reads nothing
  if (computer->connectionNotUsed || computer->isLocal) return std::nullopt;
  try {
    return core::StringBindingOf(*computer);
  } catch (const rpc::RpcException&) {
    return std::nullopt;
  }
}

// One helper connection (two when the queue manager and the Router run on
// different computers). Making it connects to nothing; it throws only for a
// string binding the runtime refuses.
class Channel {
 public:
  Channel(const std::string& queue, const std::string& router, const rpc::BindingOptions& options) {
    if (!queue.empty()) queue_ = std::make_unique<rpc::RpcBinding>(queue, options);
    if (!router.empty() && router != queue) ownRouter_ = std::make_unique<rpc::RpcBinding>(router, options);
    router_ = router.empty() ? nullptr : ownRouter_ ? ownRouter_.get() : queue_.get();
  }
  // As HostServices::RefreshOn, on this channel's own bindings.
  int Refresh(model::_VxItemBase& entry) {
    if (!entry.RefreshQueueManager(queue_.get())) return 0;
    return entry.RefreshRouter(router_);
  }

 private:
  std::unique_ptr<rpc::RpcBinding> queue_;
  std::unique_ptr<rpc::RpcBinding> ownRouter_;
  rpc::RpcBinding* router_ = nullptr;
};

// What the helper threads and the calling thread share.
struct Board {
  enum State : char { kPending, kOk, kFailed };
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<State> states;
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
};

void Serial(ConsoleServices& console, std::vector<model::_VxItemBase>& entries,
            const std::function<bool(size_t, bool)>& done) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (!done(i, console.Hosts().RefreshEntry(entries[i], nullptr) != 0)) return;
}

}  // namespace

void RefreshEntries(ConsoleServices& console, std::vector<model::_VxItemBase>& entries, unsigned channels,
                    const std::function<bool(size_t index, bool ok)>& done) {
  if (entries.empty()) return;
  core::NetworkServices& net = console.Net();
  core::__RpcClientDescription* queue = net.FindComputer(entries.front().queueTaskName);
  core::__RpcClientDescription* router = net.FindComputer(entries.front().routerTaskName);
  const std::optional<std::string> queueBinding = OwnBinding(queue);
  const std::optional<std::string> routerBinding = OwnBinding(router);
  const bool sameComputers = std::all_of(entries.begin(), entries.end(), [&](const model::_VxItemBase& e) {
    return e.queueTaskName == entries.front().queueTaskName && e.routerTaskName == entries.front().routerTaskName;
  });
  const size_t helpers = std::min<size_t>(channels, entries.size());
  if (helpers <= 1 || !queueBinding || !routerBinding || !sameComputers) {
    Serial(console, entries, done);
    return;
  }

  rpc::BindingOptions options;
  options.connectTimeout = net.Binding().ConnectTimeout();
  options.callTimeout = net.Binding().CallTimeout();
  std::vector<std::unique_ptr<Channel>> channelsMade;
  try {
    for (size_t k = 0; k < helpers; ++k)
      channelsMade.push_back(std::make_unique<Channel>(*queueBinding, *routerBinding, options));
  } catch (const rpc::RpcException&) {
    Serial(console, entries, done);
    return;
  }
  Board board;
  board.states.assign(entries.size(), Board::kPending);
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (size_t k = 0; k < helpers; ++k) {
    threads.emplace_back([&, &channel = *channelsMade[k]] {
      while (!board.stop.load()) {
        const size_t i = board.next.fetch_add(1);
        if (i >= entries.size()) break;
        const bool ok = channel.Refresh(entries[i]) != 0;
        {
          std::lock_guard lock(board.mutex);
          board.states[i] = ok ? Board::kOk : Board::kFailed;
        }
        board.changed.notify_all();
      }
    });
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    Board::State state;
    {
      std::unique_lock lock(board.mutex);
      board.changed.wait(lock, [&] { return board.states[i] != Board::kPending; });
      state = board.states[i];
    }
    if (!done(i, state == Board::kOk)) break;
  }
  board.stop = true;
  for (std::thread& thread : threads) thread.join();

  // The one binding's envelope, as after RefreshEntry: the computers that
  // were read are on-line, and the views are told when that changed.
  for (core::__RpcClientDescription* computer : {queue, router})
    if (computer != nullptr) net.Binding().CallOn(*computer, [](rpc::CallTarget&) {});
}

}  // namespace services
