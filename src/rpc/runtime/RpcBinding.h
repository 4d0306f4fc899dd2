#pragma once
// A binding handle: a CallTarget that carries calls over the connection-
// oriented protocol to the computer a string binding names.
//
// Creating it checks the string binding and connects to nothing. The first
// call opens the association (connect, bind) and later calls reuse it. After a
// timeout, a transport failure or a protocol error the association is dropped
// and the next call opens a new one; a fault leaves it in place.
//
// Status codes raised (RpcException):
//   1722  no association: connection refused, unreachable, name not resolved,
//         connect timeout, or the connection lost before the bind was answered
//   1717  the server does not offer the interface (bind rejected or bind_nak)
//   1726  the association broke during a call: connection closed mid-reply, a
//         reply that brought no new stub bytes for the call timeout (however
//         many empty fragments it sent), a reply not complete within its cap
//         (ReplyDeadlines.h) or in more than pdu::kMaxReplyFragments
//         fragments, a send that failed
//   1728  a reply that breaks the protocol (wrong type, call id, flags, data
//         representation, fragment length, or above the 8 MiB reply cap)
//   1818  the calls were interrupted (CallInterrupt.h): the running call and
//         every later one, without touching the network
//   fault PDUs: their status mapped as FaultStatus.h says (1745, 1783, ...)
// Each carries a FailureCause beside its code (refused, no answer, timed out...).

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "rpc/iface/Interface.h"
#include "rpc/runtime/CallTarget.h"
#include "rpc/runtime/StringBinding.h"

namespace rpc {

class Transport;

struct BindingOptions {
  std::chrono::milliseconds connectTimeout{5000};
  // A call fails when its reply brings no new stub bytes this long, whether
  // the line is silent or carries empty fragments; the bind fails when its
  // answer stays silent (no byte received) this long.
  std::chrono::milliseconds callTimeout{60000};
  // Unset: a reply (and the bind answer) must be complete within a cap sized
  // by the bytes it carries (ReplyDeadlines.h), so that a large answer over a
  // slow line still arrives while a server that drips bytes cannot hold the
  // console for ever. Set: this long after the request's last byte went out,
  // whatever the size; negative: no cap.
  std::optional<std::chrono::milliseconds> replyDeadline;
  Uuid interfaceUuid = kInterfaceUuid;
  uint16_t versionMajor = kInterfaceVersionMajor;
  uint16_t versionMinor = kInterfaceVersionMinor;
};

class RpcBinding : public CallTarget {
 public:
  // Throws RpcException (17xx) when the string binding is bad; see StringBinding.h.
  explicit RpcBinding(std::string_view stringBinding, BindingOptions options = {});
  ~RpcBinding() override;
  RpcBinding(const RpcBinding&) = delete;
  RpcBinding& operator=(const RpcBinding&) = delete;

  Reply Call(uint16_t opnum, std::span<const uint8_t> request) override;
  // Opens the association (connect and bind) now rather than at the first
  // call; nothing to do when it is open. Raises what a first call would.
  void Open();

  void SetConnectTimeout(std::chrono::milliseconds timeout);
  void SetCallTimeout(std::chrono::milliseconds timeout);
  void SetReplyDeadline(std::optional<std::chrono::milliseconds> deadline);
  // Closes the association, if any; the next call opens a new one.
  void Reset();

  const StringBinding& Binding() const { return binding_; }
  bool Connected() const;
  // The fragment sizes the server granted at the last bind (0 before one).
  uint16_t MaxXmitFrag() const { return maxXmitFrag_; }
  uint16_t MaxRecvFrag() const { return maxRecvFrag_; }

 private:
  void Associate();
  Reply Exchange(uint16_t opnum, std::span<const uint8_t> request);

  StringBinding binding_;
  BindingOptions options_;
  mutable std::mutex mutex_;  // one call at a time on the association
  std::unique_ptr<Transport> connection_;
  uint32_t nextCallId_ = 1;
  uint16_t maxXmitFrag_ = 0;
  uint16_t maxRecvFrag_ = 0;
};

}  // namespace rpc
