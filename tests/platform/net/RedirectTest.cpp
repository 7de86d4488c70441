/*
 * Checks how HttpClient follows redirects, against two local FakeService instances on different
 * ports, and then tests two parts on their own: RedirectPolicy for the step from one scheme to
 * another, and HttpUrl for parsing, resolving and comparing addresses. The fixture puts a login
 * cookie into the store before each of its tests. These register answers by path, send a request
 * and look at the response, at what the services received, or at both. The last test compares two
 * ways of parsing over many generated addresses.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/HttpUrl.h"
#include "platform/net/RedirectPolicy.h"
#include "tests/support/FakeService.h"

namespace {

class RedirectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HttpCookie login;
    login.name = "JSESSIONID";
    login.value = "secret";
    // The domain has no port, so by domain alone the cookie would suit both services; it is the
    // change of origin that must keep it from the second one.
    login.domain = "127.0.0.1";
    cookies.setCookie(login);
  }

  FakeService service;
  FakeService other;  // another origin: same loopback address, another port
  HttpCookieStorage cookies;
  // Built from cookies, so it has to be declared after it.
  HttpClient client{cookies};
};

TEST_F(RedirectTest, OnlyTheFinalBodyIsKept) {
  service.onRedirect("/a", "/b", 301);
  // The first hop gives a bare path and this one a full address, so both forms of Location are
  // followed.
  service.onRedirect("/b", service.url("/final"), 302);
  service.onText("/final", "final body");
  HttpResponse response = client.send(HttpRequest(service.url("/a")));
  ASSERT_FALSE(response.failed()) << response.errorMessage;
  EXPECT_EQ(response.bodyText(), "final body");
  EXPECT_EQ(response.redirectCount, 2);
  EXPECT_EQ(response.url, service.url("/final"));
}

TEST_F(RedirectTest, SameOriginHopsKeepCookiesAndCredentials) {
  service.onRedirect("/start", "/next");
  service.onText("/next", "ok");
  HttpRequest request(service.url("/start"));
  request.setHeader("Authorization", "Bearer token");
  request.setCredential("reader", "pw", /*preemptive=*/true);
  client.send(request);
  auto seen = service.lastRequest("/next");
  EXPECT_EQ(seen.cookie("JSESSIONID"), "secret");
  EXPECT_TRUE(seen.hasHeader("Authorization"));
}

TEST_F(RedirectTest, HopToAnotherOriginCarriesNoCookiesOrCredentials) {
  service.onRedirect("/start", other.url("/landing"));
  other.onText("/landing", "ok");
  // The two rounds give the login in different ways, through a credential sent in advance and
  // through a header set by hand; both must stay behind at the hop.
  for (bool preemptive : {true, false}) {
    HttpRequest request(service.url("/start"));
    request.setHeader("Cookie", "extra=1");
    request.setHeader("X-Kept", "yes");
    if (preemptive)
      request.setCredential("reader", "pw", true);
    else
      request.setHeader("Authorization", "Basic cmVhZGVyOnB3");
    HttpResponse response = client.send(request);
    ASSERT_EQ(response.statusCode, 200) << response.errorMessage;

    // The first request still carries the cookie, which shows that it was dropped at the hop and
    // not earlier.
    EXPECT_EQ(service.lastRequest("/start").cookie("JSESSIONID"), "secret");
    auto seen = other.lastRequest("/landing");
    EXPECT_FALSE(seen.hasHeader("Cookie"));
    EXPECT_FALSE(seen.hasHeader("Authorization"));
    EXPECT_EQ(seen.header("X-Kept"), "yes");
  }
}

