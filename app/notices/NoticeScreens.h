#pragma once

// The notices area's places in the screen makers: the older notice reading screen
// (`NoticeReadRequest`, also by name with {"noticeId"} or nothing).
class NoticeScreens {
 public:
  static void install();
};
