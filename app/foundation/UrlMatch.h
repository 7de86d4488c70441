#pragma once

#include <string>

// Substring tests on request addresses, ignoring ASCII letter case.
class UrlMatch {
 public:
  static bool contains(const std::string& url, const std::string& piece);
};
