#pragma once

// The chat's places in the registry of screen makers: "SimpleChatViewController"
// with {"chatter", "conversationType" (or "isGroup"), "chatTitle"} (the messages
// tab's root is the message centre's, `MessageCentreScreens`).
class ChatScreens {
 public:
  static constexpr const char* kSimpleChat = "SimpleChatViewController";
  static void install();
};
