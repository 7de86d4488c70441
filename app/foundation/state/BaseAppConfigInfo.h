#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/petal/data/records/FlowerConfigInfo.h"
#include "platform/core/Json.h"

// Answers about the app-wide state that the application delegate holds (product,
// network, unread counters, update check, petal configuration, the global shelf,
// the private documents folder), and builders of URLs signed with a token and
// key the caller gives. Class-level operations only; nothing is cached here.
class BaseAppConfigInfo {
 public:
  static std::string getProductIDString();
  // The product version reported to the servers: always "8.0".
  static std::string getProductVersion();
  static std::string getShareIDString();

  static bool isNetWorkReachable();
  // 0 no connection, 1 Wi-Fi, 2 a mobile network.
  static int getCurrentReachabilityStatus();

  static int64_t getMessageCenterUnreadCount();
  static void setMessageCenterUnreadCount(int64_t count);
  static int64_t getNoticeUnReadCount();
  static void setNoticeUnReadCount(int64_t count);
  static bool hasNewVersion();
  static void setHasNewVersion(bool hasNew);
  static int64_t getCheckUpdateResult();
  static void setCheckUpdateResult(int64_t result);
  static int64_t getNewArrivalNewFeedbackMsgCount();
  static void setNewArrivalNewFeedbackMsgCount(int64_t count);

  static bool hasFlowerConfig();
  static void setFlowerConfig(std::shared_ptr<const FlowerConfigInfo> config);
  // The flowers of persons and of subscribed resources; nothing when the
  // configuration is missing or has too few flowers.
  static std::shared_ptr<FlowerConfigInfo> getFlowerConfigPersonal();
  static std::shared_ptr<FlowerConfigInfo> getFlowerConfigSubscribe();

  // Library/private_document of the app home, created when missing.
  static std::string applicationPrivateDocumentsDirectory();

  // "psize=100_100c" of a head-picture URL becomes "psize=<w>_<h>c"; a size below
  // 1 keeps the URL.
  static std::optional<std::string> constructQMHeadPicUrl(const std::optional<std::string>& url, int width,
                                                          int height);
  // "psize=100_100c" becomes "psize=origin".
  static std::optional<std::string> constructQMHeadPicOriginUrl(const std::optional<std::string>& url);

  // The base URL with the parameters after "?" (or right after a trailing "?"):
  // signed with `token` and `deskey` (the `inf_enc` form) when the flag is set and
  // both are non-empty, else "&key=value" pairs. Nothing when `params` is neither
  // null nor an object.
  static std::optional<std::string> getApiURLWithBaseURLString(const std::string& base, const Json& params,
                                                               const std::string& token,
                                                               const std::string& deskey,
                                                               bool securityPolicyEnabled);
  // The date-keyed form of the QQ login: values unencoded, then
  // "&enc=<md5(token + yyyy-MM-dd + key)>"; no token or time is sent.
  static std::optional<std::string> getThirdAuthApiURLWithBaseURLString(const std::string& base,
                                                                        const Json& params,
                                                                        const std::string& token,
                                                                        const std::string& deskey,
                                                                        bool securityPolicyEnabled);
  // The same form for the WeChat login.
  static std::optional<std::string> getWXThridAuthorizationApiURLWithBaseURLString(
      const std::string& base, const Json& params, const std::string& token, const std::string& deskey,
      bool securityPolicyEnabled);
  // "?token=<token>&sn=<hex DES of the JSON of the parameters plus _time>", or
  // plain encoded pairs.
  static std::optional<std::string> getUrlStringByhttpGetType(const std::string& base, const std::string& token,
                                                              const std::string& deskey, const Json& params,
                                                              bool useTokenSecurityPolicy);
  // {"token", "sn"} as above, or the parameters with encoded values.
  static Json getParamsDictionaryByhttpPostType(const std::string& token, const std::string& deskey,
                                                const Json& params, bool useTokenSecurityPolicy);

  static std::optional<std::string> getJsonStringWithDictionary(const Json& value);
  static std::string getSystemTimeStamp();
  // Today's date, "yyyy-MM-dd", in the device's time zone.
  static std::string getThirdAuthTimeStamp();

  static constexpr const char* kProductVersion = "8.0";
  static constexpr const char* kHeadPicSizeMarker = "psize=100_100c";
};
