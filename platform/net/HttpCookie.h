#pragma once

#include <optional>
#include <string>
#include <string_view>

struct HttpUrl;

// One cookie as the store keeps it. A cookie is identified by name, domain
// and path; `expiresDate` is seconds since 1970, 0 for a session cookie.
struct HttpCookie {
  std::string name;
  std::string value;
  std::string domain;  // lower case, no leading dot
  std::string path = "/";
  double expiresDate = 0;
  bool secure = false;
  bool httpOnly = false;
  bool hostOnly = true;  // sent to `domain` itself only, not to its subdomains
  double creationDate = 0;

  bool isSessionOnly() const { return expiresDate == 0; }
  bool isExpired(double now) const { return expiresDate != 0 && expiresDate <= now; }
  bool sameIdentity(const HttpCookie& other) const {
    return name == other.name && domain == other.domain && path == other.path;
  }
  // Whether this cookie goes with a request to `url`.
  bool matches(const HttpUrl& url) const;

  // Reads one Set-Cookie value received from `url`. Nothing when it is
  // malformed or names a domain that `url` may not set cookies for.
  static std::optional<HttpCookie> parseSetCookie(std::string_view header, const HttpUrl& url,
                                                  double now);

  static bool domainMatches(std::string_view host, std::string_view domain);
  static bool pathMatches(std::string_view requestPath, std::string_view cookiePath);
};
