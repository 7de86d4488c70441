#pragma once

#include "platform/core/Json.h"

// A screen below a task page that takes the items the page chose
// ("CLIENT_ATTACHMENT_SELECTED": forwarded items, each a task under
// "att_chat_course"); the page stays where it is. Main thread.
class WebAppAttachmentTaker {
 public:
  virtual ~WebAppAttachmentTaker() = default;
  virtual void addTaskMessages(const Json& items) = 0;
};
