#include "platform/ui/webengine/host/PageHostCookieJar.h"

#include <webkit2/webkit2.h>

#include <cmath>
#include <memory>

namespace page_host_cookie_jar_detail {

// How long a replacement of the engine's jar is awaited.
constexpr double kReplaceSeconds = 2;
// Expiry times within this many seconds are the same (they travel as seconds left).
constexpr double kExpirySlack = 2;

double realNow() { return static_cast<double>(g_get_real_time()) / 1e6; }

gboolean waitEnded(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  return G_SOURCE_REMOVE;
}

SoupCookie* engineCookie(const Json& cookie) {
  if (!cookie.is_object()) return nullptr;
  const std::string name = cookie.value("name", ""), domain = cookie.value("domain", "");
  if (name.empty() || domain.empty()) return nullptr;
  const long maxAge = cookie.value("maxAge", -1L);
  SoupCookie* made = soup_cookie_new(name.c_str(), cookie.value("value", "").c_str(), domain.c_str(),
                                     cookie.value("path", "/").c_str(), maxAge < 0 ? -1 : static_cast<int>(maxAge));
  soup_cookie_set_secure(made, cookie.value("secure", false));
  soup_cookie_set_http_only(made, cookie.value("httpOnly", false));
  return made;
}

Json clientCookie(SoupCookie* cookie) {
  GDateTime* expires = soup_cookie_get_expires(cookie);
  long maxAge = -1;
  if (expires) maxAge = std::max(0L, static_cast<long>(std::lround(g_date_time_to_unix(expires) - realNow())));
  const char* value = soup_cookie_get_value(cookie);
  const char* path = soup_cookie_get_path(cookie);
  return {{"name", soup_cookie_get_name(cookie)},
          {"value", value ? value : ""},
          {"domain", soup_cookie_get_domain(cookie)},
          {"path", path && *path ? path : "/"},
          {"maxAge", maxAge},
          {"secure", static_cast<bool>(soup_cookie_get_secure(cookie))},
          {"httpOnly", static_cast<bool>(soup_cookie_get_http_only(cookie))}};
}

struct Reading {
  PageHostCookieJar* jar;
  long generation;
};

void onChanged(WebKitCookieManager*, gpointer jar) { static_cast<PageHostCookieJar*>(jar)->engineChanged(); }

}  // namespace page_host_cookie_jar_detail

PageHostCookieJar::PageHostCookieJar(Tell tell) : tell_(std::move(tell)) {
  manager_ = webkit_web_context_get_cookie_manager(webkit_web_context_get_default());
  g_signal_connect(manager_, "changed", G_CALLBACK(page_host_cookie_jar_detail::onChanged), this);
}

PageHostCookieJar::~PageHostCookieJar() { g_signal_handlers_disconnect_by_data(manager_, this); }

std::string PageHostCookieJar::keyOf(const Json& cookie) {
  return cookie.value("name", "") + '\n' + cookie.value("domain", "") + '\n' + cookie.value("path", "/");
}

std::map<std::string, PageHostCookieJar::Known> PageHostCookieJar::known(const Json& cookies) {
  std::map<std::string, Known> out;
  if (!cookies.is_array()) return out;
  const double now = page_host_cookie_jar_detail::realNow();
  for (const Json& cookie : cookies) {
    if (!cookie.is_object() || cookie.value("name", "").empty()) continue;
    const long maxAge = cookie.value("maxAge", -1L);
    out[keyOf(cookie)] = Known{cookie, maxAge < 0 ? 0 : now + static_cast<double>(maxAge)};
  }
  return out;
}

// Runs the engine's event loop until `done` or the time is up.
void PageHostCookieJar::await(const std::shared_ptr<bool>& done) {
  bool late = false;
  GSource* timeout = g_timeout_source_new(static_cast<guint>(page_host_cookie_jar_detail::kReplaceSeconds * 1000));
  g_source_set_callback(timeout, page_host_cookie_jar_detail::waitEnded, &late, nullptr);
  g_source_attach(timeout, nullptr);
  while (!*done && !late) g_main_context_iteration(nullptr, TRUE);
  g_source_destroy(timeout);
  g_source_unref(timeout);
}

