#pragma once

#include <cstdint>
#include <memory>

#include "app/addressbook/screens/DepartmentViewController.h"
#include "platform/ui/UINavigationController.h"

// Opens `department` as the next department level (of list kind `dataInfoType`) over
// the opener's stack, with the opener's purpose: its pick mode and switches (the
// hosted page's pick, the notice composer's, the chat's new members, a new group chat
// or a single chat, a group's pick and invitation, whether departments can be picked)
// and, in pick mode, the picks made so far. The level answers `delegate` (none for
// null). An opener without a switch leaves the level's default.
template <class Opener>
void openDepartmentLevel(Opener& opener, const std::shared_ptr<DepartmentInfo>& department, uint64_t dataInfoType,
                         const std::shared_ptr<DepartmentViewDelegate>& delegate,
                         const DepartmentViewController::Persons& picked = {},
                         const DepartmentViewController::Departments& pickedDepartments = {}) {
  UINavigationController* stack = opener.navigationController();
  if (!stack || !department) return;
  auto level = std::make_shared<DepartmentViewController>();
  level->departmentInfo = department;
  level->dataInfoType = dataInfoType;
  if constexpr (requires { opener.isSelectMode; }) level->isSelectMode = opener.isSelectMode;
  if constexpr (requires { opener.canSelectDept; }) level->canSelectDept = opener.canSelectDept;
  if constexpr (requires { opener.isFromInviteGroup; }) level->isFromInviteGroup = opener.isFromInviteGroup;
  level->purpose() = opener.purpose();
  level->delegate = delegate;
  if (level->isSelectMode) {
    level->selectedListArray = picked;
    level->selectedDeptArray = pickedDepartments;
  }
  level->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(level, true);
}
