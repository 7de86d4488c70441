/*
 * Sends requests one after another through an HttpClient to loopback services that record what
 * arrived, then compares the recorded client ports to tell whether two requests shared a
 * connection. The fixture holds two services on different ports, which makes them two origins, and
 * a cookie storage the client is built with. Idle connections are closed through a static call
 * rather than through one client, so the setup makes that call first and no test starts on a
 * connection left by an earlier one.
 */
#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "tests/support/FakeService.h"

// Connections stay open between requests and are reused; what a request carries
// still depends on that request alone.
namespace {

class ConnectionReuseTest : public ::testing::Test {
 protected:
  void SetUp() override { HttpClient::closeIdleConnections(); }

  FakeService service;
  FakeService other;  // another origin: same loopback address, another port
  HttpCookieStorage cookies;
  HttpClient client{cookies};
};

TEST_F(ConnectionReuseTest, CookieFromOneAnswerGoesWithTheNextRequestOnTheSameConnection) {
  FakeService::Answer login;
  login.headers = {{"Set-Cookie", "JSESSIONID=s1; Path=/"}};
  service.on("/login", login);
  service.onText("/next", "next");
  client.send(HttpRequest(service.url("/login")));
  ASSERT_EQ(client.send(HttpRequest(service.url("/next"))).statusCode, 200);
  const auto first = service.lastRequest("/login"), second = service.lastRequest("/next");
  // The client's own port names the connection: a new connection would come from another port, so
  // equal ports mean the first one was used again.
  EXPECT_EQ(second.remotePort, first.remotePort);
  EXPECT_EQ(second.cookie("JSESSIONID"), "s1");
}

TEST_F(ConnectionReuseTest, CredentialsAndFieldsOfOneRequestStayWithIt) {
  service.onText("/a", "a");
  service.onText("/b", "b");
  HttpRequest first(service.url("/a"), "POST");
  first.setCredential("reader", "pw", /*preemptive=*/true);
  first.setHeader("X-Only-First", "1");
  first.setBody(std::vector<uint8_t>{'x'});
  client.send(first);
  ASSERT_EQ(client.send(HttpRequest(service.url("/b"))).statusCode, 200);
  const auto a = service.lastRequest("/a"), b = service.lastRequest("/b");
  EXPECT_EQ(b.remotePort, a.remotePort);
  EXPECT_TRUE(a.hasHeader("Authorization"));
  EXPECT_FALSE(b.hasHeader("Authorization"));
  EXPECT_FALSE(b.hasHeader("X-Only-First"));
  EXPECT_EQ(b.method, "GET");
  EXPECT_EQ(b.body, "");
}

TEST_F(ConnectionReuseTest, RedirectToAnotherOriginOverAnOpenConnectionCarriesNoCredentials) {
  HttpCookie login;
  login.name = "JSESSIONID";
  login.value = "secret";
  login.domain = "127.0.0.1";
  // The cookie's domain is the address both services share, so the domain alone would not keep it
  // from the other origin.
  cookies.setCookie(login);
  service.onRedirect("/start", other.url("/landing"));
  other.onText("/landing", "ok");
  // A connection to the other origin is open and idle.
  ASSERT_EQ(client.send(HttpRequest(other.url("/landing"))).statusCode, 200);
  // Kept before the redirect, because lastRequest("/landing") later returns the redirected request
  // instead of this one.
  const int opened = other.lastRequest("/landing").remotePort;

  HttpRequest request(service.url("/start"));
  request.setCredential("reader", "pw", /*preemptive=*/true);
  ASSERT_EQ(client.send(request).statusCode, 200);
  EXPECT_TRUE(service.lastRequest("/start").hasHeader("Authorization"));
  const auto landing = other.lastRequest("/landing");
  EXPECT_EQ(landing.remotePort, opened);
  EXPECT_FALSE(landing.hasHeader("Authorization"));
  EXPECT_FALSE(landing.hasHeader("Cookie"));
}

TEST_F(ConnectionReuseTest, ClosingIdleConnectionsMakesTheNextRequestConnectAgain) {
  service.onText("/a", "a");
  client.send(HttpRequest(service.url("/a")));
  const int first = service.lastRequest("/a").remotePort;
  client.send(HttpRequest(service.url("/a")));
  // Equal ports here prove that reuse happens at all; without this step the inequality below would
  // also hold for a client that never reuses a connection.
  EXPECT_EQ(service.lastRequest("/a").remotePort, first);
  HttpClient::closeIdleConnections();
  ASSERT_EQ(client.send(HttpRequest(service.url("/a"))).statusCode, 200);
  EXPECT_NE(service.lastRequest("/a").remotePort, first);
}

}  // namespace
