#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/group/data/records/GroupInfo.h"
#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// Opens a group's page (EnterSectionViewController) by one of three names of the
// group: its `groupId`; its board id `groupbbsid` (with `isFrombbsid` when the page
// is reached through the board, as a course's class group is); or, for a
// resource's own group, the resource as `groupJsonInfo` (a group object as text:
// "name", "type", "sid") with the kind `groupStype` and its details `groupSinfo` (an
// object as text). A caller with the group's record at hand (the support group of
// the me page, named and joined) hands it as `groupInfo`, and the page starts from
// it. `needBackToRootView` takes the way back to the stack's root. A
// web page's command, a push and `--open-screen` hand the same keys over as JSON.
struct EnterSectionRequest {
  static constexpr const char* kScreen = "EnterSectionViewController";

  std::string groupId;
  std::optional<std::string> groupbbsid;
  bool isFrombbsid = false;
  std::string groupJsonInfo;
  int64_t groupStype = 0;
  std::string groupSinfo;
  bool needBackToRootView = false;
  std::shared_ptr<GroupInfo> groupInfo;
  // What was wrong with the JSON it was read from; empty otherwise.
  std::vector<std::string> faults;

  static EnterSectionRequest byId(std::string id) {
    EnterSectionRequest request;
    request.groupId = std::move(id);
    return request;
  }
  // A group known by its record: its id, name and joined state.
  static EnterSectionRequest ofGroup(std::shared_ptr<GroupInfo> group) {
    EnterSectionRequest request;
    if (group) request.groupId = group->groupId;
    request.groupInfo = std::move(group);
    return request;
  }
  static EnterSectionRequest ofResource(std::string groupJsonInfo) {
    EnterSectionRequest request;
    request.groupJsonInfo = std::move(groupJsonInfo);
    return request;
  }
  static EnterSectionRequest byBoard(std::string bbsid) {
    EnterSectionRequest request;
    request.groupbbsid = std::move(bbsid);
    request.isFrombbsid = true;
    return request;
  }

  // The fields that name the group, and the others when they are set.
  Json toJson() const {
    Json arguments = Json::object();
    if (!groupId.empty() || (!groupbbsid && groupJsonInfo.empty())) arguments["groupId"] = groupId;
    if (groupbbsid) arguments["groupbbsid"] = *groupbbsid;
    if (isFrombbsid) arguments["isFrombbsid"] = true;
    if (!groupJsonInfo.empty()) arguments["groupJsonInfo"] = groupJsonInfo;
    if (groupStype != 0) arguments["groupStype"] = groupStype;
    if (!groupSinfo.empty()) arguments["groupSinfo"] = groupSinfo;
    if (needBackToRootView) arguments["needBackToRootView"] = true;
    if (groupInfo) {
      arguments["groupName"] = groupInfo->groupName;
      arguments["isJoined"] = groupInfo->hasJoin;
    }
    return arguments;
  }
  // One of "groupId", "groupbbsid" and "groupJsonInfo" must name the group.
  static EnterSectionRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    EnterSectionRequest request;
    request.groupId = fields.optionalText("groupId");
    if (arguments.is_object() && arguments.contains("groupbbsid")) request.groupbbsid = fields.optionalText("groupbbsid");
    request.isFrombbsid = fields.optionalFlag("isFrombbsid");
    request.groupJsonInfo = fields.optionalText("groupJsonInfo");
    request.groupStype = fields.optionalInteger("groupStype");
    request.groupSinfo = fields.optionalText("groupSinfo");
    request.needBackToRootView = fields.optionalFlag("needBackToRootView");
    if (request.groupId.empty() && request.groupbbsid.value_or("").empty() && request.groupJsonInfo.empty())
      fields.text("groupId");  // no name of the group at all
    request.faults = fields.finish();
    return request;
  }
};
