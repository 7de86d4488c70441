#pragma once

#include <cstdint>
#include <string>

// One entry of a directory of friends' notes: an icon of the app's pictures, two
// lines, a time text shown as it is and an unread count for the badge.
class FriendNoteDirInfo {
 public:
  std::string imgName;
  std::string title;
  std::string subTitle;
  int64_t unreadMsgCount = 0;
  std::string time;
};
