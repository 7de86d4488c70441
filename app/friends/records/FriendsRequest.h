#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/contacts/records/PersonInfo.h"
#include "app/friends/records/FriendsViewControllerDelegate.h"
#include "platform/core/Json.h"

// What opens the friends list (`FriendsViewController`) as a picker from another
// subsystem: the persons picked already (they show ticked), the list's kind and the
// receiver of the pick.
struct FriendsRequest {
  static constexpr const char* kScreen = "FriendsViewController";

  bool isSelectMode = true;
  int64_t viewType = 1;
  std::vector<std::shared_ptr<PersonInfo>> selectedListArray{};
  std::weak_ptr<FriendsViewControllerDelegate> delegate{};

  Json toJson() const {
    Json picked = Json::array();
    for (const auto& person : selectedListArray)
      if (person) picked.push_back(Json{{"uid", person->uid}, {"name", person->name}, {"hasSelected", true}});
    return Json{{"isSelectMode", isSelectMode}, {"viewType", viewType}, {"selectedListArray", picked}};
  }
};
