#pragma once

#include <cstdint>
#include <string>

// A server message as a push names it: its id, its type (MessageAdapter's table;
// 0 means none) and its title (the push's "cataname").
class Message {
 public:
  std::string messageID;
  int64_t messageTypeId = 0;
  std::string messageTitle;
};
