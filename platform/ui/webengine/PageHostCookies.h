#pragma once

#include <functional>
#include <memory>

#include "platform/core/Json.h"

struct HttpCookie;

// The client's side of the one cookie jar that the HTTP client and the web engine
// share (the page host's side is host/PageHostCookieJar): the client's jar
// (HttpCookieStorage's shared one) goes to the engine whole whenever it changed,
// before the next document is handed over; what the engine's loads and the pages'
// scripts change in the engine's copy comes back into it. A logout's emptied jar
// empties the engine's. Cookie values are secrets: never logged.
class PageHostCookies {
 public:
  using Send = std::function<void(Json header)>;

  // `send` gets the message for the page host (main thread). The jar is sent at once.
  explicit PageHostCookies(Send send);
  ~PageHostCookies();
  PageHostCookies(const PageHostCookies&) = delete;
  PageHostCookies& operator=(const PageHostCookies&) = delete;

  // Sends the client's jar when it changed since it was sent last (main thread).
  void sendIfChanged();
  // The engine's changes ({"set": [...], "deleted": [...]}) into the client's jar.
  void engineChanged(const Json& header);

  // A cookie as it travels between the two (see host/PageHostCookieJar.h).
  static Json toEngine(const HttpCookie& cookie, double now);
  static bool fromEngine(const Json& cookie, double now, HttpCookie& out);

 private:
  struct State;
  Send send_;
  std::shared_ptr<State> state_;
  long observer_ = 0;
};
