#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/contacts/data/records/PersonInfo.h"
#include "app/friends/data/records/FriendsViewControllerDelegate.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"

// What opens the friends list (`FriendsViewController`): as a picker from another
// subsystem the persons picked already (they show ticked), the list's kind and the
// receiver of the pick; from a JSON opener also its other settings (`arguments`:
// "isFriendFollow", "nextActionType", "isFromSendNotification", "friendGroupId").
struct FriendsRequest {
  static constexpr const char* kScreen = "FriendsViewController";

  bool isSelectMode = true;
  int64_t viewType = 1;
  std::vector<std::shared_ptr<PersonInfo>> selectedListArray{};
  std::weak_ptr<FriendsViewControllerDelegate> delegate{};
  Json arguments = Json::object();

  static FriendsRequest fromJson(const Json& json) {
    FriendsRequest request;
    request.arguments = json.is_object() ? json : Json::object();
    request.isSelectMode = DictionaryValues::flag(request.arguments, "isSelectMode");
    if (request.arguments.contains("viewType")) request.viewType = DictionaryValues::integer(request.arguments, "viewType");
    // Persons picked already (the chat member picker's shared selection), with their marks.
    const Json* picked = request.arguments.contains("selectedListArray") ? &request.arguments["selectedListArray"] : nullptr;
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
      if (person) picked.push_back(Json{{"uid", person->uid}, {"name", person->name}, {"hasSelected", true}});
    Json json = arguments.is_object() ? arguments : Json::object();
    json["isSelectMode"] = isSelectMode;
    json["viewType"] = viewType;
    json["selectedListArray"] = picked;
    return json;
  }
};
