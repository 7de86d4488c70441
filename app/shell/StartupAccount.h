#pragma once

#include <memory>

class User_Infor;
class loginResult;

// What start-up does about the stored account before and for the automatic login:
// the stored user and unit restored, the login reply adopted, the course-cookie
// mark cleared, and an account of the older library scheme carried into the
// defaults (and marked for verification when it came from an older version).
// Main thread.
class StartupAccount {
 public:
  // Restores the stored user and unit; true when there was a stored user.
  static bool canAutoLogin();
  // The main thread's half of a login: the reply is parsed into copies of the
  // current user and unit, which replace them only when the parser accepts it.
  static bool adoptLoginReply(const loginResult& result);
  static void reSetCourseCookieMark();
  static void judgeNeedVerify();
  // Moves the older library account into the defaults (its password into the
  // keychain) and drops its user table.
  static void translateOldOpacUserInfo(const std::shared_ptr<const User_Infor>& account);
};
