#pragma once

#include <cstdint>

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
};
