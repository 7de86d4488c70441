#pragma once

#include <functional>
#include <string>

#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"

// What opens a chat's settings ("GroupChatDetailViewController"): the chat id (the
// group's, or the partner's chat name), whether it is a group chat, and the callback
// that takes the chat's title each time the settings have fetched the group. By
// name the JSON keys are "chatter" and "isGroup".
struct GroupChatDetailRequest {
  static constexpr const char* kScreen = "GroupChatDetailViewController";

  std::string chatter;
  bool isGroup = false;
  std::function<void(const std::string& title)> changeTitleBlock;

  Json toJson() const { return {{"chatter", chatter}, {"isGroup", isGroup}}; }
  static GroupChatDetailRequest fromJson(const Json& arguments) {
    const Json args = arguments.is_object() ? arguments : Json::object();
    GroupChatDetailRequest request;
    request.chatter = DictionaryValues::text(args, "chatter");
    request.isGroup = DictionaryValues::flag(args, "isGroup");
    return request;
  }
};
