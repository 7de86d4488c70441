#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

class RenRenWeibo;
class SinaWeibo;
class TencentWeibo;

// The authorisation of the user's outside share accounts, kept in the device's
// keychain (device-wide: every app user on the device sees the same accounts).
// Platform types: 0 Sina Weibo, 1 Tencent Weibo, 2 a fourth platform with
// keychain items only, 3 RenRen; no other number names a platform.
//
// A platform's items live under the service "Marrowlight_<app key>_WeiBoShare",
// one account name per record key. Token values are never logged.
class weiboCommom {
 public:
  using Record = std::map<std::string, std::string>;

  static constexpr int kSina = 0;
  static constexpr int kTencent = 1;
  static constexpr int kNetease = 2;
  static constexpr int kRenRen = 3;

  // Record keys.
  static constexpr const char* kAccessToken = "accessToken";
  static constexpr const char* kExpireTime = "expireTime";
  static constexpr const char* kScreenName = "screenName";
  static constexpr const char* kUserID = "userID";
  static constexpr const char* kOpenId = "openId";
  static constexpr const char* kOpenKey = "openKey";
  static constexpr const char* kRefreshToken = "refreshToken";
  static constexpr const char* kUserName = "userName";

  // The pattern of the Sina Weibo and RenRen expiry texts, local time, 24-hour
  // clock (texts written earlier on the 12-hour clock read as they did).
  static constexpr const char* kExpiryPattern = "yyyy-MM-dd HH:mm:ss";

  // Nothing for a number that names no platform.
  static std::optional<std::string> serviceNameForWeibotype(int weiboType);

  // Writes every item of the platform (an existing one is replaced). An item
  // whose value the record lacks is not written and counts as failed, except the
  // Sina Weibo screen name, which is written only when present. True when every
  // written item succeeded; false for an empty record (nothing written) or a
  // number that names no platform.
  static bool saveAuthorizeData(const Record& record, int weiboType);
  // The platform's items that exist, each read on its own; an empty record when
  // there are none; nothing for a number that names no platform.
  static std::optional<Record> readAuthorizeData(int weiboType);
  // Deletes every item of the platform; true when each deletion succeeded (a
  // missing item counts as failed); false for a number that names no platform.
  static bool deleteAuthorizeData(int weiboType);

  // The process's share clients ("SinaWeibo", "TencentWeibo", "RenRenWeibo"),
  // made on the first call with the keys and the stored authorisation (the
  // keychain is read only then); every later call answers the same clients.
  struct Clients {
    std::shared_ptr<SinaWeibo> sinaWeibo;
    std::shared_ptr<TencentWeibo> tencentWeibo;
    std::shared_ptr<RenRenWeibo> renRenWeibo;
  };
  static const Clients& getAllWeiboInstances();
  // Tests: the next call makes the clients again from the keychain as it is then.
  static void reset();

  // The expiry text of a time (seconds since 1970) in the device's time zone, and
  // back; nothing when the text does not parse.
  static std::string expiryText(double secondsSince1970);
  static std::optional<double> expiryFromText(const std::string& text);
};
