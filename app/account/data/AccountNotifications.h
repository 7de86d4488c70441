#pragma once

// The broadcasts of the login flows. A value that goes with one (a login id, a
// success flag) travels in the user info under `kValueKey`, as every broadcast
// of the client carries its object.
struct AccountNotifications {
  static constexpr const char* kValueKey = "object";
  // After a login screen closes: true after a login, false after "先用用看".
  static constexpr const char* kUserLoginDismiss = "UserLoginDismissNotification";
  // Once the screen is gone: the user changed, or the login was cancelled.
  static constexpr const char* kUserDidChanged = "UserDidChanged";
  static constexpr const char* kUserLoginCancel = "UserLoginCancelNotification";
  // Asks the root for the login screen or the invitation-code screen (the login id).
  static constexpr const char* kToPresentUserLoginComponent = "ToPresentUserLoginComponent";
  static constexpr const char* kUserInviteCode = "UserInviteCodeNotification";
  // A silent re-login ended (the success flag).
  static constexpr const char* kAutoLoginThreadOver = "AutoLoginThreadOver";
  // The older library account's data is carried over to the new user.
  static constexpr const char* kUpdateUserDataForVersion7 = "UpdateUserDataWhenAppGetToVersion7.0";

  // Posts on the default centre, with the value when one is given.
  static void post(const char* name);
  static void post(const char* name, bool value);
  static void post(const char* name, long long value);
};
