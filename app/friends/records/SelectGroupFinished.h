#pragma once

#include <memory>
#include <vector>

#include "platform/core/Json.h"

class PersonInfo;

// What the group and class member picker ends with, posted as the object of the
// notification "SelectGroupFinished" (observers read it during the post): the
// picked members and the picked groups (as the service's group objects).
struct SelectGroupFinished {
  static constexpr const char* kName = "SelectGroupFinished";
  std::vector<std::shared_ptr<PersonInfo>> grouppersoninfolist;
  Json groupinfolist = Json::array();
};
