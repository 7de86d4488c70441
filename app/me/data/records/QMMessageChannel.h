#pragma once

#include <cstdint>
#include <string>

// One channel of the message centre.
class QMMessageChannel {
 public:
  bool needLogin = false;
  int64_t channelId = 0;
  std::string channelTitle;
};
