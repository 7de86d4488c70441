#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class MemberInfo;

// Opens a group's managers: the opener's loaded creator and managers (the screen
// loads them when none are given) and whether the user may take the role away.
struct SetManagerRequest {
  static constexpr const char* kScreen = "SetManagerViewController";

  std::string groupID;
  std::vector<std::shared_ptr<MemberInfo>> managerListArray;
  bool canEdit = false;

  Json toJson() const {
    return {{"groupID", groupID}, {"canEdit", canEdit}, {"managers", static_cast<int64_t>(managerListArray.size())}};
  }
  static SetManagerRequest fromJson(const Json& arguments) {
    SetManagerRequest request;
    if (!arguments.is_object()) return request;
    if (auto it = arguments.find("groupID"); it != arguments.end() && it->is_string()) request.groupID = *it;
    if (auto it = arguments.find("canEdit"); it != arguments.end() && it->is_boolean()) request.canEdit = *it;
    return request;
  }
};
