#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

// One in-video quiz question: its text, kind ("单选题", "多选题", "判断题"), the
// options (dictionaries with "name", "description" and "isRight") and its place
// in the quiz list, counted from 1.
class TestDataModel {
 public:
  std::string questionDesc;
  std::string questionType;
  Json questionData = Json::array();
  int64_t questionID = 0;

  // The question of a quiz item ("description", "questionType", "options").
  static TestDataModel fromItem(const Json& item, int64_t questionID);
};
