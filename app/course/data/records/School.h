#pragma once

#include <cstdint>
#include <string>

// A unit of the course platform.
class School {
 public:
  std::string ID;
  std::string name;
  int32_t schoolSystemType = 0;  // the unit's course-system type
  bool isUnion = false;          // stands for a union of units; `name` is the union's
};