TEST_F(RedirectTest, MethodAndBodyFollowTheStatus) {
  struct Case {
    int status;
    const char* method;
    bool bodyKept;
  };
  // 301, 302 and 303 turn the POST into a GET without a body; 307 and 308 repeat the method with
  // a=1.
  for (Case c : {Case{301, "GET", false}, Case{302, "GET", false}, Case{303, "GET", false},
                 Case{307, "POST", true}, Case{308, "POST", true}}) {
    service.onRedirect("/post", "/target", c.status);
    service.onText("/target", "ok");
    HttpRequest request(service.url("/post"), "POST");
    request.setBody(std::string("a=1"), "application/x-www-form-urlencoded");
    ASSERT_EQ(client.send(request).statusCode, 200) << c.status;
    auto seen = service.lastRequest("/target");
    EXPECT_EQ(seen.method, c.method) << c.status;
    EXPECT_EQ(seen.body, c.bodyKept ? "a=1" : "") << c.status;
  }
}

TEST_F(RedirectTest, EndlessRedirectsStopAfterTheHopLimit) {
  service.onRedirect("/loop", "/loop");
  HttpRequest request(service.url("/loop"));
  request.setMaxRedirects(3);
  EXPECT_EQ(client.send(request).errorCode, NetError::kHTTPTooManyRedirects);
  // Three hops are allowed, so the path is asked for 1 + 3 = 4 times before the error.
  EXPECT_EQ(service.requestCount("/loop"), 4u);
}

TEST_F(RedirectTest, NoHopsAllowedDeliversTheRedirectItself) {
  service.onRedirect("/moved", "/elsewhere");
  HttpRequest request(service.url("/moved"));
  // Zero turns following off instead of causing an error: the 302 comes back as an ordinary
  // response with its Location.
  request.setMaxRedirects(0);
  HttpResponse response = client.send(request);
  EXPECT_EQ(response.statusCode, 302);
  EXPECT_EQ(response.headers.value("Location"), "/elsewhere");
  EXPECT_EQ(service.requestCount("/elsewhere"), 0u);
}

TEST_F(RedirectTest, RedirectToAnotherSchemeIsRefused) {
  service.onRedirect("/ftp", "ftp://127.0.0.1/file");
  // The client reports an error for the ftp address instead of handing the 302 to the caller.
  EXPECT_EQ(client.send(HttpRequest(service.url("/ftp"))).errorCode, NetError::kUnsupportedURL);
}

TEST(RedirectPolicyTest, HttpsNeverHandsOverToHttp) {
  struct Case {
    const char* from;
    const char* to;
    int result;
  };
  // Only the step from https down to http is refused, and it is refused even on the same host; a
  // change of host alone is no reason.
  for (Case c : {Case{"https://a.test/x", "http://a.test/y", NetError::kSecureConnectionRequired},
                 Case{"https://a.test/x", "https://b.test/y", NetError::kNone},
                 Case{"http://a.test/x", "https://a.test/y", NetError::kNone},
                 Case{"http://a.test/x", "http://b.test/y", NetError::kNone}}) {
    auto from = HttpUrl::parse(c.from), to = HttpUrl::parse(c.to);
    ASSERT_TRUE(from && to);
    EXPECT_EQ(RedirectPolicy::check(*from, *to), c.result) << c.from << " -> " << c.to;
  }
}

TEST(HttpUrlTest, ResolvesLocationsAndComparesOrigins) {
  auto base = HttpUrl::parse("HTTP://Example.TEST/a/b?q=1#frag");
  ASSERT_TRUE(base);
  EXPECT_EQ(base->scheme, "http");
  EXPECT_EQ(base->host, "example.test");
  EXPECT_EQ(base->port, 80);
  EXPECT_EQ(base->path, "/a/b");
  EXPECT_EQ(base->query, "q=1");
  EXPECT_EQ(base->text, "http://example.test/a/b?q=1");  // the host as compared, no fragment
  EXPECT_EQ(HttpUrl::parse("http://already.lower.test/p")->text, "http://already.lower.test/p");
  EXPECT_EQ(HttpUrl::parse("http://[::1]:8080/x")->host, "::1");

  // The last segment of /a/b is replaced, giving /a/c, and the old query is gone.
  EXPECT_EQ(base->resolve("c")->text, "http://example.test/a/c");
  EXPECT_EQ(base->resolve("/root")->text, "http://example.test/root");
  EXPECT_EQ(base->resolve("//other.test/x")->host, "other.test");
  EXPECT_EQ(base->resolve("https://example.test:8443/")->port, 8443);

  // An explicit :80 equals the default port of http, while another port or scheme makes another
  // origin.
  EXPECT_TRUE(base->sameOrigin(*HttpUrl::parse("http://example.test:80/other")));
  EXPECT_FALSE(base->sameOrigin(*HttpUrl::parse("http://example.test:81/")));
  EXPECT_FALSE(base->sameOrigin(*HttpUrl::parse("https://example.test/")));
  EXPECT_FALSE(HttpUrl::parse("ftp://example.test/"));
  EXPECT_FALSE(HttpUrl::parse("/relative/only"));
}

