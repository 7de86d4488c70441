#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpCookie.h"

class HttpHeaders;

// The process-wide cookie jar. Every request of the HTTP client sends the
// cookies that match its address and stores the ones its answers set (unless
// the request switches cookies off). Once a file is given, the jar is read from
// it and every change is written back (mode 0600), so cookies, session cookies
// included, survive a restart of the client. Expiry follows Clock. Safe to use
// from any thread.
class HttpCookieStorage {
 public:
  static constexpr size_t kMaxCookiesPerDomain = 50;
  static constexpr size_t kMaxCookies = 3000;

  static HttpCookieStorage& sharedHTTPCookieStorage();

  HttpCookieStorage() = default;
  HttpCookieStorage(const HttpCookieStorage&) = delete;
  HttpCookieStorage& operator=(const HttpCookieStorage&) = delete;

  // Replaces the jar's content with the file's (empty when it does not exist
  // yet) and keeps the file current from now on. False when the file exists
  // but cannot be read; the jar is then empty and still writes to the path.
  bool setStorePath(std::string path);
  const std::string& storePath() const { return path_; }

  // Every unexpired cookie, in the order they were first set.
  std::vector<HttpCookie> cookies() const;
  // The cookies for a request to `url`: longer paths first.
  std::vector<HttpCookie> cookiesForURL(std::string_view url) const;
  std::vector<HttpCookie> cookiesForURL(const HttpUrl& url) const;
  // "a=1; b=2" for `url`, or "" when none matches. A client that has read the
  // address already passes it read: reading it again costs more than the match.
  std::string cookieHeaderForURL(std::string_view url) const;
  std::string cookieHeaderForURL(const HttpUrl& url) const;
  // The first unexpired cookie called `name` (that matches `url`, when given).
  std::optional<HttpCookie> cookieNamed(std::string_view name, std::string_view url = {}) const;

  // Stores `cookie`, replacing the one with the same name, domain and path;
  // an expired cookie removes that one instead.
  void setCookie(HttpCookie cookie);
  // Stores every Set-Cookie field of an answer from `url`.
  void setCookiesFromHeaders(const HttpHeaders& headers, std::string_view url);
  void deleteCookie(const HttpCookie& cookie);
  // Removes the cookies that would be sent to `host`.
  void removeCookiesForHost(std::string_view host);
  void removeAllCookies();

  // Told after every change of the jar (a new file included), on the thread that
  // made it, outside the jar's lock. The token removes it again.
  using ChangeObserver = std::function<void()>;
  long addChangeObserver(ChangeObserver observer);
  void removeChangeObserver(long token);

 private:
  bool readStore(std::string path);
  void notifyChanged();
  void insertLocked(HttpCookie cookie, double now);
  // Drops expired cookies and writes the jar to its file, when it has one.
  void saveLocked();

  mutable std::mutex mutex_;
  std::vector<HttpCookie> cookies_;
  std::string path_;
  std::mutex observersMutex_;
  std::vector<std::pair<long, std::shared_ptr<ChangeObserver>>> observers_;
  long nextObserver_ = 0;
};
