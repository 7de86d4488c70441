#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/contacts/data/records/PersonInfo.h"
#include "app/friends/data/records/FriendsViewControllerDelegate.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"

// What opens the friends list (`FriendsViewController`): as a picker from another
// subsystem the persons picked already (they show ticked), the list's kind and the
// receiver of the pick; its mode ("nextActionType": a chat, a group chat, the
// members of a friend group `friendGroupId`), the followed friends ("isFriendFollow")
// and the notice composer's receiver pick ("isFromSendNotification").
struct FriendsRequest {
  static constexpr const char* kScreen = "FriendsViewController";

  bool isSelectMode = true;
  int64_t viewType = 1;
  bool isFriendFollow = false;
  int64_t nextActionType = 0;
  bool isFromSendNotification = false;
  std::string friendGroupId{};
  std::vector<std::shared_ptr<PersonInfo>> selectedListArray{};
  std::weak_ptr<FriendsViewControllerDelegate> delegate{};

  static FriendsRequest fromJson(const Json& json) {
    FriendsRequest request;
    const Json arguments = json.is_object() ? json : Json::object();
    request.isSelectMode = DictionaryValues::flag(arguments, "isSelectMode");
    if (arguments.contains("viewType")) request.viewType = DictionaryValues::integer(arguments, "viewType");
    request.isFriendFollow = DictionaryValues::flag(arguments, "isFriendFollow");
    request.nextActionType = DictionaryValues::integer(arguments, "nextActionType");
    request.isFromSendNotification = DictionaryValues::flag(arguments, "isFromSendNotification");
    request.friendGroupId = DictionaryValues::text(arguments, "friendGroupId");
    // Persons picked already (the chat member picker's shared selection), with their marks.
    const Json* picked = arguments.contains("selectedListArray") ? &arguments["selectedListArray"] : nullptr;
    if (!picked || !picked->is_array()) return request;
    for (const Json& entry : *picked) {
      if (!entry.is_object()) continue;
      auto person = std::make_shared<PersonInfo>();
      person->uid = DictionaryValues::text(entry, "uid");
      person->name = DictionaryValues::text(entry, "name");
      person->hasSelected = DictionaryValues::flag(entry, "hasSelected");
      person->alwaysSelected = DictionaryValues::flag(entry, "alwaysSelected");
      if (!person->uid.empty()) request.selectedListArray.push_back(std::move(person));
    }
    return request;
  }

  Json toJson() const {
    Json picked = Json::array();
    for (const auto& person : selectedListArray)
      if (person)
        picked.push_back(Json{{"uid", person->uid}, {"name", person->name}, {"hasSelected", true},
                              {"alwaysSelected", person->alwaysSelected}});
    Json json = Json::object();
    json["isSelectMode"] = isSelectMode;
    json["viewType"] = viewType;
    if (isFriendFollow) json["isFriendFollow"] = true;
    if (nextActionType != 0) json["nextActionType"] = nextActionType;
    if (isFromSendNotification) json["isFromSendNotification"] = true;
    if (!friendGroupId.empty()) json["friendGroupId"] = friendGroupId;
    json["selectedListArray"] = picked;
    return json;
  }
};
