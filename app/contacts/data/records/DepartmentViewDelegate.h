#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class DepartmentInfo;
class PersonInfo;

// The choices of a pick at the department levels: the persons and the departments
// (each department chosen as one unit, its members not one by one).
struct DepartmentPick {
  std::vector<std::shared_ptr<PersonInfo>> personinfolist;
  std::vector<std::shared_ptr<DepartmentInfo>> deptinfolist;
};

// What a department level hands back to the screen below it (the previous level or
// the first screen that opened the levels). Type 0: keep the choices (the user went
// back); type 1: the user confirmed.
class DepartmentViewDelegate {
 public:
  virtual ~DepartmentViewDelegate() = default;
  virtual void didSubmitAllSelectedInfo(const DepartmentPick&, int64_t type) { (void)type; }
  virtual void didSubmitAllSelectedMemberInfo(const DepartmentPick&, int64_t type) { (void)type; }
  virtual void didSubmitAllSelectedObject(const std::vector<std::shared_ptr<PersonInfo>>&) {}
  virtual void didDepartmentAddAllSelectedObject(const std::vector<std::shared_ptr<PersonInfo>>&) {}
};
