/*
 * Turns absolute paths into percent-encoded file addresses and back, working on the text alone.
 */
#include "platform/kits/document/FileURL.h"

#include <string_view>

#include "platform/core/Strings.h"

std::string FileURL::fromPath(const std::string& path) {
  // "/" stays; everything that means something else in an address is escaped.
  return "file://" + Strings::percentEncode(path, "%?#[]@!$&'()*+,;=:");
}

std::optional<std::string> FileURL::path(const std::string& urlOrPath) {
  constexpr std::string_view kScheme = "file://";
  if (urlOrPath.starts_with('/')) return urlOrPath;
  if (!urlOrPath.starts_with(kScheme)) return std::nullopt;
  std::string_view rest = std::string_view(urlOrPath).substr(kScheme.size());
  // Nine characters go and the slash stays: "localhost/a.pdf" becomes "/a.pdf", so the check below
  // still sees an absolute path.
  if (rest.starts_with("localhost/")) rest.remove_prefix(9);
  if (!rest.starts_with('/')) return std::nullopt;
  return Strings::percentDecode(rest);
}
