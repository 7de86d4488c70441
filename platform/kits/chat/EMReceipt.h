#pragma once

#include <string>

// A read receipt: `chatId` is the id of the own message the peer has read.
struct EMReceipt {
  std::string chatId;
  std::string from;                 // the reader
  std::string to;                   // we
  std::string conversationChatter;  // the reader's conversation
  int64_t timestamp = 0;            // milliseconds since 1970, when it arrived
};
