#pragma once

#include <string>
#include <string_view>

// The content type a served file is sent with, from its extension.
class MimeType {
 public:
  // "text/html; charset=utf-8" for "index.html", "application/octet-stream" for an
  // unknown or missing extension. Extensions compare without regard to case.
  static std::string forPath(std::string_view path);
};
