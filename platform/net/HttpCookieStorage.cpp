#include "platform/net/HttpCookieStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpUrl.h"

namespace {

Json toJson(const HttpCookie& c) {
  return Json{{"name", c.name},         {"value", c.value},         {"domain", c.domain},
              {"path", c.path},         {"expires", c.expiresDate}, {"secure", c.secure},
              {"httpOnly", c.httpOnly}, {"hostOnly", c.hostOnly},   {"created", c.creationDate}};
}

std::optional<HttpCookie> fromJson(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  auto text = [&](const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  auto number = [&](const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
  };
  auto flag = [&](const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
  };
  HttpCookie c;
  c.name = text("name");
  c.value = text("value");
  c.domain = text("domain");
  c.path = text("path");
  if (c.name.empty() || c.domain.empty()) return std::nullopt;
  if (c.path.empty()) c.path = "/";
  c.expiresDate = number("expires");
  c.secure = flag("secure", false);
  c.httpOnly = flag("httpOnly", false);
  c.hostOnly = flag("hostOnly", true);
  c.creationDate = number("created");
  return c;
}

bool writeFileAtomically(const std::string& path, const std::string& content) {
  std::string temporary = path + ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::fchmod(fd, 0600);
  const char* data = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n <= 0) {
      ::close(fd);
      ::unlink(temporary.c_str());
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  bool ok = ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

HttpCookieStorage& HttpCookieStorage::sharedHTTPCookieStorage() {
  static HttpCookieStorage* shared = new HttpCookieStorage();  // lives until exit
  return *shared;
}

bool HttpCookieStorage::setStorePath(std::string path) {
  std::lock_guard lock(mutex_);
  path_ = std::move(path);
  cookies_.clear();
  std::ifstream in(path_, std::ios::binary);
  if (!in) return ::access(path_.c_str(), F_OK) != 0;  // a missing file is an empty jar
  std::stringstream text;
  text << in.rdbuf();
  Json list = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!list.is_array()) return false;
  const double now = Clock::nowSeconds();
  for (const auto& entry : list)
    if (auto cookie = fromJson(entry); cookie && !cookie->isExpired(now))
      cookies_.push_back(*cookie);
  return true;
}

std::vector<HttpCookie> HttpCookieStorage::cookies() const {
  const double now = Clock::nowSeconds();
  std::vector<HttpCookie> out;
  std::lock_guard lock(mutex_);
  for (const auto& c : cookies_)
    if (!c.isExpired(now)) out.push_back(c);
  return out;
}

std::vector<HttpCookie> HttpCookieStorage::cookiesForURL(std::string_view url) const {
  auto parsed = HttpUrl::parse(url);
  if (!parsed) return {};
  const double now = Clock::nowSeconds();
  std::vector<HttpCookie> out;
  {
    std::lock_guard lock(mutex_);
    for (const auto& c : cookies_)
      if (!c.isExpired(now) && c.matches(*parsed)) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const HttpCookie& a, const HttpCookie& b) {
    return a.path.size() > b.path.size();
  });
  return out;
}

std::string HttpCookieStorage::cookieHeaderForURL(std::string_view url) const {
  std::string header;
  for (const auto& c : cookiesForURL(url)) {
    if (!header.empty()) header += "; ";
    header += c.name + "=" + c.value;
  }
  return header;
}

std::optional<HttpCookie> HttpCookieStorage::cookieNamed(std::string_view name,
                                                         std::string_view url) const {
  for (const auto& c : url.empty() ? cookies() : cookiesForURL(url))
    if (c.name == name) return c;
  return std::nullopt;
}

void HttpCookieStorage::setCookie(HttpCookie cookie) {
  if (cookie.name.empty() || cookie.domain.empty()) return;
  std::lock_guard lock(mutex_);
  const double now = Clock::nowSeconds();
  insertLocked(std::move(cookie), now);
  saveLocked();
}

void HttpCookieStorage::setCookiesFromHeaders(const HttpHeaders& headers, std::string_view url) {
  auto parsed = HttpUrl::parse(url);
  if (!parsed) return;
  auto fields = headers.values("Set-Cookie");
  if (fields.empty()) return;
  std::lock_guard lock(mutex_);
  const double now = Clock::nowSeconds();
  for (const auto& field : fields)
    if (auto cookie = HttpCookie::parseSetCookie(field, *parsed, now)) insertLocked(*cookie, now);
  saveLocked();
}

void HttpCookieStorage::deleteCookie(const HttpCookie& cookie) {
  std::lock_guard lock(mutex_);
  std::erase_if(cookies_, [&](const HttpCookie& c) { return c.sameIdentity(cookie); });
  saveLocked();
}

void HttpCookieStorage::removeCookiesForHost(std::string_view host) {
  std::lock_guard lock(mutex_);
  std::erase_if(cookies_, [&](const HttpCookie& c) {
    return c.hostOnly ? host == c.domain : HttpCookie::domainMatches(host, c.domain);
  });
  saveLocked();
}

void HttpCookieStorage::removeAllCookies() {
  std::lock_guard lock(mutex_);
  cookies_.clear();
  saveLocked();
}

void HttpCookieStorage::insertLocked(HttpCookie cookie, double now) {
  auto same = std::find_if(cookies_.begin(), cookies_.end(),
                           [&](const HttpCookie& c) { return c.sameIdentity(cookie); });
  if (cookie.isExpired(now)) {
    if (same != cookies_.end()) cookies_.erase(same);
    return;
  }
  if (cookie.creationDate == 0) cookie.creationDate = now;
  if (same != cookies_.end()) {
    cookie.creationDate = same->creationDate;  // a replaced cookie keeps its place
    *same = std::move(cookie);
    return;
  }
  // Bounded jar: the oldest cookie of the domain, or of all, makes room.
  auto ofDomain = [&](const HttpCookie& c) { return c.domain == cookie.domain; };
  if (static_cast<size_t>(std::count_if(cookies_.begin(), cookies_.end(), ofDomain)) >=
      kMaxCookiesPerDomain)
    cookies_.erase(std::find_if(cookies_.begin(), cookies_.end(), ofDomain));
  if (cookies_.size() >= kMaxCookies) cookies_.erase(cookies_.begin());
  cookies_.push_back(std::move(cookie));
}

void HttpCookieStorage::saveLocked() {
  const double now = Clock::nowSeconds();
  std::erase_if(cookies_, [&](const HttpCookie& c) { return c.isExpired(now); });
  if (path_.empty()) return;
  Json list = Json::array();
  for (const auto& c : cookies_) list.push_back(toJson(c));
  writeFileAtomically(path_, list.dump());
}
