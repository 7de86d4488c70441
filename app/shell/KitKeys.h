#pragma once

#include <string>

// The ids and keys the client hands to the vendor kits at start: product settings
// ("vendorKitKeys", and per build flavour "vendorKitKeysDevelopment" or
// "vendorKitKeysDistribution"), never literals and never logged.
class KitKeys {
 public:
  static constexpr const char* kCommonParent = "vendorKitKeys";
  static constexpr const char* kDevelopmentParent = "vendorKitKeysDevelopment";
  static constexpr const char* kDistributionParent = "vendorKitKeysDistribution";

  // The same for both flavours.
  static constexpr const char* kAnalyticsAppKey = "analyticsAppKey";
  static constexpr const char* kShareAppKey = "shareAppKey";
  static constexpr const char* kShareDefaultURL = "shareDefaultURL";
  // Per flavour.
  static constexpr const char* kPushAccessId = "pushAccessId";
  static constexpr const char* kPushAccessKey = "pushAccessKey";
  static constexpr const char* kWechatAppId = "wechatAppId";
  static constexpr const char* kWechatAppSecret = "wechatAppSecret";
  static constexpr const char* kQQAppId = "qqAppId";
  static constexpr const char* kQQAppKey = "qqAppKey";
  static constexpr const char* kWeiboAppKey = "weiboAppKey";
  static constexpr const char* kChatAppKey = "chatAppKey";
  static constexpr const char* kChatPushCertName = "chatPushCertName";

  // The flavour's value, else the common one; "" when neither is set.
  static std::string text(const std::string& key);
  // The value of one flavour's dictionary (kDevelopmentParent or kDistributionParent).
  static std::string textOfFlavour(const std::string& key, const char* flavourParent);
};
