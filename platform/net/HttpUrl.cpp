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

// The address split and checked by hand when it is already in the form the URL
// parser would give back (lower-case scheme and name, no user, no escapes, no dot
// segments, no characters it would escape): the parser's answer without its cost,
// some forty thousand instructions an address. Anything else goes to the parser.
bool isPlainHostByte(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// A path's, query's or fragment's byte that every parse leaves as it stands.
bool isPlainByte(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '-': case '.': case '_': case '~': case '!': case '$': case '&': case '\'': case '(': case ')':
    case '*': case '+': case ',': case ';': case '=': case ':': case '@': case '/':
      return true;
    default:
      return false;
  }
}

// A name the parser keeps as it is: labels not empty, and not a number in any of the
// forms it reads as an IPv4 address ("127.1", "0x7f.0.0.1") unless already four
// plain decimal parts.
bool isPlainHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  bool letterFirst = false, digitsAndDots = true;
  int parts = 0;
  size_t start = 0;
  while (start <= host.size()) {
    const size_t end = std::min(host.find('.', start), host.size());
    const std::string_view label = host.substr(start, end - start);
    if (label.empty()) return false;
    int number = 0;
    for (char c : label) {
      if (!isPlainHostByte(c)) return false;
      if (c < '0' || c > '9') digitsAndDots = false;
      else if (number <= 255) number = number * 10 + (c - '0');
    }
    if (label.front() >= 'a' && label.front() <= 'z') letterFirst = true;
    if (digitsAndDots && (number > 255 || (label.size() > 1 && label.front() == '0'))) return false;
    ++parts;
    start = end + 1;
  }
  return letterFirst || (digitsAndDots && parts == 4);
}

// No "." or ".." segment (the parser removes them).
bool hasNoDotSegment(std::string_view path) {
  for (size_t at = path.find("/."); at != std::string_view::npos; at = path.find("/.", at + 1)) {
    const std::string_view rest = path.substr(at + 2);
    if (rest.empty() || rest.front() == '/' || (rest.front() == '.' && (rest.size() == 1 || rest[1] == '/')))
      return false;
  }
  return true;
}

std::optional<HttpUrl> parsePlain(std::string_view text) {
  HttpUrl url;
  std::string_view rest;
  if (text.substr(0, 7) == "http://") {
    url.scheme = "http";
    url.port = 80;
    rest = text.substr(7);
  } else if (text.substr(0, 8) == "https://") {
    url.scheme = "https";
    url.port = 443;
    rest = text.substr(8);
  } else {
    return std::nullopt;
  }
  const size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
  const std::string_view authority = rest.substr(0, authorityEnd);
  const size_t colon = authority.find(':');
  const std::string_view host = authority.substr(0, colon);
  if (!isPlainHost(host)) return std::nullopt;
  if (colon != std::string_view::npos) {
    const std::string_view port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.front() == '0') return std::nullopt;
    int value = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value > 65535) return std::nullopt;
    url.port = value;
  }
  rest = rest.substr(authorityEnd);
  const size_t fragment = std::min(rest.find('#'), rest.size());
  for (char c : rest.substr(fragment + (fragment < rest.size() ? 1 : 0)))
    if (!isPlainByte(c) && c != '?') return std::nullopt;
  rest = rest.substr(0, fragment);
  const size_t question = std::min(rest.find('?'), rest.size());
  const std::string_view path = rest.substr(0, question);
  for (char c : path)
    if (!isPlainByte(c)) return std::nullopt;
  if (!hasNoDotSegment(path)) return std::nullopt;
  if (question < rest.size()) {
    const std::string_view query = rest.substr(question + 1);
    if (query.empty()) return std::nullopt;  // a bare "?": left to the parser
    for (char c : query)
      if (!isPlainByte(c) && c != '?') return std::nullopt;
    url.query = std::string(query);
  }
  url.host = std::string(host);
  url.path = path.empty() ? std::string("/") : std::string(path);
  // The scheme and authority as written, then the path and query.
  const std::string_view origin = text.substr(0, url.scheme.size() + 3 + authorityEnd);
  url.text.reserve(origin.size() + url.path.size() + 1 + url.query.size());
  url.text.append(origin).append(url.path);
  if (!url.query.empty()) url.text.append("?").append(url.query);
  return url;
}

}  // namespace

std::optional<HttpUrl> HttpUrl::parse(std::string_view text) {
  if (auto plain = parsePlain(text)) return plain;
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
