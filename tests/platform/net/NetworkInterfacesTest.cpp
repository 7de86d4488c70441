/*
 * Checks how NetworkInterfaces picks an address out of a list, and that the system's own list has
 * a loopback entry with the right flags. The selection tests build their lists with interfaceEntry
 * and so do not depend on the machine; the last test asks the real system.
 */
#include <gtest/gtest.h>
#include <net/if.h>

#include "platform/net/NetworkInterfaces.h"

namespace {

NetworkInterface interfaceEntry(const char* name, const char* address, bool up, bool wireless = false) {
  NetworkInterface e;
  e.name = name;
  e.ipv4Address = address;
  e.flags = up ? IFF_UP | IFF_RUNNING : 0;
  e.isUp = up;
  // Only the exact name lo is marked, so the alias lo:1 used below is an entry whose isLoopback is
  // false.
  e.isLoopback = std::string(name) == "lo";
  e.isWireless = wireless;
  return e;
}

TEST(NetworkInterfacesTest, AddressesFollowTheSystemsOrder) {
  const std::vector<NetworkInterface> list = {
      interfaceEntry("lo", "127.0.0.1", true),
      interfaceEntry("eth0", "10.0.0.5", false),
      interfaceEntry("wlan0", "192.168.1.20", true, true),
      interfaceEntry("wlan0", "192.168.1.21", true, true),
      interfaceEntry("wwan0", "10.64.1.2", true),
  };
  // Loopback first, then the first other interface that is up.
  EXPECT_EQ(NetworkInterfaces::secondUpIPv4Address(list), "192.168.1.20");
  // With two wireless entries the later one wins: .21 here, although the call above gives .20.
  EXPECT_EQ(NetworkInterfaces::wifiIPv4Address(list), "192.168.1.21");

  const std::vector<NetworkInterface> cellularFirst = {interfaceEntry("lo", "127.0.0.1", true), interfaceEntry("wwan0", "10.64.1.2", true),
                                                       interfaceEntry("wlan0", "192.168.1.20", true, true)};
  EXPECT_EQ(NetworkInterfaces::secondUpIPv4Address(cellularFirst), "10.64.1.2");
  // An alias right after its interface counts once.
  EXPECT_EQ(NetworkInterfaces::secondUpIPv4Address({interfaceEntry("lo", "127.0.0.1", true), interfaceEntry("lo:1", "127.0.0.2", true),
                                                    interfaceEntry("eth0", "10.0.0.5", true)}),
            "10.0.0.5");
  // With nothing but loopback the answer is an empty string, and so it is for Wi-Fi when no entry
  // is wireless.
  EXPECT_EQ(NetworkInterfaces::secondUpIPv4Address({interfaceEntry("lo", "127.0.0.1", true)}), "");
  EXPECT_EQ(NetworkInterfaces::wifiIPv4Address({interfaceEntry("lo", "127.0.0.1", true), interfaceEntry("eth0", "10.0.0.5", true)}), "");
}

TEST(NetworkInterfacesTest, TheSystemListsLoopbackWithItsFlags) {
  const auto addresses = NetworkInterfaces::ipv4Addresses();
  const auto loopback = std::find_if(addresses.begin(), addresses.end(),
                                     [](const NetworkInterface& e) { return e.ipv4Address == "127.0.0.1"; });
  // Stops here when nothing was found, since the lines below dereference the iterator.
  ASSERT_NE(loopback, addresses.end());
  EXPECT_TRUE(loopback->flags & IFF_LOOPBACK);
  EXPECT_TRUE(loopback->isLoopback);
  EXPECT_TRUE(loopback->isUp);
}

}  // namespace
