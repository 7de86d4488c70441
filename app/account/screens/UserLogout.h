#pragma once

// The local logout of the invitation-code flows: cookies, the course-cookie mark,
// the push binding (withdrawn with the user name and unit taken before the
// records are cleared), the user and unit records, the stored user, the contacts
// cache, the badge, the chat login and the group time stamp. Main thread.
class UserLogout {
 public:
  static constexpr const char* kHaveCourseCookieKey = "currentUserHaveCourseCookie";
  static constexpr const char* kCourseCookieTimeKey = "currentUserCourseGetCookieSucceedTimeStamp";
  static constexpr const char* kGroupOpenTimeKey = "currentUserGroupComponentSucceedOpenTimeStamp";

  static void userLogout();
};
