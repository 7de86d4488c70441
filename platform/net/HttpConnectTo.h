#pragma once

#include <string>

// Connects every request of the HTTP clients, whatever its host, to one address
// ("127.0.0.1:8080"), while the request keeps its own host in the Host field, its
// cookies and its redirects: how the client reaches the local service. An address
// of this machine in the request itself (127.0.0.1, ::1, localhost) is connected as
// it stands. "" (the default) connects each host to itself. Only loopback
// addresses are taken.
class HttpConnectTo {
 public:
  // False (and nothing changed) for an address that is not loopback with a port.
  static bool setEveryHost(const std::string& address);
  static std::string everyHost();
  // The proxy ("http://127.0.0.1:8080") for an address fetched by a library's own
  // HTTP stack (the page engine, the media player), which takes the one address
  // as a proxy: the request then names its whole address, and so keeps its host.
  // "" where each host is connected to itself, and for this machine's addresses.
  static std::string proxyFor(const std::string& url);
  // An address of this machine as a request names it (connected as it stands).
  static bool isThisMachine(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
  }
};
