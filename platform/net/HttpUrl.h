#pragma once

#include <optional>
#include <string>
#include <string_view>

// An absolute http or https address split into the parts the client decides
// on: cookies match host and path, redirects compare origins.
struct HttpUrl {
  std::string scheme;  // "http" or "https", lower case
  std::string host;    // lower case, without brackets for IPv6
  int port = 0;        // the explicit port, or the scheme's default
  std::string path;    // at least "/"
  std::string query;   // without the "?"; empty when none
  std::string text;    // the whole address as the transport sends it

  // Parses an absolute http(s) address; nothing for anything else.
  static std::optional<HttpUrl> parse(std::string_view text);
  // Resolves `reference` (absolute, or relative such as a Location value) against this.
  std::optional<HttpUrl> resolve(std::string_view reference) const;

  bool isSecure() const { return scheme == "https"; }
  bool sameOrigin(const HttpUrl& other) const {
    return scheme == other.scheme && host == other.host && port == other.port;
  }
};
