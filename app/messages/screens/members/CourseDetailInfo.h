#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/NSAttributedString.h"

// One row of a course chat's settings: which setting it stands for (its tag), the
// title and value texts and the accessory flags.
class CourseDetailInfo {
 public:
  uint64_t courseDetailTag = 0;
  NSAttributedString title;
  NSAttributedString text;
  bool isOn = false;
  bool hasSwitch = false;
  bool hasArrow = false;
  bool hasCount = false;

  // A record with every field empty or false.
  static std::shared_ptr<CourseDetailInfo> info() { return std::make_shared<CourseDetailInfo>(); }
};
