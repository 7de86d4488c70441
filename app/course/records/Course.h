#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Json.h"

// A course of the course platform, studied or taught. So far the fields the
// resource layer fills from a course resource.
class Course {
 public:
  static constexpr int64_t kStudied = 0;
  static constexpr int64_t kTaught = 1;

  std::string ID;
  std::string bbsid;
  std::string title;
  std::string imageUrl;
  std::string creator;  // the teacher's name
  bool isMirror = false;
  std::string createUserId;
  std::vector<Json> msgList;  // a taught course's classes, as the service sends them
  int64_t courseType = kStudied;
};
