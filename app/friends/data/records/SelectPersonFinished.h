#pragma once

#include <memory>
#include <vector>

#include "platform/core/Json.h"

class DepartmentInfo;
class PersonInfo;

// What a person pick ends with, posted as the object of the notification
// "SelectPersonFinished" (observers are called during the post, so the object is
// read there and then): the persons, the departments of a department-level pick,
// and whether the pick held persons only (the receiver keeps its departments).
// The notification's userInfo carries the same as JSON, the persons as their
// dictionaries.
struct SelectPersonFinished {
  static constexpr const char* kName = "SelectPersonFinished";
  std::vector<std::shared_ptr<PersonInfo>> personinfolist;
  std::vector<std::shared_ptr<DepartmentInfo>> deptinfolist;
  bool onlyPerson = false;

  Json toJson() const;
  // Posts the notification on the calling thread.
  void post() const;
};
