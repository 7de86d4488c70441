#pragma once

// Registers the account screens with the registry of screen makers, so
// that the root and other subsystems open them by name:
//   "UserLoginViewController"      {"requestLoginID": n, "user_login_type": 0 or 1}
//                                  (the unit is the current one)
//   "InvitationCodeViewController" {"requestLoginID": n}
//   "UserInfoInputViewController"  {"title", "field", "invitecode"}
//   "AreaListViewController"       {}
//   "UserStartView"                {"kind": 0 or 1} (a controller whose view is the
//                                  first-start view of that kind, screen-sized; the
//                                  caller sets its delegate)
//   "AccountVerificationViewController" {"codeInfoDict": {...}, "isChangedCode": flag}
//   "UserPswdViewController"       {"eventType": 200 or 300}
//   "UserPrivacyViewController"    {}
//   "UserCompleteInforView"        {"panelType": 0 to 3} (a controller whose view is the dialog)
// The screens come bare; the caller wraps them in its navigation stack. Called by
// the client's start (once; again is harmless) and by tests.
class AccountScreens {
 public:
  static constexpr const char* kUserLogin = "UserLoginViewController";
  static constexpr const char* kInvitationCode = "InvitationCodeViewController";
  static constexpr const char* kUserInfoInput = "UserInfoInputViewController";
  static constexpr const char* kAreaList = "AreaListViewController";
  static constexpr const char* kUserStart = "UserStartView";
  static constexpr const char* kAccountVerification = "AccountVerificationViewController";
  static constexpr const char* kUserPswd = "UserPswdViewController";
  static constexpr const char* kUserPrivacy = "UserPrivacyViewController";

  static void install();

 private:
  static void installUserCentreScreens();
};
