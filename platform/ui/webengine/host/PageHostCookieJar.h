#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Json.h"

typedef struct _WebKitCookieManager WebKitCookieManager;

// The engine's side of the one cookie jar: the engine keeps a copy of the client's
// jar, and what the engine's own loads and the pages' scripts change in it goes
// back to the client. The client sends its whole jar whenever it changes; the
// copy is replaced by it. A change of the engine's is told as the cookies set and
// the cookies deleted since the jar the host knows the client to have.
//
// A cookie travels as {"name", "value", "domain" (a leading dot for a domain
// cookie), "path", "maxAge" (seconds left, -1 for a session cookie), "secure",
// "httpOnly"}. Cookie values are secrets: they are never logged.
class PageHostCookieJar {
 public:
  using Tell = std::function<void(Json)>;

  explicit PageHostCookieJar(Tell tell);
  ~PageHostCookieJar();
  PageHostCookieJar(const PageHostCookieJar&) = delete;
  PageHostCookieJar& operator=(const PageHostCookieJar&) = delete;

  // The client's whole jar: the engine's copy becomes it, but for what the
  // engine changed that the client has not heard of yet, which stays and is told
  // (awaited, so that the loads after it carry it).
  void replace(const Json& cookies);

  // The engine's jar changed (its "changed" signal).
  void engineChanged();
  // The engine's whole jar, read after a change (`generation` as it was then).
  void engineRead(const Json& cookies, long generation);

 private:
  struct Known {
    Json cookie;
    double expires = 0;  // seconds since 1970 here; 0 for a session cookie
  };
  static std::string keyOf(const Json& cookie);
  static std::map<std::string, Known> known(const Json& cookies);
  void read();
  // What `engine` changed against the jar the client has.
  void changesSince(const std::map<std::string, Known>& engine, Json& set, Json& deleted) const;
  static void await(const std::shared_ptr<bool>& done);

  Tell tell_;
  WebKitCookieManager* manager_ = nullptr;
  std::map<std::string, Known> client_;  // the jar the client has, as far as the host knows
  long generation_ = 0;  // counts the client's replacements
  bool replacing_ = false;
  bool reading_ = false;
  bool readAgain_ = false;
};
