#include "ListenAddress.h"

#include <cstdlib>

namespace app {

std::optional<ListenAddress> ParseListenAddress(const std::string& text) {
  ListenAddress address{"127.0.0.1", 0};
  std::string port = text;
  const size_t colon = text.rfind(':');
  if (colon != std::string::npos) {
    address.host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (address.host.size() >= 2 && address.host.front() == '[' && address.host.back() == ']')
      address.host = address.host.substr(1, address.host.size() - 2);
    else if (address.host.find(':') != std::string::npos)
      return std::nullopt;  // an IPv6 address needs its brackets
    if (address.host.empty()) return std::nullopt;
  }
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  address.port = std::atoi(port.c_str());
  if (address.port > 65535) return std::nullopt;
  return address;
}

}  // namespace app
