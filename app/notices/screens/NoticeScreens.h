#pragma once

// The notices area's places in the screen makers: the older notice reading screen
// (`NoticeReadRequest`, also by name with {"noticeId"} or nothing), the notices
// list ("NotificationsViewController") and the read and unread receivers
// ("NoticeReadCountViewController").
class NoticeScreens {
 public:
  static void install();
};
