/*
 * Keeps the client's cookie jar and the engine's cookies in step, in both directions. A jar change
 * sets a flag and posts at most one pending task to the main loop, which sends the whole jar as a
 * list. Changes reported by the engine are written into the jar with the observer muted, so they
 * don't echo back.
 */
#include "platform/ui/webengine/PageHostCookies.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookie.h"
#include "platform/net/HttpCookieStorage.h"

namespace page_host_cookies_detail {

// Set while the engine's own changes go into the client's jar: they need not go back.
thread_local bool gApplyingEngineChanges = false;

}  // namespace page_host_cookies_detail

// Shared so that the observer and posted tasks, which hold only weak references, can outlive the
// owner. `changed` starts true, which makes the constructor's call send a first list.
struct PageHostCookies::State {
  std::atomic<bool> changed{true};
  std::atomic<bool> posted{false};
  PageHostCookies* owner = nullptr;  // main thread only; null once the owner is gone
};

PageHostCookies::PageHostCookies(Send send) : send_(std::move(send)), state_(std::make_shared<State>()) {
  state_->owner = this;
  std::weak_ptr<State> weak = state_;
  observer_ = HttpCookieStorage::sharedHTTPCookieStorage().addChangeObserver([weak] {
    if (page_host_cookies_detail::gApplyingEngineChanges) return;
    auto state = weak.lock();
    if (!state) return;
    state->changed = true;
    // A burst of changes leads to one task: whoever finds `posted` already set relies on the task
    // still queued.
    if (state->posted.exchange(true)) return;
    RunLoop::main().post([weak] {
      auto held = weak.lock();
      if (!held) return;
      // Cleared before sending, so a change that comes in during the send posts a new task.
      held->posted = false;
      if (held->owner) held->owner->sendIfChanged();
    });
  });
  sendIfChanged();
}

PageHostCookies::~PageHostCookies() {
  HttpCookieStorage::sharedHTTPCookieStorage().removeChangeObserver(observer_);
  state_->owner = nullptr;
}

// Turns the expiry time into whole seconds left: 10.6 becomes 11, a past date 0, and -1 marks a
// session cookie.
Json PageHostCookies::toEngine(const HttpCookie& cookie, double now) {
  const long maxAge =
      cookie.isSessionOnly() ? -1 : std::max(0L, static_cast<long>(std::lround(cookie.expiresDate - now)));
  return {{"name", cookie.name},
          {"value", cookie.value},
          {"domain", cookie.hostOnly ? cookie.domain : "." + cookie.domain},
          {"path", cookie.path},
          {"maxAge", maxAge},
          {"secure", cookie.secure},
          {"httpOnly", cookie.httpOnly}};
}

// The inverse of toEngine: a leading dot means the cookie also covers subdomains and is stripped,
// so ".Example.com" gives "example.com" with hostOnly false. Returns false without a name or
// domain, though `out` may already be overwritten.
bool PageHostCookies::fromEngine(const Json& cookie, double now, HttpCookie& out) {
  if (!cookie.is_object()) return false;
  out = HttpCookie{};
  out.name = cookie.value("name", "");
  out.value = cookie.value("value", "");
  std::string domain = cookie.value("domain", "");
  out.hostOnly = domain.empty() || domain.front() != '.';
  if (!out.hostOnly) domain.erase(0, 1);
  std::transform(domain.begin(), domain.end(), domain.begin(), [](unsigned char c) { return std::tolower(c); });
  out.domain = domain;
  out.path = cookie.value("path", "/");
  if (out.path.empty()) out.path = "/";
  const long maxAge = cookie.value("maxAge", -1L);
  // A cookie about to expire still expires: at least a second is left.
  out.expiresDate = maxAge < 0 ? 0 : now + std::max(1L, maxAge);
  out.secure = cookie.value("secure", false);
  out.httpOnly = cookie.value("httpOnly", false);
  return !out.name.empty() && !out.domain.empty();
}

void PageHostCookies::sendIfChanged() {
  // The flag is taken before the jar is read; a change made during the read sets it again and
  // isn't lost.
  if (!state_->changed.exchange(false)) return;
  const double now = Clock::nowSeconds();
  Json list = Json::array();
  for (const HttpCookie& cookie : HttpCookieStorage::sharedHTTPCookieStorage().cookies())
    list.push_back(toEngine(cookie, now));
  send_({{"op", "cookies"}, {"cookies", std::move(list)}});
}

void PageHostCookies::engineChanged(const Json& header) {
  HttpCookieStorage& jar = HttpCookieStorage::sharedHTTPCookieStorage();
  const double now = Clock::nowSeconds();
  // The flag is per thread, so observer calls on other threads still count as client changes.
  page_host_cookies_detail::gApplyingEngineChanges = true;
  // Deletions go first, so a cookie in both lists ends up set.
  for (const Json& cookie : header.value("deleted", Json::array())) {
    HttpCookie gone;
    if (fromEngine(cookie, now, gone)) jar.deleteCookie(gone);
  }
  for (const Json& cookie : header.value("set", Json::array())) {
    HttpCookie set;
    if (fromEngine(cookie, now, set)) jar.setCookie(std::move(set));
  }
  page_host_cookies_detail::gApplyingEngineChanges = false;
}
