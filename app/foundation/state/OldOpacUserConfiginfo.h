#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"

class User_Infor;

// The account of the older library-account scheme, which start-up migrates: first
// from the older rows of the user database, then kept in the user defaults
// ("currentOpacUserInfo") with its password in the keychain, never in the defaults.
class OldOpacUserConfiginfo {
 public:
  static constexpr const char* kUserInfoKey = "currentOpacUserInfo";
  static constexpr const char* kNameKey = "opacUserName";
  static constexpr const char* kIdKey = "opacUserID";
  static constexpr const char* kFacilityIdKey = "opacUserFacilityID";
  // The keychain entry of the password.
  static constexpr const char* kKeychainService = "learning-client.opac";
  static constexpr const char* kPasswordAccount = "opacUserPswd";

  // The first user row of the user database in the older layout (name,
  // password, unit id and, when present, uid); a new record when there is none.
  static std::shared_ptr<User_Infor> getOldOpacUserInfo();
  // The defaults' dictionary, or nothing.
  static std::optional<Json> getOldOpacUserInfoDic();
  // Its texts; nothing when the dictionary or the text is missing.
  static std::optional<std::string> getOldOpacUserName();
  static std::optional<std::string> getOldOpacUserID();
  // Its unit id; the empty text when missing.
  static std::string getOldOpacUserFacilityID();
  // The password from the keychain, or nothing.
  static std::optional<std::string> getOldOpacUserPswd();
  static bool setOldOpacUserPswd(const std::string& password);
};
