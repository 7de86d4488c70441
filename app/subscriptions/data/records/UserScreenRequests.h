#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// Another user's subscriptions, book shelf and special topics, opened from a person
// (a friend, a petal result, the user's own page). `--open-screen` hands the same
// fields over as JSON ("showUserName", "showUserUID", ...), read with RequestFields;
// a request read with faults keeps them, and the screen shows its empty state.

// `UserSubscribedResViewController`: the user's subscriptions, of `dataType` (0 all).
struct UserSubscribedResRequest {
  static constexpr const char* kScreen = "UserSubscribedResViewController";
  std::string showUserName;
  std::string showUserUID;
  int64_t dataType = 0;
  std::vector<std::string> faults{};

  Json toJson() const {
    Json arguments{{"showUserName", showUserName}, {"showUserUID", showUserUID}};
    if (dataType != 0) arguments["dataType"] = dataType;
    return arguments;
  }
  static UserSubscribedResRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    UserSubscribedResRequest request;
    request.showUserName = fields.optionalText("showUserName");
    request.showUserUID = fields.text("showUserUID");
    request.dataType = fields.optionalInteger("dataType");
    request.faults = fields.finish();
    return request;
  }
};

// `UserBookShelfViewController`: the books the user keeps.
struct UserBookShelfRequest {
  static constexpr const char* kScreen = "UserBookShelfViewController";
  std::string showUserName;
  std::string showUserUID;
  std::vector<std::string> faults{};

  Json toJson() const { return Json{{"showUserName", showUserName}, {"showUserUID", showUserUID}}; }
  static UserBookShelfRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    UserBookShelfRequest request;
    request.showUserName = fields.optionalText("showUserName");
    request.showUserUID = fields.text("showUserUID");
    request.faults = fields.finish();
    return request;
  }
};

// `UserCreatedSpecialTopicViewController`: the special topics the user made;
// `showUserPUID` is the user's unit, "" for the signed-in user's own.
struct UserCreatedSpecialTopicRequest {
  static constexpr const char* kScreen = "UserCreatedSpecialTopicViewController";
  std::string showUserName;
  std::string showUserUID;
  std::string showUserPUID{};
  std::vector<std::string> faults{};

  Json toJson() const {
    Json arguments{{"showUserName", showUserName}, {"showUserUID", showUserUID}};
    if (!showUserPUID.empty()) arguments["showUserPUID"] = showUserPUID;
    return arguments;
  }
  static UserCreatedSpecialTopicRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    UserCreatedSpecialTopicRequest request;
    request.showUserName = fields.optionalText("showUserName");
    request.showUserUID = fields.text("showUserUID");
    request.showUserPUID = fields.optionalText("showUserPUID");
    request.faults = fields.finish();
    return request;
  }
};
