#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// The typed requests of the friend screens other screens open.

// "发送验证" (SendCheckMessageViewController): the friend request that needs a message,
// to the person `friendid` (a uid) or, from a web page, `friendPuid`.
struct SendCheckMessageRequest {
  static constexpr const char* kScreen = "SendCheckMessageViewController";
  std::string friendid;
  std::string friendPuid;
  // What was wrong with the JSON it was read from; empty otherwise.
  std::vector<std::string> faults{};

  static SendCheckMessageRequest to(std::string uid) {
    SendCheckMessageRequest request;
    request.friendid = std::move(uid);
    return request;
  }
  Json toJson() const {
    Json arguments = Json::object();
    if (!friendid.empty() || friendPuid.empty()) arguments["friendid"] = friendid;
    if (!friendPuid.empty()) arguments["friendPuid"] = friendPuid;
    return arguments;
  }
  // One of "friendid" and "friendPuid" names the person.
  static SendCheckMessageRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    SendCheckMessageRequest request;
    request.friendid = fields.optionalText("friendid");
    request.friendPuid = fields.optionalText("friendPuid");
    if (request.friendid.empty() && request.friendPuid.empty()) fields.text("friendid");
    request.faults = fields.finish();
    return request;
  }
};

// Screens of the friends area opened without fields: the starred friends
// (ParticularConcernViewController), the friend requests
// (FriendCheckListViewController; also from a push), "添加好友"
// (AddFriendsViewController) and the friend groups (GroupListViewController).
struct ParticularConcernRequest {
  static constexpr const char* kScreen = "ParticularConcernViewController";
  Json toJson() const { return Json::object(); }
  static ParticularConcernRequest fromJson(const Json&) { return {}; }
};
struct FriendCheckListRequest {
  static constexpr const char* kScreen = "FriendCheckListViewController";
  Json toJson() const { return Json::object(); }
  static FriendCheckListRequest fromJson(const Json&) { return {}; }
};
struct AddFriendsRequest {
  static constexpr const char* kScreen = "AddFriendsViewController";
  Json toJson() const { return Json::object(); }
  static AddFriendsRequest fromJson(const Json&) { return {}; }
};
struct FriendsGroupListRequest {
  static constexpr const char* kScreen = "GroupListViewController";
  Json toJson() const { return Json::object(); }
  static FriendsGroupListRequest fromJson(const Json&) { return {}; }
};
