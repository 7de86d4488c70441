#pragma once

#include <string>

// The online page store's addresses carry a signature of the page they name: the
// lower-case hex MD5 of "<fvid>_<page file>" followed by the store's signing text, which
// the product settings hold ("pageBook" > "pageSigningText") and which is read here only.
class PageSignature {
 public:
  static constexpr const char* kSettingsParentKey = "pageBook";
  static constexpr const char* kSigningTextKey = "pageSigningText";

  static std::string of(const std::string& fvid, const std::string& pageFile);
};
