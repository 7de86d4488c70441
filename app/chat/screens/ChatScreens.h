#pragma once

// The chat's places in the registry of screen makers: "SimpleChatViewController"
// with {"chatter", "conversationType" (or "isGroup"), "chatTitle"} (the messages
// tab's root is the message centre's, `MessageCentreScreens`), and the course
// message stream "ChatCourseViewController" with {"toolbarTitle", "chatCourse"}.
class ChatScreens {
 public:
  static constexpr const char* kSimpleChat = "SimpleChatViewController";
  static constexpr const char* kCourseStream = "ChatCourseViewController";
  static void install();
};
