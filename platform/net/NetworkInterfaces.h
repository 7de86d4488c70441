#pragma once

#include <string>
#include <vector>

// The machine's network interfaces as the operating system reports them, in
// the order of its list.
struct NetworkInterface {
  std::string name;         // "eth0", "wlan0", "lo"
  std::string ipv4Address;  // dotted quad, or "" when it has none
  unsigned flags = 0;       // the system's IFF_ flags
  bool isUp = false;        // up and running
  bool isLoopback = false;
  bool isWireless = false;  // a Wi-Fi device
};

struct NetworkInterfaces {
  // One entry per interface; its first IPv4 address.
  static std::vector<NetworkInterface> list();
  // One entry per IPv4 address, in the system's order (an interface with two
  // addresses gives two entries).
  static std::vector<NetworkInterface> ipv4Addresses();

  // The IPv4 address of the first running interface other than loopback (the
  // phone's "en0"), or "" when there is none.
  static std::string primaryIPv4Address();
  // The address of the second interface that is up in the system's list of IPv4
  // entries (loopback normally comes first); consecutive entries of one interface
  // count once. "" when fewer than two are up.
  static std::string secondUpIPv4Address(const std::vector<NetworkInterface>& entries);
  static std::string secondUpIPv4Address() { return secondUpIPv4Address(ipv4Addresses()); }
  // The last IPv4 address of the Wi-Fi interface (the first wireless interface
  // in the list), or "" when there is none.
  static std::string wifiIPv4Address(const std::vector<NetworkInterface>& entries);
  static std::string wifiIPv4Address() { return wifiIPv4Address(ipv4Addresses()); }
};
