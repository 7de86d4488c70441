#include "platform/net/DeviceRequestGuard.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <cctype>

#include "platform/net/HttpUrl.h"
#include "platform/net/NetworkInterfaces.h"

namespace device_request_guard {

const char* const kLoopbackNames[] = {"localhost", "127.0.0.1", "::1"};

// A port of 1 to 5 digits; "" (none given) is 80.
bool parsePort(const std::string& text, int& port) {
  if (text.empty()) return (port = 80), true;
  if (text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  port = std::stoi(text);
  return port > 0 && port < 65536;
}

}  // namespace device_request_guard

namespace drg = device_request_guard;

DeviceRequestGuard::DeviceRequestGuard(AddressSource addresses) : addresses_(std::move(addresses)) {}

DeviceRequestGuard::DeviceRequestGuard(std::vector<std::string> addresses)
    : addresses_([fixed = std::move(addresses)] { return fixed; }) {}

std::vector<std::string> DeviceRequestGuard::deviceAddresses() {
  std::vector<std::string> addresses;
  for (const auto& entry : NetworkInterfaces::ipv4Addresses())
    if (!entry.ipv4Address.empty()) addresses.push_back(entry.ipv4Address);
  return addresses;
}

bool DeviceRequestGuard::parseHost(const std::string& field, Authority& authority) {
  const std::string host = Strings::asciiLowercase(field);
  std::string port;
  if (!host.empty() && host.front() == '[') {
    const size_t close = host.find(']');
    if (close == std::string::npos) return false;
    authority.host = host.substr(1, close - 1);
    if (close + 1 < host.size()) {
      if (host[close + 1] != ':') return false;
      port = host.substr(close + 2);
      if (port.empty()) return false;
    }
  } else {
    const size_t colon = host.find(':');
    authority.host = host.substr(0, colon);
    if (colon != std::string::npos) {
      port = host.substr(colon + 1);
      if (port.empty()) return false;
    }
  }
  return !authority.host.empty() && drg::parsePort(port, authority.port);
}

bool DeviceRequestGuard::isOwnHost(const Authority& authority, int port) const {
  if (authority.port != port) return false;
  for (const char* name : drg::kLoopbackNames)
    if (authority.host == name) return true;
  const std::vector<std::string> own = addresses_();
  return std::any_of(own.begin(), own.end(),
                     [&](const std::string& address) { return Strings::asciiLowercase(address) == authority.host; });
}

bool DeviceRequestGuard::isOwnOrigin(const std::string& origin, const Authority& host) const {
  const std::optional<HttpUrl> url = HttpUrl::parse(origin);
  return url && url->scheme == "http" && url->host == host.host && url->port == host.port;
}

int DeviceRequestGuard::check(const HttpServer::Request& request, int port) const {
  Authority host;
  if (!parseHost(request.headers.value("Host"), host) || !isOwnHost(host, port)) return 403;
  if (request.method != "POST") return 0;
  // "null" and other texts that are no address are another origin too.
  if (request.headers.contains("Origin")) return isOwnOrigin(request.headers.value("Origin"), host) ? 0 : 403;
  if (request.headers.contains("Referer")) return isOwnOrigin(request.headers.value("Referer"), host) ? 0 : 403;
  return 0;
}
