#pragma once

// The chat screen's place in the registry of screen makers: "SimpleChatViewController"
// with {"chatter", "conversationType" (or "isGroup"), "chatTitle"}.
class ChatScreens {
 public:
  static constexpr const char* kSimpleChat = "SimpleChatViewController";
  static void install();
};
