#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"

// What opens the chat member picker ("ChatMemberCategoryViewController") for
// screens of other subsystems, made through `ScreenMakers::make(request)` or by
// name with the same keys as JSON. The shared selection, the group being extended
// and the forwarding state stay in `ChatMemberManager`, which the opener fills
// before it pushes the picker.
//
// View types: 1 a single chat ("发消息"), 2 a group chat ("发起群聊"; a single chat
// when one person is chosen), 3 members added to `ChatMemberManager::groupId`
// ("添加成员"). Search type 1 opens the member search, any other the conversation
// search over the listed conversations (`chatters`, the message centre's order).
struct ChatMemberCategoryRequest {
  static constexpr const char* kScreen = "ChatMemberCategoryViewController";
  static constexpr int64_t kSingleChat = 1;
  static constexpr int64_t kGroupChat = 2;
  static constexpr int64_t kAddMembers = 3;

  int64_t categoryViewType = kGroupChat;
  int64_t categorySearchType = 0;
  std::string topToolbarTitle{};  // replaces the title when not empty
  int64_t tag = 0;              // kept for the opener, never read
  std::vector<std::string> chatters{};

  Json toJson() const {
    return {{"categoryViewType", categoryViewType}, {"categorySearchType", categorySearchType},
            {"topToolbarTitle", topToolbarTitle},   {"tag", tag},
            {"chatters", chatters}};
  }
  static ChatMemberCategoryRequest fromJson(const Json& arguments) {
    ChatMemberCategoryRequest request;
    const Json args = arguments.is_object() ? arguments : Json::object();
    if (args.contains("categoryViewType")) {
      const int64_t type = DictionaryValues::integer(args, "categoryViewType");
      if (type >= kSingleChat && type <= kAddMembers) request.categoryViewType = type;
    }
    request.categorySearchType = DictionaryValues::integer(args, "categorySearchType");
    request.topToolbarTitle = DictionaryValues::text(args, "topToolbarTitle");
    request.tag = DictionaryValues::integer(args, "tag");
    if (args.contains("chatters") && args["chatters"].is_array())
      for (const auto& chatter : args["chatters"])
        if (chatter.is_string() && !chatter.get<std::string>().empty()) request.chatters.push_back(chatter.get<std::string>());
    return request;
  }
};