// Plain addresses are split by hand, the rest by the URL parser: both ways must give
// the same parts. Resolving an absolute address always goes through the parser, so
// it is the answer to compare with, over addresses made of the pieces where the two
// could part: case, user, IPv4 forms, ports, escapes, dot segments, bytes the parser
// escapes, empty queries and fragments.
TEST(HttpUrlTest, PlainAddressesGiveTheParsersParts) {
  const std::vector<std::string> schemes = {"http://", "https://", "HTTP://", "Https://", "ftp://"};
  const std::vector<std::string> hosts = {
      "a.test", "Example.TEST", "127.0.0.1", "127.1", "0x7f.0.0.1", "1.2.3.4", "01.2.3.4", "256.1.1.1", "1.2.3.4.5",
      "a..b", "a.", ".a", "-a.test", "xn--d.test", "a_b.test", "[::1]", "u@h.test", "u:p@h.test", "", "0", "1e2.test",
      "h.test:80", "h.test:443", "h.test:8080", "h.test:0", "h.test:080", "h.test:65535", "h.test:65536", "h.test:",
      "h.test:x", "9.test", "a.b.c.d.e.f"};
  const std::vector<std::string> pieces = {"/", "a", "Z", "9", ".", "..", "%2e", "%41", "%zz", "%", " ", "~", "!", "$",
                                           "&", "'", "(", ")", "*", "+", ",", ";", "=", ":", "@", "?", "#", "\xc3\xa9",
                                           "\\", "{", "}", "|", "^", "`", "\"", "<", ">", "\t", "[", "]", "//", "/./",
                                           "/../", "?q=1", "#f", "&x=%20"};
  // The fixed seed gives the same addresses on each run, so a failure can be repeated.
  std::mt19937 random(20261230);
  const auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  const HttpUrl base = *HttpUrl::parse("http://base.test/");
  for (int i = 0; i < 20000; ++i) {
    std::string address = pick(schemes) + pick(hosts);
    // 0 to 6 pieces follow the host.
    const int count = static_cast<int>(random() % 7);
    for (int k = 0; k < count; ++k) address += pick(pieces);
    // Every scheme in the list makes the address absolute, so base adds nothing to the result and
    // serves only to reach the parser.
    const std::optional<HttpUrl> split = HttpUrl::parse(address), parsed = base.resolve(address);
    // The two ways must also agree on what they refuse. Stopping here on a difference keeps the
    // lines below from reading an empty optional.
    ASSERT_EQ(split.has_value(), parsed.has_value()) << address;
    if (!split) continue;
    EXPECT_EQ(split->scheme, parsed->scheme) << address;
    EXPECT_EQ(split->host, parsed->host) << address;
    EXPECT_EQ(split->port, parsed->port) << address;
    EXPECT_EQ(split->path, parsed->path) << address;
    EXPECT_EQ(split->query, parsed->query) << address;
    // Stops at the first differing text, so that one cause does not repeat itself over the rest of
    // the 20000 addresses.
    ASSERT_EQ(split->text, parsed->text) << address;
  }
}

}  // namespace
