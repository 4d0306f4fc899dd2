#pragma once
// Read-only call sequences spread over several connections to one computer,
// their results handed back in order. Over a link with a long round trip the
// calls of one read follow each other, but the reads no longer wait for each
// other: K connections take about 1/K of the time. Writes never come here:
// they keep the one binding and their order.
//
// Threads. The reading threads live only inside ReadInOrder; read(k, i) runs
// on thread k with channel k, and touches only what belongs to index i.
// done(i, ok) runs on the calling thread, in index order, each once read i
// is over; reads that had not begun when done returned false are not begun.
//
//   auto bindings = core::HelperBindings(net, *computer, 4);
//   core::ReadInOrder(count, bindings.size(),
//       [&](size_t k, size_t i) { return Fetch(*bindings[k], i, results[i]); },
//       [&](size_t i, bool ok) { return ok && Use(results[i]); });

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace rpc {
class RpcBinding;
}

namespace core {

class NetworkServices;
struct __RpcClientDescription;

// Up to `count` bindings of their own to `computer`, with the one binding's
// timeouts; none when the computer is read over the one binding only (a
// connection not used, the local endpoint, a string binding the runtime
// refuses) or `count` is below 2. Making them connects to nothing.
std::vector<std::unique_ptr<rpc::RpcBinding>> HelperBindings(NetworkServices& net, const __RpcClientDescription& computer,
                                                             size_t count);

void ReadInOrder(size_t count, size_t channels, const std::function<bool(size_t channel, size_t index)>& read,
                 const std::function<bool(size_t index, bool ok)>& done);

}  // namespace core
