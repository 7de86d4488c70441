#pragma once

#include <string>

// The newest feedback message id stored for an owner.
class LastMessageStatus {
 public:
  std::string messageID;
  std::string owner;
};
