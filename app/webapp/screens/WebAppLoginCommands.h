#pragma once

#include <cstdint>

#include "platform/core/Json.h"

class WebAppViewController;

// The page commands of logins and account data: "CLIENT_LOGIN_STATUS",
// "CLIENT_LOGIN", "CLIENT_THIRD_LOGIN" and "CLIENT_GET_USERINFO". Account data and
// page-supplied logins answer only pages on the service hosts of the settings
// (exact, or a suffix at a dot). install() sets their entries in
// WebAppCommandTable (once; every host calls it when it is made).
class WebAppLoginCommands {
 public:
  static constexpr const char* kLoggingInText = "正在登录，请稍候...";
  static constexpr const char* kLoginFailedText = "登录失败！";

  static void install();
  static void reinstall();

  static void feedBackLoginStatusWithInfor(WebAppViewController& host, const Json& userInfo);
  // Answers at once when the account is logged in; else the invitation code, the
  // binding, a login in the background or the login screen first (the command then
  // waits on the host for the user to change).
  static void triggerLoginEventWithInfor(WebAppViewController& host, const Json& userInfo);
  static void triggerThirdLoginEventWithInfor(WebAppViewController& host, const Json& userInfo);
  static void feedBackAccountInforWithInfor(WebAppViewController& host, const Json& userInfo);
  // True for a registered user (user type 1).
  static bool getLoginStatus();
  // Posts "ToPresentUserLoginComponent" with no object.
  static void showLoginComponent();
  // The page the host shows now is on a service host of the settings.
  static bool pageIsOnServiceHost(const WebAppViewController& host);
};
