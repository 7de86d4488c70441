#pragma once

#include <optional>
#include <string>

// File addresses ("file:///…") as the document kits take and give them.
class FileURL {
 public:
  // The address of an absolute path, percent-encoded.
  static std::string fromPath(const std::string& path);
  // The path of "file:///…" or "file://localhost/…", or a plain absolute path as it is;
  // nothing for other addresses and for escapes that do not decode.
  static std::optional<std::string> path(const std::string& urlOrPath);
};
