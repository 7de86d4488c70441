#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/net/HttpServer.h"

// What the device's own server checks before a request reaches its connection.
// Any host on the network may still use the server; pages of other sites may not:
// - the Host must name the server itself: one of its addresses or a loopback name,
//   with its port (a name rebound to the device's address is refused);
// - a state change (POST) whose Origin, or else Referer, names another origin than
//   the server's own is refused. Clients that send neither (not a browser page) pass.
class DeviceRequestGuard {
 public:
  // The server's own addresses (dotted IPv4, or IPv6 without brackets) as they are
  // at the moment of asking: a server on every address of the device asks each time,
  // so an address the device gained since the start is its own and one it lost is not.
  using AddressSource = std::function<std::vector<std::string>()>;

  explicit DeviceRequestGuard(AddressSource addresses);
  // A server on fixed addresses.
  explicit DeviceRequestGuard(std::vector<std::string> addresses);
  // The device's IPv4 addresses now (NetworkInterfaces).
  static std::vector<std::string> deviceAddresses();

  // 0 when a request to the server on `port` may go on; 403 when it is refused.
  int check(const HttpServer::Request& request, int port) const;

 private:
  struct Authority {
    std::string host;  // lower case, IPv6 without brackets
    int port = 80;
  };
  static bool parseHost(const std::string& field, Authority& authority);
  bool isOwnHost(const Authority& authority, int port) const;
  bool isOwnOrigin(const std::string& origin, const Authority& host) const;

  AddressSource addresses_;
};
