#include "platform/net/HttpUrl.h"
#include "platform/core/Strings.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace {

struct UrlHandleDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleDeleter>;

std::string part(CURLU* u, CURLUPart which, unsigned flags = 0) {
  char* value = nullptr;
  if (curl_url_get(u, which, &value, flags) != CURLUE_OK || !value) return {};
  std::string out(value);
  curl_free(value);
  return out;
}

std::optional<HttpUrl> fromHandle(CURLU* u) {
  HttpUrl url;
  url.scheme = Strings::asciiLowercase(part(u, CURLUPART_SCHEME));
  if (url.scheme != "http" && url.scheme != "https") return std::nullopt;
  const std::string host = part(u, CURLUPART_HOST);
  url.host = Strings::asciiLowercase(host);
  // The text carries the canonical host (set again only when it was not).
  if (url.host != host) curl_url_set(u, CURLUPART_HOST, url.host.c_str(), 0);
  if (url.host.size() > 2 && url.host.front() == '[' && url.host.back() == ']')
    url.host = url.host.substr(1, url.host.size() - 2);
  if (url.host.empty()) return std::nullopt;
  std::string port = part(u, CURLUPART_PORT, CURLU_DEFAULT_PORT);
  url.port = port.empty() ? 0 : std::atoi(port.c_str());
  url.path = part(u, CURLUPART_PATH);
  if (url.path.empty()) url.path.push_back('/');
  url.query = part(u, CURLUPART_QUERY);
  // The fragment never travels.
  curl_url_set(u, CURLUPART_FRAGMENT, nullptr, 0);
  url.text = part(u, CURLUPART_URL);
  return url;
}

// Addresses from outside may hold bytes that a request line cannot carry
// (spaces, non-ASCII); those are escaped, everything else stays as written.
constexpr unsigned kSetFlags = CURLU_URLENCODE | CURLU_NON_SUPPORT_SCHEME;

}  // namespace

std::optional<HttpUrl> HttpUrl::parse(std::string_view text) {
  UrlHandle u(curl_url());
  if (!u) return std::nullopt;
  std::string s(text);
  if (curl_url_set(u.get(), CURLUPART_URL, s.c_str(), kSetFlags) != CURLUE_OK) return std::nullopt;
  return fromHandle(u.get());
}

std::optional<HttpUrl> HttpUrl::resolve(std::string_view reference) const {
  UrlHandle u(curl_url());
  if (!u) return std::nullopt;
  if (curl_url_set(u.get(), CURLUPART_URL, text.c_str(), kSetFlags) != CURLUE_OK)
    return std::nullopt;
  std::string ref(reference);
  if (curl_url_set(u.get(), CURLUPART_URL, ref.c_str(), kSetFlags) != CURLUE_OK)
    return std::nullopt;
  return fromHandle(u.get());
}
