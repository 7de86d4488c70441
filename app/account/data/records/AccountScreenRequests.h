#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

// The account screens as the root and other screens open them through the screen
// makers. The screens come bare; the caller wraps them in its navigation stack.

// The login screen for the current unit. `userLoginType` 1 is the second-account
// login of the user centre.
struct UserLoginRequest {
  static constexpr const char* kScreen = "UserLoginViewController";
  int64_t requestLoginID = 0;
  int32_t userLoginType = 0;
  Json toJson() const { return Json{{"requestLoginID", requestLoginID}, {"user_login_type", userLoginType}}; }
};

// The invitation-code screen.
struct InvitationCodeRequest {
  static constexpr const char* kScreen = "InvitationCodeViewController";
  int64_t requestLoginID = 0;
  Json toJson() const { return Json{{"requestLoginID", requestLoginID}}; }
};

// The one-field form an invitation code asks for: its title, the field the service
// wants and the code it is for.
struct UserInfoInputRequest {
  static constexpr const char* kScreen = "UserInfoInputViewController";
  std::string title;
  std::string field;
  std::string invitecode;
  Json toJson() const { return Json{{"title", title}, {"field", field}, {"invitecode", invitecode}}; }
};

// The list of areas, then units, of the unit choice.
struct AreaListRequest {
  static constexpr const char* kScreen = "AreaListViewController";
  Json toJson() const { return Json::object(); }
};

// A controller whose view is the first-start view of `kind` (0, or 1 when an
// invitation code must be verified), screen-sized; the caller sets its delegate.
struct UserStartRequest {
  static constexpr const char* kScreen = "UserStartView";
  int32_t kind = 0;
  Json toJson() const { return Json{{"kind", kind}}; }
};

// The second-account binding of an invitation code's unit (`codeInfoDict` is the
// service's answer about the code, kept as it came).
struct AccountVerificationRequest {
  static constexpr const char* kScreen = "AccountVerificationViewController";
  Json codeInfoDict;
  bool isChangedCode = false;
  Json toJson() const { return Json{{"codeInfoDict", codeInfoDict}, {"isChangedCode", isChangedCode}}; }
};

// The password screen: 200 sets a first password, 300 changes it.
struct UserPswdRequest {
  static constexpr const char* kScreen = "UserPswdViewController";
  int32_t eventType = 200;
  Json toJson() const { return Json{{"eventType", eventType}}; }
};

// The privacy switches.
struct UserPrivacyRequest {
  static constexpr const char* kScreen = "UserPrivacyViewController";
  Json toJson() const { return Json::object(); }
};

// A controller whose view is the profile dialog of `panelType` (0 to 3).
struct UserCompleteInforRequest {
  static constexpr const char* kScreen = "UserCompleteInforView";
  int32_t panelType = 0;
  Json toJson() const { return Json{{"panelType", panelType}}; }
};
