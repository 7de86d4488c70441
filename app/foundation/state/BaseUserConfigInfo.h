#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Json.h"

// Answers about the current user, read on every call from the user and unit
// records that the application delegate holds. Class-level operations only; they
// keep no state and run on any thread.
//
// Login ids are bit masks: 1 the library account, 2 the course-platform account.
class BaseUserConfigInfo {
 public:
  static std::string getUserName();
  static std::string getUserPswd();
  static std::string getUserInviteCode();
  static int64_t getUserSexCode();
  static std::string getUserRealName();
  static std::string getUserNickName();
  static std::string getUserPhoneNum();
  static std::string getUserMailaddres();
  static std::string getUserHeadPicUrl();
  static std::string getUserFaculty();
  static std::string getUserFacility();
  static std::string getUserHomepageTitle();
  static int64_t getUserLoginID();
  static int64_t getUserAccountType();
  static int32_t getCurrUserTypeCode();
  static int32_t getCurrLoginEventStatus();
  static int64_t getUserLoginErrorCode();
  // The last login ended with this code: the stored account is not tried again.
  static constexpr int64_t kNoReloginErrorCode = 601;
  // The stored account may log in again without asking: a user name other than "Guest" whose
  // last login did not end with kNoReloginErrorCode.
  static bool canReLoginSilently();
  static std::string getUserImName();
  static std::string getUserImPswd();
  static bool mailaddresEditable();
  static bool phoneNumberEditable();

  static std::string getAreaIDString();
  // The user's uuid, or the user name when the uuid is empty.
  static std::string getUserUID();
  static std::string getppFidString();
  static std::string getrzFidString();
  static std::string getUserRightIDString();
  // True when the user has a platform unit id other than "0".
  static bool isUserAlreadyHadFacilityInfor();

  // The home configuration: "homeConfig" of the code information when it is a
  // dictionary, else the code information (dwtype) or the unit configuration.
  static int64_t getShowDwtype();
  static int64_t getHomepagetype();
  static std::optional<std::string> getHomepageWebLink();
  static std::optional<std::string> getHomepageDisplayname();

  // A user is logged in and every bit of `loginId` is in the user's login ids.
  static bool isAuthorizedWithRequireLoignID(int64_t loginId);
  // The same test against the bound accounts.
  static bool isBoundedWithRequireAppLoignID(int64_t loginId);

  // "qm_opac" for 1, "qm_veldo" for 2, nothing otherwise.
  static std::optional<std::string> getAppKeyInAccountDictInfoWithAppLoginid(int64_t loginId);
  // A non-empty member text of the account dictionary under `appKey`, or nothing.
  static std::optional<std::string> getNStringValueFromAccountDictInfoForKey(const std::string& key,
                                                                            const std::string& appKey);
  static std::optional<std::string> getUserAccountNameWithAppLoignID(int64_t loginId);
  static std::optional<std::string> getUserAccountPswdWithAppLoignID(int64_t loginId);
  static std::optional<std::string> getUserBoundURLStringWithAppLoignID(int64_t loginId);
  static std::optional<std::string> getAuthorizeURLStringWithAppLoignID(int64_t loginId);
  // The account dictionary under the key ("main_account" for an empty key), or null.
  static Json getAccountDictInfoWithWithAccountKey(const std::string& accountKey);
  // "tiptitle", "tipuname" and "tippwd" of the account, each with its default.
  static Json getLoginTipDictFromAccountInfoWithAppLoginid(int64_t loginId);

  // Logs the user in again with the login address of the account of `loginId`,
  // blocking the caller (never the main thread). On success the reply becomes the
  // current user and unit records; on failure they stay as they were.
  static bool authorizeUserWithRequireLoignID(int64_t loginId);

  static constexpr const char* kOpacAccountKey = "qm_opac";
  static constexpr const char* kVeldoAccountKey = "qm_veldo";
  static constexpr const char* kMainAccountKey = "main_account";
  static constexpr const char* kAreaId = "274";

 protected:
  // The member of the account dictionary `appKey` formatted as text: nothing when
  // the account has no members, "(null)" when it lacks the member.
  static std::optional<std::string> formattedAccountMember(const std::string& key, const std::string& appKey);
};
