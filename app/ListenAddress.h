#pragma once
// The address the metrics page listens on, as the command line gives it.

#include <optional>
#include <string>

namespace app {

struct ListenAddress {
  std::string host;  // without brackets
  int port = 0;      // 0: the system picks one
};

// "PORT", "HOST:PORT" or "[IPV6]:PORT"; a port alone listens on 127.0.0.1
// (anything else is the administrator's explicit choice). Nothing when the
// text is not such an address.
std::optional<ListenAddress> ParseListenAddress(const std::string& text);

}  // namespace app
