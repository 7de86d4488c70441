#pragma once

#include <string>

// The record of a successful class sign-in.
class CheckResultModel {
 public:
  std::string studentName;
  std::string teacherName;
  std::string courseName;
  std::string signTime;
};
