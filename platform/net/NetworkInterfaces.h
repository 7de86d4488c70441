#pragma once

#include <string>
#include <vector>

// The machine's network interfaces as the operating system reports them.
struct NetworkInterface {
  std::string name;         // "eth0", "wlan0", "lo"
  std::string ipv4Address;  // dotted quad, or "" when it has none
  bool isUp = false;        // up and running
  bool isLoopback = false;
  bool isWireless = false;  // a Wi-Fi device
};

struct NetworkInterfaces {
  static std::vector<NetworkInterface> list();
  // The IPv4 address of the first running interface other than loopback (the
  // phone's "en0"), or "" when there is none.
  static std::string primaryIPv4Address();
};
