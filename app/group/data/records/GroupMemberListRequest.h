#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"

class MemberInfo;

// The opener of a member list in manager-pick mode answers the member picked there.
class GroupMemberListDelegate {
 public:
  virtual ~GroupMemberListDelegate() = default;
  virtual void didGroupMemberListSelected(const std::shared_ptr<MemberInfo>& member) = 0;
};

// Opens the member list of one group (or, in classmates mode, of a course class by
// its board id), with the rights the opener grants it.
struct GroupMemberListRequest {
  static constexpr const char* kScreen = "GroupMemberListViewController";

  std::string groupID;
  std::string toolbarTitle;
  std::weak_ptr<GroupMemberListDelegate> delegate;
  bool editManagerMode = false;
  bool isClassMate = false;
  bool canAddMember = false;
  bool canDeleteMember = false;
  bool canSetAdmin = false;
  bool canDeleteAdmin = false;

  Json toJson() const {
    return {{"groupID", groupID},         {"toolbarTitle", toolbarTitle},   {"editManagerMode", editManagerMode},
            {"isClassMate", isClassMate}, {"canAddMember", canAddMember},   {"canDeleteMember", canDeleteMember},
            {"canSetAdmin", canSetAdmin}, {"canDeleteAdmin", canDeleteAdmin}};
  }
  static GroupMemberListRequest fromJson(const Json& arguments) {
    GroupMemberListRequest request;
    if (!arguments.is_object()) return request;
    const auto text = [&](const char* key) {
      auto it = arguments.find(key);
      return it != arguments.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const auto flag = [&](const char* key) {
      auto it = arguments.find(key);
      return it != arguments.end() && it->is_boolean() && it->get<bool>();
    };
    request.groupID = text("groupID");
    request.toolbarTitle = text("toolbarTitle");
    request.editManagerMode = flag("editManagerMode");
    request.isClassMate = flag("isClassMate");
    request.canAddMember = flag("canAddMember");
    request.canDeleteMember = flag("canDeleteMember");
    request.canSetAdmin = flag("canSetAdmin");
    request.canDeleteAdmin = flag("canDeleteAdmin");
    return request;
  }
};
