#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/DepartmentViewDelegate.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "platform/core/Json.h"

// What opens one department level (`DepartmentViewController`) from another
// subsystem as a picker: the department, select mode, the group-invitation purpose
// (`isFromGroup`, `isFromInviteGroup`), the picks so far and the receiver of the
// level's reports.
struct DepartmentRequest {
  static constexpr const char* kScreen = "DepartmentViewController";

  std::shared_ptr<DepartmentInfo> departmentInfo;
  bool isSelectMode = false;
  bool isFromGroup = false;
  bool isFromInviteGroup = false;
  std::vector<std::shared_ptr<PersonInfo>> selectedListArray{};
  std::vector<std::shared_ptr<DepartmentInfo>> selectedDeptArray{};
  std::weak_ptr<DepartmentViewDelegate> delegate{};

  Json toJson() const {
    return Json{{"departmentId", departmentInfo ? departmentInfo->departmentId : std::string()},
                {"isSelectMode", isSelectMode},
                {"isFromGroup", isFromGroup},
                {"isFromInviteGroup", isFromInviteGroup}};
  }
};
