#pragma once

#include <memory>
#include <vector>

#include "platform/core/Json.h"

class GroupInfo;
class PersonInfo;

// What the group and class member picker ends with, posted as the object of the
// notification "SelectGroupFinished" (observers read it during the post): the
// picked members and the picked whole groups, each list the picker's whole choice.
struct SelectGroupFinished {
  static constexpr const char* kName = "SelectGroupFinished";
  std::vector<std::shared_ptr<PersonInfo>> grouppersoninfolist;
  std::vector<std::shared_ptr<GroupInfo>> groupinfolist;
};
