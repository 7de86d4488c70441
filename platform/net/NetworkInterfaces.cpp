#include "platform/net/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include <algorithm>

namespace network_interfaces {

bool isWirelessDevice(const std::string& name) {
  struct stat info {};
  std::string path = "/sys/class/net/" + name + "/wireless";
  return ::stat(path.c_str(), &info) == 0;
}

NetworkInterface entryOf(const ifaddrs& a) {
  NetworkInterface entry;
  entry.name = a.ifa_name;
  entry.flags = a.ifa_flags;
  entry.isUp = (a.ifa_flags & IFF_UP) && (a.ifa_flags & IFF_RUNNING);
  entry.isLoopback = a.ifa_flags & IFF_LOOPBACK;
  entry.isWireless = isWirelessDevice(entry.name);
  return entry;
}

std::string ipv4Text(const ifaddrs& a) {
  if (!a.ifa_addr || a.ifa_addr->sa_family != AF_INET) return {};
  char text[INET_ADDRSTRLEN] = {};
  const auto* in = reinterpret_cast<const sockaddr_in*>(a.ifa_addr);
  return ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) ? text : "";
}

// Every entry of the system's list, in its order.
template <class Visit>
void forEachAddress(Visit&& visit) {
  ifaddrs* all = nullptr;
  if (::getifaddrs(&all) != 0) return;
  for (ifaddrs* a = all; a; a = a->ifa_next)
    if (a->ifa_name) visit(*a);
  ::freeifaddrs(all);
}

}  // namespace network_interfaces

namespace nif = network_interfaces;

std::vector<NetworkInterface> NetworkInterfaces::list() {
  std::vector<NetworkInterface> out;
  nif::forEachAddress([&](const ifaddrs& a) {
    auto it = std::find_if(out.begin(), out.end(), [&](const NetworkInterface& i) { return i.name == a.ifa_name; });
    if (it == out.end()) {
      out.push_back(nif::entryOf(a));
      it = out.end() - 1;
    }
    if (it->ipv4Address.empty()) it->ipv4Address = nif::ipv4Text(a);
  });
  return out;
}

std::vector<NetworkInterface> NetworkInterfaces::ipv4Addresses() {
  std::vector<NetworkInterface> out;
  nif::forEachAddress([&](const ifaddrs& a) {
    std::string address = nif::ipv4Text(a);
    if (address.empty()) return;
    out.push_back(nif::entryOf(a));
    out.back().ipv4Address = std::move(address);
  });
  return out;
}

std::string NetworkInterfaces::primaryIPv4Address() {
  for (const auto& i : list())
    if (i.isUp && !i.isLoopback && !i.ipv4Address.empty()) return i.ipv4Address;
  return {};
}

std::string NetworkInterfaces::secondUpIPv4Address(const std::vector<NetworkInterface>& entries) {
  int counted = 0;
  std::string previous;
  for (const auto& entry : entries) {
    if (entry.ipv4Address.empty()) continue;
    // An alias ("eth0:1") is its interface; a repeat of the entry before is skipped.
    std::string name = entry.name.substr(0, entry.name.find(':'));
    const bool repeat = name == previous;
    previous = std::move(name);
    if (repeat || !(entry.flags & IFF_UP)) continue;
    if (++counted == 2) return entry.ipv4Address;
  }
  return {};
}

std::string NetworkInterfaces::wifiIPv4Address(const std::vector<NetworkInterface>& entries) {
  const auto wifi = std::find_if(entries.begin(), entries.end(), [](const NetworkInterface& e) { return e.isWireless; });
  if (wifi == entries.end()) return {};
  std::string last;
  for (const auto& entry : entries)
    if (entry.name == wifi->name && !entry.ipv4Address.empty()) last = entry.ipv4Address;
  return last;
}
