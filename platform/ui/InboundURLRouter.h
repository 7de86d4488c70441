#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class NSBundle;

// The URL schemes the client owns: those of the bundle's URL types
// ("CFBundleURLTypes", each with its "CFBundleURLSchemes") and those a kit adds
// from its settings (the share and login kits' "wb…", "tencent…", "wx…"). Only the
// scheme is checked, without regard to letter case; the rest of a URL is the
// business of whoever reads it. Safe for use by several threads.
class InboundURLRouter {
 public:
  void loadSchemesFromBundle(const NSBundle& bundle);
  void addScheme(const std::string& scheme);
  bool ownsURL(std::string_view url) const;
  std::vector<std::string> schemes() const;
  void clear();

  static constexpr const char* kURLTypesKey = "CFBundleURLTypes";
  static constexpr const char* kURLSchemesKey = "CFBundleURLSchemes";

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> schemes_;  // lower case
};
