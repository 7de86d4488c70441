#include "platform/net/HttpCookie.h"
#include "platform/core/Strings.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <libpsl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/net/HttpUrl.h"

namespace {

// Name and value together: larger cookies are refused, as browsers do.
constexpr size_t kMaxCookieBytes = 4096;

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool isIpAddress(const std::string& host) {
  unsigned char buffer[16];
  return inet_pton(AF_INET, host.c_str(), buffer) == 1 ||
         inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

std::string defaultPath(const std::string& requestPath) {
  if (requestPath.empty() || requestPath.front() != '/') return "/";
  size_t slash = requestPath.rfind('/');
  return slash == 0 ? "/" : requestPath.substr(0, slash);
}

}  // namespace

namespace http_cookie {

// Suffixes under which anyone may register a name ("org", "co.uk", "github.io"):
// no cookie may be set for all of them. Debian's list, else libpsl's own copy.
bool isPublicSuffix(const std::string& domain) {
  struct PslDeleter {
    void operator()(psl_ctx_t* context) const { psl_free(context); }
  };
  static const std::unique_ptr<psl_ctx_t, PslDeleter> latest(psl_latest(nullptr));
  const psl_ctx_t* context = latest ? latest.get() : psl_builtin();
  return context != nullptr && psl_is_public_suffix2(context, domain.c_str(), PSL_TYPE_ANY) != 0;
}

}  // namespace http_cookie

bool HttpCookie::domainMatches(std::string_view host, std::string_view domain) {
  if (host == domain) return true;
  return host.size() > domain.size() && host.ends_with(domain) &&
         host[host.size() - domain.size() - 1] == '.' && !isIpAddress(std::string(host));
}

bool HttpCookie::pathMatches(std::string_view requestPath, std::string_view cookiePath) {
  if (requestPath == cookiePath) return true;
  if (!requestPath.starts_with(cookiePath)) return false;
  return cookiePath.ends_with('/') || requestPath[cookiePath.size()] == '/';
}

bool HttpCookie::matches(const HttpUrl& url) const {
  if (secure && !url.isSecure()) return false;
  bool hostOk = hostOnly ? url.host == domain : domainMatches(url.host, domain);
  return hostOk && pathMatches(url.path, path);
}

std::optional<HttpCookie> HttpCookie::parseSetCookie(std::string_view header, const HttpUrl& url,
                                                     double now) {
  size_t semicolon = header.find(';');
  std::string_view pair = header.substr(0, semicolon);
  size_t eq = pair.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  HttpCookie cookie;
  cookie.name = std::string(trim(pair.substr(0, eq)));
  cookie.value = std::string(trim(pair.substr(eq + 1)));
  if (cookie.name.empty() || cookie.name.size() + cookie.value.size() > kMaxCookieBytes)
    return std::nullopt;
  cookie.domain = url.host;
  cookie.path = defaultPath(url.path);
  cookie.creationDate = now;

  std::optional<double> maxAge;
  std::optional<double> expires;
  // Of repeated Domain and Path attributes the last one counts.
  std::optional<std::string> domainAttribute;
  while (semicolon != std::string_view::npos) {
    header.remove_prefix(semicolon + 1);
    semicolon = header.find(';');
    std::string_view attribute = header.substr(0, semicolon);
    size_t aeq = attribute.find('=');
    std::string key = Strings::asciiLowercase(trim(attribute.substr(0, aeq)));
    std::string_view value =
        aeq == std::string_view::npos ? std::string_view{} : trim(attribute.substr(aeq + 1));
    if (key == "expires") {
      std::string text(value);
      time_t t = curl_getdate(text.c_str(), nullptr);
      if (t != -1) expires = static_cast<double>(t);
    } else if (key == "max-age") {
      std::string text(value);
      char* end = nullptr;
      long long seconds = std::strtoll(text.c_str(), &end, 10);
      if (!text.empty() && end && *end == '\0') maxAge = seconds <= 0 ? -1.0 : double(seconds);
    } else if (key == "domain") {
      // One leading dot is ignored; "..host" keeps a dot and so matches no host.
      if (!value.empty() && value.front() == '.') value.remove_prefix(1);
      if (!value.empty()) domainAttribute = Strings::asciiLowercase(value);
    } else if (key == "path") {
      cookie.path = !value.empty() && value.front() == '/' ? std::string(value) : defaultPath(url.path);
    } else if (key == "secure") {
      cookie.secure = true;
    } else if (key == "httponly") {
      cookie.httpOnly = true;
    }
  }
  if (domainAttribute) {
    std::string& domain = *domainAttribute;
    if (http_cookie::isPublicSuffix(domain)) {
      // A host that is itself a public suffix may still set a cookie for itself alone.
      if (domain != url.host) return std::nullopt;
    } else if (!domainMatches(url.host, domain)) {
      return std::nullopt;
    } else {
      cookie.domain = domain;
      cookie.hostOnly = isIpAddress(domain);  // an address has no subdomains
    }
  }
  // Max-Age wins over Expires; a cookie already past its time deletes the stored one.
  // (0 marks a session cookie, so a past time is kept negative.)
  if (maxAge)
    cookie.expiresDate = *maxAge < 0 ? -1 : now + *maxAge;
  else if (expires)
    cookie.expiresDate = *expires <= now ? -1 : *expires;
  return cookie;
}
