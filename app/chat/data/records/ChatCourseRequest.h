#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/chat/data/records/ChatCourse.h"
#include "platform/core/Json.h"

// What opens a course's message stream (`ChatCourseViewController`): the title in
// its top bar and the course descriptor (the course, its class and the class's
// chat). By name "chatCourse" is the descriptor's object, or its JSON text; without
// one the stream is empty and the fault is logged.
struct ChatCourseRequest {
  static constexpr const char* kScreen = "ChatCourseViewController";
  std::string toolbarTitle;
  std::shared_ptr<ChatCourse> chatCourse;
  std::vector<std::string> faults{};

  Json toJson() const;
  static ChatCourseRequest fromJson(const Json& arguments);
};
