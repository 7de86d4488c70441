#pragma once

#include <string>

// The app keys and secrets of the outside share platforms and their one redirect
// address, read from the product settings ("shareAccountKeys" of
// CustomizedConfig.plist) on every call; never literals and never logged. A
// missing setting reads as "".
class ShareAccountKeys {
 public:
  static constexpr const char* kSettingsParentKey = "shareAccountKeys";

  // The Sina Weibo app key is the one the shell registers with the Weibo SDK
  // ("weiboAppKey" of the build flavour's vendor-kit keys).
  static std::string sinaAppKey();
  // The QQ open-platform app id, likewise the shell's "qqAppId".
  static std::string qqAppId();
  static std::string sinaAppSecret();
  static std::string tencentAppKey();
  static std::string tencentAppSecret();
  static std::string renrenAppKey();
  static std::string renrenAppSecret();
  // The fourth platform has keychain items only: its key names their service.
  static std::string neteaseAppKey();
  // Shared by the three clients, the authorisation page and the single sign-on.
  static std::string redirectURI();

  // The platforms' hosts: the "shareAccounts" settings of the vendor kits.
  static constexpr const char* kHostsKit = "shareAccounts";
  static std::string sinaOpenURL();
  static std::string sinaApiURL();
  static std::string tencentApiURL();
  static std::string tencentAuthorizeURL();
  static std::string renrenApiURL();
  static std::string renrenAuthorizeURL();
  static std::string renrenOAuthURL();
};
