#pragma once

#include <memory>

#include "app/contacts/data/records/DepartmentInfo.h"
#include "platform/core/Json.h"

// What opens the own-made list editor (`CreateDeptViewController`): a new list
// inside `departmentInfo` (at the top without one), or `modifyDepartmentInfo`
// renamed.
struct CreateDeptRequest {
  static constexpr const char* kScreen = "CreateDeptViewController";
  // Posted (object none) once a list was made or renamed.
  static constexpr const char* kFinishedNotification = "CreateDeptFinished";

  std::shared_ptr<DepartmentInfo> departmentInfo{};
  std::shared_ptr<DepartmentInfo> modifyDepartmentInfo{};

  Json toJson() const {
    Json arguments = Json::object();
    if (departmentInfo) arguments["departmentId"] = departmentInfo->departmentId;
    if (modifyDepartmentInfo) arguments["modifyDepartmentId"] = modifyDepartmentInfo->departmentId;
    return arguments;
  }
};
