#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/course/records/Course.h"

// A teaching class, with the course it belongs to (an empty course when made).
class Clazz {
 public:
  std::string ID;
  std::string name;
  std::string bbsid;
  std::string chatID;
  int64_t isretire = 0;
  std::string isthirdaq;
  std::shared_ptr<Course> course = std::make_shared<Course>();
};
