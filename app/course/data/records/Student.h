#pragma once

#include <string>

#include "platform/core/Json.h"

// A member of a class.
class Student {
 public:
  bool isSelected = false;
  std::string username;
  std::string userid;
  std::string avatarurl;

  // {"uid": userid, "name": username}.
  Json dictionary() const;
};
