/*
 * Holds cookies in a vector ordered by first insertion and mirrors it to a JSON file. Changes to
 * single cookies follow one path: take `mutex_`, edit the vector, call `saveLocked` under the same
 * lock, release it, then call `notifyChanged`. Lookups copy matching cookies out under the lock,
 * so callers never hold references into the jar. Observers have a mutex of their own, which keeps
 * their calls independent of the jar's lock.
 */
#include "platform/net/HttpCookieStorage.h"

#include <unistd.h>

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpUrl.h"

namespace http_cookie_storage {

// Cookie texts are bytes: a field that is not UTF-8 is stored as "<key>Hex", so
// every byte survives a save and a load.
void putBytes(Json& j, const char* key, const std::string& bytes) {
  if (Strings::isValidUtf8(bytes)) {
    j[key] = bytes;
    return;
  }
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // Two lower-case digits per byte, high half first: the byte 0xE9 becomes "e9".
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  j[std::string(key) + "Hex"] = hex;
}

// Prefers the plain field and falls back to the "Hex" one. A missing field, a wrong type or a
// character outside 0-9 and a-f gives an empty string, which `fromJson` treats like an absent
// field.
std::string getBytes(const Json& j, const char* key) {
  if (auto it = j.find(key); it != j.end() && it->is_string()) return it->get<std::string>();
  auto it = j.find(std::string(key) + "Hex");
  if (it == j.end() || !it->is_string()) return {};
  const std::string& hex = it->get_ref<const std::string&>();
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return {};
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

Json toJson(const HttpCookie& c) {
  Json j = Json::object();
  putBytes(j, "name", c.name);
  putBytes(j, "value", c.value);
  putBytes(j, "domain", c.domain);
  putBytes(j, "path", c.path);
  j["expires"] = c.expiresDate;
  j["secure"] = c.secure;
  j["httpOnly"] = c.httpOnly;
  j["hostOnly"] = c.hostOnly;
  j["created"] = c.creationDate;
  return j;
}

// Tolerates damaged entries: a field of the wrong type takes its default, and only a missing name
// or domain rejects the cookie, since it could then be neither identified nor matched.
std::optional<HttpCookie> fromJson(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  auto number = [&](const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
  };
  auto flag = [&](const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
  };
  HttpCookie c;
  c.name = getBytes(j, "name");
  c.value = getBytes(j, "value");
  c.domain = getBytes(j, "domain");
  c.path = getBytes(j, "path");
  if (c.name.empty() || c.domain.empty()) return std::nullopt;
  if (c.path.empty()) c.path = "/";
  c.expiresDate = number("expires");
  c.secure = flag("secure", false);
  c.httpOnly = flag("httpOnly", false);
  // Defaults to the narrower scope, so an entry without this flag is not sent to subdomains.
  c.hostOnly = flag("hostOnly", true);
  c.creationDate = number("created");
  return c;
}

}  // namespace http_cookie_storage

HttpCookieStorage& HttpCookieStorage::sharedHTTPCookieStorage() {
  static HttpCookieStorage* shared = new HttpCookieStorage();  // lives until exit
  return *shared;
}

// Observers are told even when reading failed, because the old content is gone by then.
// `readStore` has released the lock before they run.
bool HttpCookieStorage::setStorePath(std::string path) {
  const bool read = readStore(std::move(path));
  notifyChanged();
  return read;
}

bool HttpCookieStorage::readStore(std::string path) {
  std::lock_guard lock(mutex_);
  // Path and content are replaced before the file is read, so each early return below leaves an
  // empty jar already bound to the new path.
  path_ = std::move(path);
  cookies_.clear();
  PrivateFile::removeStaleTemporaries(path_);
  if (::access(path_.c_str(), F_OK) != 0) return true;  // a missing file is an empty jar
  const std::optional<std::string> text = PrivateFile::read(path_);
  const std::optional<Json> list = text ? parseJsonLenient(*text) : std::nullopt;
  if (!list || !list->is_array()) return false;
  const double now = Clock::nowSeconds();
  // Expired entries are skipped in memory only; they leave the file at the next save.
  for (const auto& entry : *list)
    if (auto cookie = http_cookie_storage::fromJson(entry); cookie && !cookie->isExpired(now))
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
  {
    // Nothing stored, nothing to match: the address need not be read.
    std::lock_guard lock(mutex_);
    if (cookies_.empty()) return {};
  }
  // The lock must be released by this point, since the overload called below takes the same
  // non-recursive mutex.
  auto parsed = HttpUrl::parse(url);
  if (!parsed) return {};
  return cookiesForURL(*parsed);
}

std::vector<HttpCookie> HttpCookieStorage::cookiesForURL(const HttpUrl& url) const {
  const double now = Clock::nowSeconds();
  std::vector<HttpCookie> out;
  {
    std::lock_guard lock(mutex_);
    for (const auto& c : cookies_)
      if (!c.isExpired(now) && c.matches(url)) out.push_back(c);
  }
  // A stable sort keeps insertion order among paths of equal length: "/a/b" comes before "/a", and
  // two cookies on "/" stay as they were first set. It works on copies, so the lock is no longer
  // needed.
  std::stable_sort(out.begin(), out.end(), [](const HttpCookie& a, const HttpCookie& b) {
    return a.path.size() > b.path.size();
  });
  return out;
}

namespace {

std::string cookieHeaderOf(const std::vector<HttpCookie>& cookies) {
  std::string header;
  for (const auto& c : cookies) {
    if (!header.empty()) header += "; ";
    header += c.name + "=" + c.value;
  }
  return header;
}

}  // namespace

std::string HttpCookieStorage::cookieHeaderForURL(std::string_view url) const {
  return cookieHeaderOf(cookiesForURL(url));
}

std::string HttpCookieStorage::cookieHeaderForURL(const HttpUrl& url) const {
  return cookieHeaderOf(cookiesForURL(url));
}

std::optional<HttpCookie> HttpCookieStorage::cookieNamed(std::string_view name,
                                                         std::string_view url) const {
  // With a URL the longest matching path wins, because `cookiesForURL` sorts that way; without one
  // it is the cookie stored first.
  for (const auto& c : url.empty() ? cookies() : cookiesForURL(url))
    if (c.name == name) return c;
  return std::nullopt;
}

void HttpCookieStorage::setCookie(HttpCookie cookie) {
  if (cookie.name.empty() || cookie.domain.empty()) return;
  {
    std::lock_guard lock(mutex_);
    const double now = Clock::nowSeconds();
    insertLocked(std::move(cookie), now);
    saveLocked();
  }
  notifyChanged();
}

void HttpCookieStorage::setCookiesFromHeaders(const HttpHeaders& headers, std::string_view url) {
  auto fields = headers.values("Set-Cookie");
  if (fields.empty()) return;
  auto parsed = HttpUrl::parse(url);
  if (!parsed) return;
  {
    std::lock_guard lock(mutex_);
    const double now = Clock::nowSeconds();
    // All fields share one time, one save and one notification. They are applied in order, so a
    // later field with the same name, domain and path overrides an earlier one.
    for (const auto& field : fields)
      if (auto cookie = HttpCookie::parseSetCookie(field, *parsed, now)) insertLocked(*cookie, now);
    saveLocked();
  }
  notifyChanged();
}

void HttpCookieStorage::deleteCookie(const HttpCookie& cookie) {
  {
    std::lock_guard lock(mutex_);
    // Only name, domain and path are compared; the value and flags of the argument do not matter.
    std::erase_if(cookies_, [&](const HttpCookie& c) { return c.sameIdentity(cookie); });
    saveLocked();
  }
  notifyChanged();
}

void HttpCookieStorage::removeCookiesForHost(std::string_view host) {
  {
    std::lock_guard lock(mutex_);
    std::erase_if(cookies_, [&](const HttpCookie& c) {
      return c.hostOnly ? host == c.domain : HttpCookie::domainMatches(host, c.domain);
    });
    saveLocked();
  }
  notifyChanged();
}

void HttpCookieStorage::removeAllCookies() {
  {
    std::lock_guard lock(mutex_);
    cookies_.clear();
    saveLocked();
  }
  notifyChanged();
}

long HttpCookieStorage::addChangeObserver(ChangeObserver observer) {
  std::lock_guard lock(observersMutex_);
  // Tokens start at 1 and are not reused after a removal, so an old token cannot remove a newer
  // observer.
  observers_.emplace_back(++nextObserver_, std::make_shared<ChangeObserver>(std::move(observer)));
  return nextObserver_;
}

void HttpCookieStorage::removeChangeObserver(long token) {
  std::lock_guard lock(observersMutex_);
  std::erase_if(observers_, [&](const auto& entry) { return entry.first == token; });
}

// Copies the pointers under the lock and calls them after releasing it, so an observer may add or
// remove observers or use the jar without deadlock. The shared pointers keep each callback alive
// even if it is removed meanwhile; such an observer may still get this one call.
void HttpCookieStorage::notifyChanged() {
  std::vector<std::shared_ptr<ChangeObserver>> observers;
  {
    std::lock_guard lock(observersMutex_);
    for (const auto& entry : observers_) observers.push_back(entry.second);
  }
  for (const auto& observer : observers) (*observer)();
}

// The caller must hold `mutex_` and save afterwards. Replacing or deleting returns before the
// limits are checked, so only a new cookie can push out another.
void HttpCookieStorage::insertLocked(HttpCookie cookie, double now) {
  auto same = std::find_if(cookies_.begin(), cookies_.end(),
                           [&](const HttpCookie& c) { return c.sameIdentity(cookie); });
  if (cookie.isExpired(now)) {
    if (same != cookies_.end()) cookies_.erase(same);
    return;
  }
  // 0 means the caller gave no creation time.
  if (cookie.creationDate == 0) cookie.creationDate = now;
  if (same != cookies_.end()) {
    cookie.creationDate = same->creationDate;  // a replaced cookie keeps its place
    *same = std::move(cookie);
    return;
  }
  // Bounded jar: the oldest cookie of the domain, or of all, makes room.
  auto ofDomain = [&](const HttpCookie& c) { return c.domain == cookie.domain; };
  // Counts the exact domain, so "example.com" and "a.example.com" each have their own 50.
  // Insertion order makes the first hit the oldest.
  if (static_cast<size_t>(std::count_if(cookies_.begin(), cookies_.end(), ofDomain)) >=
      kMaxCookiesPerDomain)
    cookies_.erase(std::find_if(cookies_.begin(), cookies_.end(), ofDomain));
  // If the domain limit has just removed one of 3000 cookies, 2999 remain and no second one is
  // evicted.
  if (cookies_.size() >= kMaxCookies) cookies_.erase(cookies_.begin());
  cookies_.push_back(std::move(cookie));
}

// The caller must hold `mutex_`. Expired cookies are purged before the path check, so a jar
// without a file sheds them too; the whole list is rewritten each time.
void HttpCookieStorage::saveLocked() {
  const double now = Clock::nowSeconds();
  std::erase_if(cookies_, [&](const HttpCookie& c) { return c.isExpired(now); });
  if (path_.empty()) return;
  Json list = Json::array();
  for (const auto& c : cookies_) list.push_back(http_cookie_storage::toJson(c));
  PrivateFile::writeAtomically(path_, jsonCompact(list));
}
