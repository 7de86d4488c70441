#pragma once

// The chat's places in the registry of screen makers: "SimpleChatViewController"
// with {"chatter", "conversationType" (or "isGroup"), "chatTitle"}, and the messages
// tab's root "SimpleSessionViewController".
class ChatScreens {
 public:
  static constexpr const char* kSimpleChat = "SimpleChatViewController";
  static void install();
};
