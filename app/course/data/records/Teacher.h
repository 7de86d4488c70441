#pragma once

#include <string>

// The teacher of a class, as the class lists name them.
class Teacher {
 public:
  std::string ID;
  std::string title;  // the teacher's name
};
