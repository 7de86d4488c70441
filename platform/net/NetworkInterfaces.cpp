#include "platform/net/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

bool isWirelessDevice(const std::string& name) {
  struct stat info {};
  std::string path = "/sys/class/net/" + name + "/wireless";
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

std::vector<NetworkInterface> NetworkInterfaces::list() {
  std::vector<NetworkInterface> out;
  ifaddrs* all = nullptr;
  if (::getifaddrs(&all) != 0) return out;
  for (ifaddrs* a = all; a; a = a->ifa_next) {
    if (!a->ifa_name) continue;
    auto it = std::find_if(out.begin(), out.end(),
                           [&](const NetworkInterface& i) { return i.name == a->ifa_name; });
    if (it == out.end()) {
      NetworkInterface entry;
      entry.name = a->ifa_name;
      entry.isUp = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
      entry.isLoopback = a->ifa_flags & IFF_LOOPBACK;
      entry.isWireless = isWirelessDevice(entry.name);
      out.push_back(entry);
      it = out.end() - 1;
    }
    if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET && it->ipv4Address.empty()) {
      char text[INET_ADDRSTRLEN] = {};
      auto* in = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
      if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) it->ipv4Address = text;
    }
  }
  ::freeifaddrs(all);
  return out;
}

std::string NetworkInterfaces::primaryIPv4Address() {
  for (const auto& i : list())
    if (i.isUp && !i.isLoopback && !i.ipv4Address.empty()) return i.ipv4Address;
  return {};
}
