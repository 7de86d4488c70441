#pragma once

#include <string>

// How pushes of the chat service show: 0 a summary, 1 the message text.
struct EMPushNotificationOptions {
  int displayStyle = 0;
  std::string nickname;
  bool noDisturbing = false;
};
