#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

// A department of the unit's directory, or one of the user's own-made lists.
class DepartmentInfo {
 public:
  std::string departmentId;
  std::string departmentName;
  std::string code;
  std::string level;  // "1" for a top department
  std::string pid;    // the parent department's id
  std::string fid;    // the unit's id
  std::string category;
  int64_t custom = 0;  // 0 a department of the unit, 1 an own-made list
  std::string creatorId;
  bool hasSubDept = false;
  bool hasSelected = false;
  int64_t memberCount = 1;

  // A department object of the directory reply; nothing for anything but an object.
  static std::shared_ptr<DepartmentInfo> fromServiceJson(const Json& department);
  // The departments of a reply list, in order; entries that are no objects are skipped.
  static std::vector<std::shared_ptr<DepartmentInfo>> listFromServiceJson(const Json& list);
};
