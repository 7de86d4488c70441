#pragma once

#include <functional>
#include <memory>
#include <string>

class User_Infor;

// The personal page's logout, in the page's own order: the cookies, the course
// cookie mark, the push binding (taken before the records are reset, so the server
// drops this user's), the guest user, the contacts' store, the badge, the chat
// kit's logoff, the facility, "UserDidChanged", the user table, the usage event and
// the groups' open time. Runs on the main thread; the page then leaves.
class PersonalPageLogout {
 public:
  // Called with the name of each step as it runs (tests).
  static void setStepObserver(std::function<void(const std::string&)> observer);
  // Reports a step of the page's own (its leaving).
  static void step(const char* name);

  // Logs out; the guest record the application now holds.
  static std::shared_ptr<User_Infor> run();

 private:
  static void clearAllUserCookies();
  static void reSetCourseCookieMark();
  static void unbindPushService();
  static void sendUserChangedNotification();
};
