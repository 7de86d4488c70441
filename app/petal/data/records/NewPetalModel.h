#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Json.h"

// One score of one student in a teaching class. A student's scores come as four
// entries in a fixed order (sign-ins, classroom, homework, task points); the
// position plus 1 is the type sent when points are added.
class NewPetalModel {
 public:
  int32_t addScore = 0;
  int32_t classId = 0;
  int32_t courseId = 0;
  std::string createdate;
  int32_t fid = 0;
  int32_t sid = 0;  // the score record's id ("id")
  int32_t score = 0;
  int32_t type = 0;
  int32_t uid = 0;
  std::string updatedate;

  // From a score object: integers from the integer value of numbers or decimal
  // texts (0 when missing), texts as sent.
  static std::shared_ptr<NewPetalModel> modelWithDict(const Json& dict);
};
