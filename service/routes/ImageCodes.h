#pragma once

#include <optional>
#include <string>

// The codes the library web site's images showed, by the cookie each image set:
// a delivery checks the typed code against the one of its own cookie.
class ImageCodes {
 public:
  static constexpr const char* kCookieName = "vcodeid";
  static void remember(const std::string& token, const std::string& code);
  static std::optional<std::string> codeOf(const std::string& token);
  // The code of the image served last (what a person reads off the screen).
  static std::string lastCode();
};
