#pragma once

// The class discussion screens' places in the screen makers, by name:
// "MyClassDiscussViewController" (the user's first studied class) and
// "PublishNoticeViewController" (the first class the user teaches, else the first
// studied one, where the service refuses a student's notice).
class OlderCourseScreens {
 public:
  static constexpr const char* kClassDiscussions = "MyClassDiscussViewController";
  static constexpr const char* kPublishNotice = "PublishNoticeViewController";
  static void install();
};
