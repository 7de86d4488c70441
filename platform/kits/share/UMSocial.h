#pragma once

#include <map>
#include <string>

#include "platform/core/Json.h"

// The social share service over the outside platforms (WeChat and QQ): its set-up
// calls, its answers, the accounts its logins give, and the hand-backs it reads.

enum UMSResponseCode {
  UMSResponseCodeSuccess = 200,
  UMSResponseCodeBaned = 505,
  UMSResponseCodeFaild = 510,
  UMSResponseCodeEmptyContent = 5007,
  UMSResponseCodeGetNoUidFromOauth = 5020,
  UMSResponseCodeNetworkError = 5050,
  UMSResponseCodeCancel = 5052,
};

// Platform names.
inline constexpr const char* UMShareToWechatSession = "wxsession";
inline constexpr const char* UMShareToWechatTimeline = "wxtimeline";
inline constexpr const char* UMShareToQQ = "qq";
inline constexpr const char* UMShareToSina = "sina";

struct UMSocialResponseEntity {
  int responseCode = UMSResponseCodeFaild;
  std::string message;       // what went wrong, for the user
  std::string platformName;  // the platform answered for
  Json data = Json::object();
};

// An account a login gave.
struct UMSocialAccountEntity {
  std::string platformName;
  std::string usid;  // the user's id at the platform (the open id)
  std::string userName;
  std::string accessToken;
  std::string refreshToken;
  std::string openId;
  std::string unionId;
  double expirationDate = 0;  // seconds since 1970 on the clock
};

class UMSocialAccountManager {
 public:
  // The accounts by platform name, from the logins of this process.
  static std::map<std::string, UMSocialAccountEntity> socialAccountDictionary();
  static bool isOauthAndTokenNotExpired(const std::string& platformName);
  static void removeAccount(const std::string& platformName);
};

struct UMSocialWechatData {
  std::string url;
  std::string title;
};

struct UMSocialExtConfig {
  std::string title;
  UMSocialWechatData wechatSessionData;
  UMSocialWechatData wechatTimelineData;
};

// The service's default data: its app key (a setting of the client) and the extra
// configuration of the next posts.
class UMSocialData {
 public:
  static UMSocialData& defaultData();
  static void setAppKey(const std::string& appKey);
  static std::string appKey();

  UMSocialExtConfig extConfig;
};

class UMSocialWechatHandler {
 public:
  // Registers the app id with WeChat's SDK; the secret serves the trade of login codes.
  static void setWXAppId(const std::string& appId, const std::string& appSecret, const std::string& url);
};

class UMSocialQQHandler {
 public:
  static void setQQWithAppId(const std::string& appId, const std::string& appKey, const std::string& url);
  static void setSupportWebView(bool supported);
  static bool isSupportWebView();
};

class UMSocialSnsService {
 public:
  // Hand-backs of the platforms' schemes: a login's code or tokens, a post's
  // answer. False for any other address.
  static bool handleOpenURL(const std::string& url);
  // Told by the application delegate. A login or post that waits and sees no
  // hand-back within kHandBackGraceSeconds after this ends as cancelled: the user
  // came back without finishing in the other app.
  static void applicationDidBecomeActive();

  // Tests: forget every set-up, account and pending work.
  static void reset();

  static constexpr double kHandBackGraceSeconds = 1.5;
  static constexpr const char* kLoginCancelledText = "授权已取消";
  static constexpr const char* kShareCancelledText = "分享已取消";
  static constexpr const char* kNotInstalledText = "没有安装该应用";
  static constexpr const char* kUnsupportedText = "不支持该平台";
  static constexpr const char* kSendFailedText = "分享失败";
};
