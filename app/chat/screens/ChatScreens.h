#pragma once

#include "app/chat/data/records/SimpleChatRequest.h"

// The chat's places in the registry of screen makers: the conversation, opened with
// a `SimpleChatRequest` (the messages tab's root is the message centre's,
// `MessageCentreScreens`), and the course message stream "ChatCourseViewController"
// with {"toolbarTitle", "chatCourse"}.
class ChatScreens {
 public:
  static constexpr const char* kSimpleChat = SimpleChatRequest::kScreen;
  static constexpr const char* kCourseStream = "ChatCourseViewController";
  static void install();
};
