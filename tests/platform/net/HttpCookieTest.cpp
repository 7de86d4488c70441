/*
 * Drives cookies from the Set-Cookie text of an answer to the Cookie field of a later request. The
 * first tests call the parser and `matches` directly with a fixed time; the table test and those
 * on the fixture go through HttpCookieStorage, some with HttpClient and a FakeService at the other
 * end. The store tests read results back through the jar, through the request the service
 * received, or through a second jar opened on the same file. Such a second jar shares nothing with
 * the first but the path, so whatever it holds must have been written to disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookie.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/HttpUrl.h"
#include "tests/support/FakeService.h"

namespace {

// Lies exactly one hour before the Expires date used below, so that date and Max-Age=3600 must
// both give kNow + 3600.
constexpr double kNow = 1767225600.0;

// Parses one field as if `url` had answered it at kNow. The URL result is dereferenced unchecked,
// so `url` must be parseable. The default has a folder, /app, which is what a cookie without Path
// must inherit.
std::optional<HttpCookie> parse(const char* header,
                                const char* url = "http://www.school.test/app/login.do") {
  return HttpCookie::parseSetCookie(header, *HttpUrl::parse(url), kNow);
}

TEST(HttpCookieParseTest, AttributesAndDefaults) {
  auto c = parse("sid=abc123; Path=/; Domain=.school.test; Max-Age=3600; Secure; HttpOnly");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->name, "sid");
  EXPECT_EQ(c->value, "abc123");
  EXPECT_EQ(c->domain, "school.test");
  EXPECT_FALSE(c->hostOnly);
  EXPECT_EQ(c->path, "/");
  EXPECT_DOUBLE_EQ(c->expiresDate, kNow + 3600);
  EXPECT_TRUE(c->secure);
  EXPECT_TRUE(c->httpOnly);

  auto plain = parse("lang=zh");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->domain, "www.school.test");
  EXPECT_TRUE(plain->hostOnly);
  EXPECT_EQ(plain->path, "/app");  // the request's folder
  EXPECT_TRUE(plain->isSessionOnly());

  auto dated = parse("d=1; Expires=Thu, 01 Jan 2026 01:00:00 GMT");
  ASSERT_TRUE(dated);
  EXPECT_DOUBLE_EQ(dated->expiresDate, kNow + 3600);
  auto both = parse("d=1; Expires=Thu, 01 Jan 2026 01:00:00 GMT; Max-Age=60");
  EXPECT_DOUBLE_EQ(both->expiresDate, kNow + 60);  // Max-Age wins
  // A cookie with Max-Age=0 is still returned by the parser; it is isExpired, asked about the very
  // moment of arrival, that reports it as over.
  EXPECT_TRUE(parse("gone=1; Max-Age=0")->isExpired(kNow));
}

TEST(HttpCookieParseTest, RefusesMalformedAndForeignCookies) {
  EXPECT_FALSE(parse("novalue"));
  EXPECT_FALSE(parse("=nameless"));
  EXPECT_FALSE(parse("a=1; Domain=other.test"));
  EXPECT_FALSE(parse("a=1; Domain=ool.test"));  // not on a dot boundary
  // With "big=" in front the field is 5004 characters long, and it is its size alone that gets it
  // refused. The temporary string lives until the whole expression ends, so c_str() stays valid
  // during the call.
  EXPECT_FALSE(parse(("big=" + std::string(5000, 'x')).c_str()));
  EXPECT_FALSE(parse("a=1; Domain=0.0.1", "http://127.0.0.1/"));
  auto ip = parse("a=1; Domain=127.0.0.1", "http://127.0.0.1/");
  ASSERT_TRUE(ip);
  EXPECT_TRUE(ip->hostOnly);
}

// Cases in the form of the public cookie-parser suites: the Set-Cookie fields an
// answer from `from` carried, and the Cookie field a later request to `to` sends.
TEST(HttpCookieParseTest, ParserCases) {
  // Rows name `from` and `to` only where they differ from the defaults, and an empty `cookieSent`
  // means that no cookie goes out. Of repeated attributes the last one counts: domain
  // home.example.com then home.example.org is accepted, the reverse is refused. An empty last
  // path, or one without a leading slash such as "cat", falls back to the default folder, which is
  // "/" here, so the cookie is sent; a last path of /dog does not cover the result page.
  const struct {
    std::vector<const char*> setCookies;
    const char* cookieSent;
    const char* from = "http://home.example.org:8888/cookie-parser?case";
    const char* to = "http://home.example.org:8888/cookie-parser-result?case";
  } cases[] = {
      {{"foo=bar; domain=..home.example.org"}, ""},
      {{"foo=bar; domain=.org"}, ""},
      {{"foo=bar; domain=org"}, ""},
      {{"foo=bar; domain=co.uk"}, "", "http://www.example.co.uk/", "http://www.example.co.uk/"},
      {{"foo=bar; domain=.example.co.uk"}, "foo=bar", "http://www.example.co.uk/",
       "http://shop.example.co.uk/"},
      {{"foo=bar; domain=.home.example.org"}, "foo=bar"},
      {{"foo=bar; domain=home.example.com; domain=home.example.org"}, "foo=bar"},
      {{"foo=bar; domain=home.example.org; domain=home.example.com"}, ""},
      {{"foo=bar; domain=home.example.org; domain="}, "foo=bar"},
      {{"foo=bar; path=/dog; path="}, "foo=bar"},
      {{"foo=bar; path=; path=/dog"}, ""},
      {{"foo=bar; path=/dog; path=cat"}, "foo=bar"},
      // A host that is itself a public suffix keeps a cookie for itself alone.
      {{"foo=bar; domain=github.io"}, "foo=bar", "http://github.io/", "http://github.io/"},
      {{"foo=bar; domain=github.io"}, "", "http://github.io/", "http://user.github.io/"},
  };
  for (const auto& c : cases) {
    // Each row gets its own jar, since nearly all of them use foo=bar and a cookie left from one
    // row would satisfy or spoil the next.
    HttpCookieStorage jar;
    HttpHeaders headers;
    for (const char* field : c.setCookies) headers.add("Set-Cookie", field);
    jar.setCookiesFromHeaders(headers, c.from);
    EXPECT_EQ(jar.cookieHeaderForURL(c.to), c.cookieSent) << c.setCookies.back() << " from " << c.from;
  }
}

TEST(HttpCookieParseTest, MatchingByHostPathAndScheme) {
  auto domainCookie = *parse("a=1; Domain=school.test; Path=/app");
  auto hostCookie = *parse("b=2; Path=/");
  auto secureCookie = *parse("c=3; Path=/; Secure");
  struct Case {
    const char* url;
    bool a, b, c;
  };
  // Both prefix rules stop at a separator: /app covers /app and /app/x but not /apple, and
  // school.test covers m.school.test but not evilschool.test.
  for (Case k : {Case{"http://www.school.test/app/x", true, true, false},
                 Case{"https://www.school.test/app", true, true, true},
                 Case{"http://m.school.test/app/x", true, false, false},
                 Case{"http://school.test/apple", false, false, false},
                 Case{"http://www.school.test/other", false, true, false},
                 Case{"http://evilschool.test/app", false, false, false}}) {
    auto url = *HttpUrl::parse(k.url);
    EXPECT_EQ(domainCookie.matches(url), k.a) << k.url;
    EXPECT_EQ(hostCookie.matches(url), k.b) << k.url;
    EXPECT_EQ(secureCookie.matches(url), k.c) << k.url;
  }
}

// Gives each store test a file path and a local service, and undoes the two things that would leak
// into the next test: the virtual clock and the saved file.
class CookieStoreTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Clock::useReal();
    std::remove(path.c_str());
  }

  // The process id keeps test processes running side by side apart. Within one process the path
  // repeats from test to test, which is why TearDown has to delete the file.
  std::string path = ::testing::TempDir() + "cookies-" + std::to_string(::getpid()) + ".json";
  FakeService service;
};

TEST_F(CookieStoreTest, CookieFromOneAnswerGoesWithTheNextRequest) {
  FakeService::Answer login;
  login.body = "welcome";
  login.headers = {{"Set-Cookie", "JSESSIONID=s1; Path=/"}, {"Set-Cookie", "uid=42; Path=/api"}};
  service.on("/login", login);
  service.onText("/api/me", "me");
  service.onText("/home", "home");

  HttpCookieStorage cookies;
  HttpClient client(cookies);
  client.send(HttpRequest(service.url("/login")));
  client.send(HttpRequest(service.url("/api/me")));
  client.send(HttpRequest(service.url("/home")));
  // The longer path goes first: uid with /api precedes JSESSIONID with /, although it arrived
  // second. For /home only the cookie with path / matches.
  EXPECT_EQ(service.lastRequest("/api/me").header("Cookie"), "uid=42; JSESSIONID=s1");
  EXPECT_EQ(service.lastRequest("/home").header("Cookie"), "JSESSIONID=s1");
  ASSERT_TRUE(cookies.cookieNamed("JSESSIONID"));
  EXPECT_EQ(cookies.cookieNamed("JSESSIONID")->value, "s1");
}

TEST_F(CookieStoreTest, RequestWithCookiesOffNeitherSendsNorStores) {
  FakeService::Answer answer;
  answer.headers = {{"Set-Cookie", "guest=1"}};
  service.on("/guest", answer);
  HttpCookieStorage cookies;
  // The jar is filled beforehand so that a missing Cookie field cannot be explained by an empty
  // jar.
  HttpCookie stored;
  stored.name = "JSESSIONID";
  stored.value = "s1";
  stored.domain = "127.0.0.1";
  cookies.setCookie(stored);
  HttpClient client(cookies);

  HttpRequest request(service.url("/guest"));
  request.setShouldHandleCookies(false);
  client.send(request);
  EXPECT_FALSE(service.lastRequest("/guest").hasHeader("Cookie"));
  EXPECT_FALSE(cookies.cookieNamed("guest"));
}

TEST_F(CookieStoreTest, CookiesSurviveARestartOfTheStoreInAPrivateFile) {
  FakeService::Answer login;
  // One cookie has no lifetime and the other lasts a day. Both must return after the restart, so
  // cookies that are session-only are written to the file as well.
  login.headers = {{"Set-Cookie", "JSESSIONID=s1; Path=/"},
                   {"Set-Cookie", "remember=yes; Max-Age=86400"}};
  service.on("/login", login);
  service.onText("/apis/login/userLogin.do", "user");
  {
    // The inner scope destroys the first jar before the file is examined, leaving the disk as the
    // only link to `restarted`.
    HttpCookieStorage cookies;
    EXPECT_TRUE(cookies.setStorePath(path));
    HttpClient(cookies).send(HttpRequest(service.url("/login")));
  }
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits; 0600 means the owner may read and write and nobody else has
  // access.
  EXPECT_EQ(info.st_mode & 0777, 0600);

  HttpCookieStorage restarted;
  ASSERT_TRUE(restarted.setStorePath(path));
  HttpClient(restarted).send(HttpRequest(service.url("/apis/login/userLogin.do")));
  // `remember` was set without a Path by /login, so its folder is "/" and it reaches this deeper
  // address too.
  auto seen = service.lastRequest("/apis/login/userLogin.do");
  EXPECT_EQ(seen.cookie("JSESSIONID"), "s1");
  EXPECT_EQ(seen.cookie("remember"), "yes");
}

TEST_F(CookieStoreTest, ExpiryFollowsTheClock) {
  // The clock has to be switched before the cookies arrive, because Max-Age is counted from the
  // time of arrival.
  Clock::useVirtual(kNow);
  HttpCookieStorage cookies;
  cookies.setStorePath(path);
  cookies.setCookiesFromHeaders(
      [] {
        HttpHeaders h;
        h.add("Set-Cookie", "short=1; Max-Age=60");
        h.add("Set-Cookie", "long=1; Max-Age=3600");
        return h;
      }(),
      "http://127.0.0.1/");
  EXPECT_EQ(cookies.cookies().size(), 2u);
  // Now kNow + 61: past the 60 seconds of `short`, well inside the 3600 of `long`.
  RunLoop::main().runFor(61);
  EXPECT_FALSE(cookies.cookieNamed("short"));
  EXPECT_TRUE(cookies.cookieNamed("long"));

  HttpCookieStorage reloaded;
  reloaded.setStorePath(path);
  EXPECT_FALSE(reloaded.cookieNamed("short"));
  // Now kNow + 3661, beyond the end of `long` at kNow + 3600. The jar already loaded must drop it
  // without another load.
  RunLoop::main().runFor(3600);
  EXPECT_TRUE(reloaded.cookies().empty());
}

TEST_F(CookieStoreTest, SetReplaceDeleteAndClear) {
  HttpCookieStorage cookies;
  cookies.setStorePath(path);
  HttpCookie login;
  login.name = "JSESSIONID";
  login.value = "old";
  login.domain = "sso.school.test";
  cookies.setCookie(login);
  login.value = "new";
  // Same name, domain and path as before, so this replaces the entry; together with `theme` that
  // makes two cookies, not three.
  cookies.setCookie(login);
  HttpCookie other = login;
  other.name = "theme";
  other.domain = "cdn.test";
  cookies.setCookie(other);

  ASSERT_EQ(cookies.cookies().size(), 2u);
  // With a URL, the lookup considers only cookies that belong to that address, hence the miss for
  // cdn.test below.
  EXPECT_EQ(cookies.cookieNamed("JSESSIONID", "http://sso.school.test/a")->value, "new");
  EXPECT_FALSE(cookies.cookieNamed("JSESSIONID", "http://cdn.test/"));

  cookies.removeCookiesForHost("sso.school.test");
  EXPECT_FALSE(cookies.cookieNamed("JSESSIONID"));
  EXPECT_TRUE(cookies.cookieNamed("theme"));
  cookies.setCookie(login);
  cookies.deleteCookie(login);
  EXPECT_FALSE(cookies.cookieNamed("JSESSIONID"));
  // `theme` is still in the jar here, so the empty reload shows that the emptying reached the file
  // and not just memory.
  cookies.removeAllCookies();

  HttpCookieStorage reloaded;
  reloaded.setStorePath(path);
  EXPECT_TRUE(reloaded.cookies().empty());
}

TEST_F(CookieStoreTest, CookiesThatAreNotUtf8SurviveASaveAndALoad) {
  // The store file is JSON, whose strings are Unicode text, while cookie bytes can be anything.
  // \xF7 and \xFF are not valid UTF-8, and \xC3 must not be followed by \x28. The last two rows
  // guard the other side: proper UTF-8 returns unchanged, and a cookie that happens to be called
  // nameHex keeps its name and its value "ab" as plain text.
  const struct {
    const char* field;
    std::string name, value;
  } cases[] = {
      {"\xF7=1", "\xF7", "1"},
      {"sid=\xC3\x28\xFFx", "sid", "\xC3\x28\xFFx"},
      {"名=值", "名", "值"},
      {"nameHex=ab", "nameHex", "ab"},
  };
  {
    HttpCookieStorage cookies;
    ASSERT_TRUE(cookies.setStorePath(path));
    HttpHeaders headers;
    for (const auto& c : cases) headers.add("Set-Cookie", c.field);
    // Covers the path, which must survive byte for byte just as name and value do.
    headers.add("Set-Cookie", "p=1; Path=/\xE9t\xE9");
    cookies.setCookiesFromHeaders(headers, "http://127.0.0.1/");
    ASSERT_EQ(cookies.cookies().size(), std::size(cases) + 1);
  }
  HttpCookieStorage reloaded;
  ASSERT_TRUE(reloaded.setStorePath(path));
  for (const auto& c : cases) {
    auto cookie = reloaded.cookieNamed(c.name);
    ASSERT_TRUE(cookie) << c.field;
    EXPECT_EQ(cookie->value, c.value) << c.field;
  }
  ASSERT_TRUE(reloaded.cookieNamed("p"));
  EXPECT_EQ(reloaded.cookieNamed("p")->path, "/\xE9t\xE9");
}

TEST_F(CookieStoreTest, UnreadableFileGivesAnEmptyJar) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  std::fputs("not json", f);
  std::fclose(f);
  HttpCookieStorage cookies;
  // Failure to read is reported by the return value, and the jar stays usable and empty.
  EXPECT_FALSE(cookies.setStorePath(path));
  EXPECT_TRUE(cookies.cookies().empty());
}

TEST_F(CookieStoreTest, ADomainKeepsABoundedNumberOfCookies) {
  HttpCookieStorage cookies;
  for (size_t i = 0; i < HttpCookieStorage::kMaxCookiesPerDomain + 5; ++i) {
    HttpCookie c;
    c.name = "c" + std::to_string(i);
    c.value = "v";
    c.domain = "flood.test";
    cookies.setCookie(c);
  }
  // Five cookies too many were set, and the oldest make room: c0 is gone while the newest stay.
  EXPECT_EQ(cookies.cookies().size(), HttpCookieStorage::kMaxCookiesPerDomain);
  EXPECT_FALSE(cookies.cookieNamed("c0"));
  // With a limit of 50 the loop ends at c54. A lower limit would never create that name, so this
  // literal depends on kMaxCookiesPerDomain.
  EXPECT_TRUE(cookies.cookieNamed("c54"));
}

// Whoever mirrors the jar hears of every change: an answer's cookies, a set, a
// delete, a host's removal, a new file and a logout's emptying; not once removed.
TEST_F(CookieStoreTest, ObserversHearEveryChangeUntilRemoved) {
  FakeService::Answer login;
  login.body = "welcome";
  login.headers = {{"Set-Cookie", "JSESSIONID=s1; Path=/"}};
  service.on("/login", login);
  HttpCookieStorage cookies;
  int heard = 0;
  const long token = cookies.addChangeObserver([&] { ++heard; });
  HttpClient client(cookies);
  client.send(HttpRequest(service.url("/login")));
  // The observer has run by the time send returns, so the count can be read without turning a run
  // loop.
  EXPECT_EQ(heard, 1);
  HttpCookie c;
  c.name = "n";
  c.value = "v";
  c.domain = "site.test";
  cookies.setCookie(c);
  cookies.deleteCookie(c);
  // The cookie was deleted one line earlier, yet this call still counts as a change.
  cookies.removeCookiesForHost("site.test");
  EXPECT_TRUE(cookies.setStorePath(path));
  cookies.removeAllCookies();
  // One for the answer and one for each of the five calls since.
  EXPECT_EQ(heard, 6);
  cookies.removeChangeObserver(token);
  cookies.setCookie(c);
  EXPECT_EQ(heard, 6);
}

}  // namespace
