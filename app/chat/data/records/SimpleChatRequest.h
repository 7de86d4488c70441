#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/chat/data/records/ChatCourse.h"
#include "platform/core/Json.h"

// What opens a conversation ("SimpleChatViewController"): the chatter (the partner's
// chat name or the group's id), the kind of conversation (0 single, 1 group, other
// kinds as the chat kit numbers them), the title shown until the chat has its own,
// the course of a course chat (its class name included, the conversation's subtitle)
// and the items a page hands over to send or show. By name (a web page's command)
// the JSON keys are "chatter" (required), "conversationType" or "isGroup",
// "chatTitle", "chatCourse" (the course descriptor's keys) and "extraMessages".
struct SimpleChatRequest {
  static constexpr const char* kScreen = "SimpleChatViewController";

  std::string chatter;
  int64_t conversationType = 0;
  std::string chatTitle;
  std::shared_ptr<ChatCourse> chatCourse;
  Json extraMessages = Json::array();
  // What was wrong in the JSON it was read from; a request made in code has none.
  std::vector<std::string> faults;

  // A conversation with its chatter, kind and title.
  static SimpleChatRequest of(std::string chatter, int64_t conversationType, std::string chatTitle = {}) {
    SimpleChatRequest request;
    request.chatter = std::move(chatter);
    request.conversationType = conversationType;
    request.chatTitle = std::move(chatTitle);
    return request;
  }
  // {"chatter", "conversationType", "isGroup" (for a reader of the older key),
  // "chatTitle", "chatCourse" (with "classname" when known), "extraMessages"}.
  Json toJson() const;
  static SimpleChatRequest fromJson(const Json& arguments);
};
