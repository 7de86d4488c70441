#pragma once

#include <functional>
#include <string>

#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"

// What opens the settings of a course's group chat ("CourseGroupChatDetailViewController"):
// the chat id, the course (the descriptor's JSON object) and the callback that takes
// the mute-all switch's new state once the service took it and the command went out.
// By name the JSON keys are "chatter" and "chatCourse".
struct CourseGroupChatDetailRequest {
  static constexpr const char* kScreen = "CourseGroupChatDetailViewController";

  std::string chatter;
  Json chatCourse = Json::object();
  std::function<void(bool on)> switchAction;

  Json toJson() const { return {{"chatter", chatter}, {"chatCourse", chatCourse}}; }
  static CourseGroupChatDetailRequest fromJson(const Json& arguments) {
    const Json args = arguments.is_object() ? arguments : Json::object();
    CourseGroupChatDetailRequest request;
    request.chatter = DictionaryValues::text(args, "chatter");
    const auto course = args.find("chatCourse");
    if (course != args.end() && course->is_object()) request.chatCourse = *course;
    return request;
  }
};
