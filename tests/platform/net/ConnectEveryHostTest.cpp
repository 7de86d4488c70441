/*
 * Checks that a client can send the requests for every host to one loopback service without
 * changing what the requests say. The redirection is a static setting of the client class, so the
 * fixture sets it before each test and clears it afterwards. The service records the requests, and
 * the tests read the Host and Cookie headers back from them.
 */
#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "tests/support/FakeService.h"

namespace {

// Every host connected to one loopback service: the requests keep their hosts, and
// cookies stay with the domains that set them.
class ConnectEveryHostTest : public ::testing::Test {
 protected:
  // The service is a member and so already exists here, with its port known.
  void SetUp() override { ASSERT_TRUE(HttpClient::setConnectEveryHostTo("127.0.0.1:" + std::to_string(service_.port()))); }
  void TearDown() override { HttpClient::setConnectEveryHostTo(""); }

  FakeService service_;
  HttpCookieStorage cookies_;
  // Declared after the cookie storage because members are built in that order and the client is
  // constructed from it.
  HttpClient client_{cookies_};
};

TEST_F(ConnectEveryHostTest, RequestsReachTheServiceWithTheirOwnHostAndCookiesStayPerDomain) {
  service_.on("/login", [](const FakeService::Request&) {
    FakeService::Answer answer;
    answer.body = "in";
    // The Domain attribute widens the cookie from sso.client.test to all hosts under client.test:
    // apps.client.test must send it back, elsewhere.test must not.
    answer.headers.emplace_back("Set-Cookie", "session=s1; Path=/; Domain=client.test");
    return answer;
  });
  service_.onText("/page", "page");

  HttpResponse login = client_.send(HttpRequest("http://sso.client.test/login"));
  ASSERT_EQ(login.statusCode, 200) << login.errorMessage;
  EXPECT_EQ(login.bodyText(), "in");
  EXPECT_EQ(service_.lastRequest("/login").header("Host"), "sso.client.test");

  ASSERT_EQ(client_.send(HttpRequest("http://apps.client.test/page")).statusCode, 200);
  EXPECT_EQ(service_.lastRequest("/page").header("Host"), "apps.client.test");
  EXPECT_EQ(service_.lastRequest("/page").cookie("session"), "s1");

  ASSERT_EQ(client_.send(HttpRequest("http://elsewhere.test:8080/page")).statusCode, 200);
  // The port in the URL stays in the Host header although the connection goes to the service's own
  // port.
  EXPECT_EQ(service_.lastRequest("/page").header("Host"), "elsewhere.test:8080");
  EXPECT_FALSE(service_.lastRequest("/page").hasHeader("Cookie"));
}

TEST(ConnectEveryHost, OnlyALoopbackAddressWithAPortIsTaken) {
  // Refused in turn for a foreign address, a foreign name, a missing port, port 0, a port above
  // 65535 and a port that is not all digits.
  for (const char* address : {"192.0.2.1:80", "example.test:80", "127.0.0.1", "127.0.0.1:0", "127.0.0.1:70000",
                              "127.0.0.1:8x"}) {
    EXPECT_FALSE(HttpClient::setConnectEveryHostTo(address)) << address;
  }
  // Refused addresses leave the setting as it was, here empty.
  EXPECT_EQ(HttpClient::connectEveryHostTo(), "");
  EXPECT_TRUE(HttpClient::setConnectEveryHostTo("localhost:8080"));
  EXPECT_EQ(HttpClient::connectEveryHostTo(), "localhost:8080");
  EXPECT_TRUE(HttpClient::setConnectEveryHostTo(""));
}

}  // namespace
