#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"

class School;
class User;

// Who the course user is and which unit and mirror hosts apply: the live values
// come from the logged-in user's course-platform account (VeldoUserConfigInfo);
// the course login keeps the chosen school and the remembered login name in
// Documents/config.plist, the login reply in Documents/user.plist (both private
// files) and the remembered password in the keychain, never in a file. Nothing is
// cached: every call reads its file again.
class CourseUserAndFacilityConfig {
 public:
  // The customisation bits of CourseConfig.plist ("CustomTypes").
  static constexpr int64_t kSchoolCustomization = 1;
  static constexpr int64_t kAreaCustomization = 2;
  static constexpr int64_t kCommonType = 4;
  static constexpr const char* kDefaultSchoolID = "145";
  static constexpr const char* kDefaultSchoolName = "岚岫慕课";
  static constexpr const char* kKeychainService = "course-login";

  static constexpr const char* kSchoolIDKey = "school_id";
  static constexpr const char* kSchoolNameKey = "school_name";
  static constexpr const char* kSchoolSystemTypeKey = "school_system_type";
  static constexpr const char* kUserNameKey = "username";

  // common × 4 + area × 2 + school, from the three switches.
  static int64_t getCustomCode();
  static std::string getConfigFile();  // Documents/config.plist
  static std::string getUserFile();    // Documents/user.plist

  static std::string getSchoolID();
  static int32_t getSchoolSystemType();
  static void setSchoolSystemType(int32_t type);
  // The unit's non-empty "mirror" dictionary of service hosts, or JSON null.
  static Json getMirrorConfigInfo();
  static std::optional<std::string> getUserId();
  static std::optional<std::string> getUserRoleID();

  // Stores the school's id, name and type (nullptr removes them); other keys stay.
  static void setSchool(const School* school);
  // The school that applies: the settings' default school for the school and area
  // customisations, the stored one (or "145") for the common type, else an empty one.
  static School getSchool();

  // Remembers the user's login name and keeps the password in the keychain under
  // it (no password removes the entry); nullptr forgets both.
  static void setUsernameAndPassword(const User* user);
  // The remembered login name (in `email`) with its password, or nullptr.
  static std::shared_ptr<User> getUsernameAndPassword();

  // Keeps the login reply (nullptr deletes it).
  static void setUser(const Json* user);
  static std::shared_ptr<User> getUser();
  static std::optional<std::string> getUserRealName();
  static std::optional<std::string> getUserName();
  static bool isLogin();
};