void PageHostCookieJar::replace(const Json& cookies) {
  using namespace page_host_cookie_jar_detail;
  ++generation_;
  replacing_ = true;
  // What the engine changed and the client has not heard of yet stays: it is
  // told to the client and kept in the engine's new jar.
  auto engine = std::make_shared<Json>(Json::array());
  auto read = std::make_shared<bool>(false);
  struct Hold {
    std::shared_ptr<Json> engine;
    std::shared_ptr<bool> read;
  };
  webkit_cookie_manager_get_all_cookies(
      manager_, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Hold> hold(static_cast<Hold*>(data));
        GList* list = webkit_cookie_manager_get_all_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
        for (GList* item = list; item; item = item->next) hold->engine->push_back(clientCookie(static_cast<SoupCookie*>(item->data)));
        g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
        *hold->read = true;
      },
      new Hold{engine, read});
  await(read);
  std::map<std::string, Known> merged = known(cookies);
  Json set = Json::array(), deleted = Json::array();
  if (*read) {
    changesSince(known(*engine), set, deleted);
    for (const Json& cookie : set) merged[keyOf(cookie)] = known(Json::array({cookie})).begin()->second;
    for (const Json& cookie : deleted) merged.erase(keyOf(cookie));
  }
  GList* list = nullptr;
  for (const auto& [key, entry] : merged)
    if (SoupCookie* made = engineCookie(entry.cookie)) list = g_list_prepend(list, made);
  auto done = std::make_shared<bool>(false);
  if (!list) {
    // An empty jar (a logout's): the engine's cookies are cleared.
    webkit_website_data_manager_clear(
        webkit_web_context_get_website_data_manager(webkit_web_context_get_default()), WEBKIT_WEBSITE_DATA_COOKIES, 0,
        nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<std::shared_ptr<bool>> hold(static_cast<std::shared_ptr<bool>*>(data));
          webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, nullptr);
          **hold = true;
        },
        new std::shared_ptr<bool>(done));
  } else {
    webkit_cookie_manager_replace_cookies(
        manager_, list, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<std::shared_ptr<bool>> hold(static_cast<std::shared_ptr<bool>*>(data));
          webkit_cookie_manager_replace_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
          **hold = true;
        },
        new std::shared_ptr<bool>(done));
    g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
  }
  await(done);
  replacing_ = false;
  client_ = std::move(merged);
  if (!set.empty() || !deleted.empty()) tell_({{"op", "cookies"}, {"set", std::move(set)}, {"deleted", std::move(deleted)}});
}

void PageHostCookieJar::changesSince(const std::map<std::string, Known>& engine, Json& set, Json& deleted) const {
  using namespace page_host_cookie_jar_detail;
  for (const auto& [key, now] : engine) {
    auto before = client_.find(key);
    const bool same = before != client_.end() && before->second.cookie.value("value", "") == now.cookie.value("value", "") &&
                      before->second.cookie.value("secure", false) == now.cookie.value("secure", false) &&
                      before->second.cookie.value("httpOnly", false) == now.cookie.value("httpOnly", false) &&
                      (before->second.expires == 0) == (now.expires == 0) &&
                      std::abs(before->second.expires - now.expires) <= kExpirySlack;
    if (!same) set.push_back(now.cookie);
  }
  for (const auto& [key, before] : client_)
    if (!engine.count(key)) deleted.push_back(before.cookie);
}

void PageHostCookieJar::engineChanged() {
  // The replacement's own changes: the client has that jar already.
  if (replacing_) return;
  read();
}

void PageHostCookieJar::read() {
  using namespace page_host_cookie_jar_detail;
  if (reading_) {
    readAgain_ = true;
    return;
  }
  reading_ = true;
  readAgain_ = false;
  webkit_cookie_manager_get_all_cookies(
      manager_, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Reading> reading(static_cast<Reading*>(data));
        GList* list = webkit_cookie_manager_get_all_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
        Json cookies = Json::array();
        for (GList* item = list; item; item = item->next) cookies.push_back(clientCookie(static_cast<SoupCookie*>(item->data)));
        g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
        reading->jar->engineRead(cookies, reading->generation);
      },
      new Reading{this, generation_});
}

void PageHostCookieJar::engineRead(const Json& cookies, long generation) {
  using namespace page_host_cookie_jar_detail;
  reading_ = false;
  if (generation != generation_) {
    // Read before the client's jar replaced the engine's: read once more.
    read();
    return;
  }
  std::map<std::string, Known> engine = known(cookies);
  Json set = Json::array(), deleted = Json::array();
  changesSince(engine, set, deleted);
  client_ = std::move(engine);
  if (!set.empty() || !deleted.empty()) tell_({{"op", "cookies"}, {"set", std::move(set)}, {"deleted", std::move(deleted)}});
  if (readAgain_) read();
}
