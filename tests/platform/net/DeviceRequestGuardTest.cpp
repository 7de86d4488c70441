/*
 * Checks DeviceRequestGuard directly, without a server or sockets. Requests are built in memory
 * from a method and a list of header fields, and the guard returns 0 to let one through or the
 * status to refuse it with. One test gives the guard a fixed list of addresses, the other a
 * function that is asked for the current ones.
 */
#include <gtest/gtest.h>

#include "platform/net/DeviceRequestGuard.h"

namespace {

// Fields are given as pairs in a list and not as a map, so a case can leave Host out altogether
// and the fields keep the order they are written in.
HttpServer::Request guardedRequest(const std::string& method, std::vector<std::pair<std::string, std::string>> fields) {
  HttpServer::Request request;
  request.method = method;
  request.target = "/book_delete?fvid=1";
  for (const auto& [name, value] : fields) request.headers.add(name, value);
  return request;
}

TEST(DeviceRequestGuardTest, HostMustNameTheServerAndPostsMustComeFromItsOwnPage) {
  // Only the network address is listed; the loopback names in the cases are accepted without being
  // listed. The port is not part of the guard and is passed to each check.
  const DeviceRequestGuard guard({"192.168.1.20"});
  const struct {
    const char* method;
    std::vector<std::pair<std::string, std::string>> fields;
    int status;
  } cases[] = {
      {"GET", {{"Host", "192.168.1.20:49152"}}, 0},
      {"GET", {{"Host", "127.0.0.1:49152"}}, 0},
      {"GET", {{"Host", "LOCALHOST:49152"}}, 0},
      {"GET", {{"Host", "[::1]:49152"}}, 0},
      {"GET", {{"Host", "evil.test:49152"}}, 403},     // a name rebound to the device
      {"GET", {{"Host", "192.168.1.20"}}, 403},        // port 80 is not the server's
      {"GET", {{"Host", "192.168.1.20:8080"}}, 403},
      {"GET", {{"Host", "192.168.1.20:"}}, 403},
      {"GET", {{"Host", "192.168.1.20:49152x"}}, 403},
      {"GET", {}, 403},
      {"POST", {{"Host", "192.168.1.20:49152"}}, 0},  // no Origin: not a page
      {"POST", {{"Host", "192.168.1.20:49152"}, {"Origin", "http://192.168.1.20:49152"}}, 0},
      {"POST", {{"Host", "192.168.1.20:49152"}, {"Referer", "http://192.168.1.20:49152/index.html"}}, 0},
      {"POST", {{"Host", "192.168.1.20:49152"}, {"Origin", "http://other.test"}}, 403},
      {"POST", {{"Host", "192.168.1.20:49152"}, {"Origin", "null"}}, 403},
      {"POST", {{"Host", "192.168.1.20:49152"}, {"Origin", "https://192.168.1.20:49152"}}, 403},
      {"POST", {{"Host", "192.168.1.20:49152"}, {"Origin", "http://127.0.0.1:49152"}}, 403},
      {"POST", {{"Host", "192.168.1.20:49152"}, {"Referer", "http://other.test/page"}}, 403},
      // The Origin decides when both are sent.
      {"POST",
       {{"Host", "192.168.1.20:49152"}, {"Origin", "http://other.test"}, {"Referer", "http://192.168.1.20:49152/"}},
       403},
      {"GET", {{"Host", "192.168.1.20:49152"}, {"Origin", "http://other.test"}}, 0},  // reads stay open
  };
  for (const auto& c : cases) {
    // Spells out the method and the fields, so a failing row can be told from the others.
    std::string described = c.method;
    for (const auto& [name, value] : c.fields) described += " " + name + ": " + value;
    EXPECT_EQ(guard.check(guardedRequest(c.method, c.fields), 49152), c.status) << described;
  }
}

TEST(DeviceRequestGuardTest, AServerOnEveryAddressTakesTheAddressesTheDeviceHasNow) {
  std::vector<std::string> addresses = {"192.168.1.20"};
  // The lambda captures addresses by reference, so changing the vector changes what the guard is
  // told. The checks after the change would fail if the guard had kept the list from its
  // construction.
  const DeviceRequestGuard guard([&] { return addresses; });
  const auto hostStatus = [&](const std::string& host) {
    return guard.check(guardedRequest("GET", {{"Host", host + ":49152"}}), 49152);
  };
  EXPECT_EQ(hostStatus("192.168.1.20"), 0);
  EXPECT_EQ(hostStatus("10.0.0.7"), 403);
  // The device joins another network and leaves the first.
  addresses = {"10.0.0.7"};
  EXPECT_EQ(hostStatus("10.0.0.7"), 0);
  EXPECT_EQ(hostStatus("192.168.1.20"), 403) << "an address the device no longer has is another host";
  // Loopback stays valid whatever the function returns.
  EXPECT_EQ(hostStatus("127.0.0.1"), 0);
}

}  // namespace
