#pragma once

#include <cstdint>
#include <string>

// A unit (school or library), or a group node of the unit tree.
class facility_Infor {
 public:
  int64_t nodeId = 0;
  int64_t parentId = 0;
  int64_t dateType = 0;  // 0 a group node, 1 a unit
  int64_t childCount = 0;
  std::string rzFidStr;  // unit id in the search service
  std::string ppFidStr;  // unit id on the platform
  std::string areaIdStr;
  std::string facilityName;
  std::string pinYinName;
  std::string suoXieName;
  std::string modifyFlag;  // "add" or "update" for the unit table
  int32_t facilitySystemType = 0;  // course-system type: 0 unknown, else 1 or 2

  void setRzFidStr(const std::string& value) { rzFidStr = value; }
};
