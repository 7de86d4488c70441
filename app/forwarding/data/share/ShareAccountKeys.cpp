#include "app/forwarding/data/share/ShareAccountKeys.h"

#include "app/foundation/ConfigUtil.h"
#include "platform/kits/VendorKitSettings.h"

namespace {
// A key the shell also hands to a vendor kit: the build flavour's value, else the common one.
std::string shareVendorKitKey(const char* key) {
  const char* flavour = ConfigUtil::appIsDistributionVersion() ? "vendorKitKeysDistribution" : "vendorKitKeysDevelopment";
  std::string value = ConfigUtil::StringWithKey(key, flavour);
  return value.empty() ? ConfigUtil::StringWithKey(key, "vendorKitKeys") : value;
}

std::string shareAccountSetting(const char* key) {
  return ConfigUtil::StringWithKey(key, ShareAccountKeys::kSettingsParentKey);
}
}  // namespace

std::string ShareAccountKeys::sinaAppKey() { return shareVendorKitKey("weiboAppKey"); }
std::string ShareAccountKeys::qqAppId() { return shareVendorKitKey("qqAppId"); }
std::string ShareAccountKeys::sinaAppSecret() { return shareAccountSetting("sinaAppSecret"); }
std::string ShareAccountKeys::tencentAppKey() { return shareAccountSetting("tencentAppKey"); }
std::string ShareAccountKeys::tencentAppSecret() { return shareAccountSetting("tencentAppSecret"); }
std::string ShareAccountKeys::renrenAppKey() { return shareAccountSetting("renrenAppKey"); }
std::string ShareAccountKeys::renrenAppSecret() { return shareAccountSetting("renrenAppSecret"); }
std::string ShareAccountKeys::neteaseAppKey() { return shareAccountSetting("neteaseAppKey"); }
std::string ShareAccountKeys::redirectURI() { return shareAccountSetting("redirectURI"); }
std::string ShareAccountKeys::tencentApiURL() { return VendorKitSettings::text(kHostsKit, "tencentApiURL"); }
std::string ShareAccountKeys::tencentAuthorizeURL() {
  return VendorKitSettings::text(kHostsKit, "tencentAuthorizeURL");
}
std::string ShareAccountKeys::sinaOpenURL() { return VendorKitSettings::text(kHostsKit, "sinaOpenURL"); }
std::string ShareAccountKeys::sinaApiURL() { return VendorKitSettings::text(kHostsKit, "sinaApiURL"); }
std::string ShareAccountKeys::renrenApiURL() { return VendorKitSettings::text(kHostsKit, "renrenApiURL"); }
std::string ShareAccountKeys::renrenAuthorizeURL() { return VendorKitSettings::text(kHostsKit, "renrenAuthorizeURL"); }
std::string ShareAccountKeys::renrenOAuthURL() { return VendorKitSettings::text(kHostsKit, "renrenOAuthURL"); }
