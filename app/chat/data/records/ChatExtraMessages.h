#pragma once

#include "platform/core/Json.h"

// A chat screen that takes items picked elsewhere (a web page's course messages or
// resources) as messages of its conversation; found on the navigation stack by the
// screens above it.
class ChatExtraMessages {
 public:
  virtual ~ChatExtraMessages() = default;
  // Each element of the list becomes one card message, in order.
  virtual void addExtraMessages(const Json& messages) = 0;
};
