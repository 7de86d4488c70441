#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/data/records/Clazz.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/notices/data/records/ReceiverInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"

// What the notice composer tells its opener once a notice was published from a
// chat: the published notice, on the main thread.
class SendNotificationViewControllerDelegate {
 public:
  virtual ~SendNotificationViewControllerDelegate() = default;
  virtual void didPublishWithNotice(const std::shared_ptr<NoticeInfo>& notice) = 0;
};

// What opens the notice composer (`SendNotificationViewController`). Nothing set:
// an empty composer that restores the notice cache. From a chat: its toolbar
// title, the chat (then no receiver row, no cache) and its members' user ids, and
// the delegate. With `receivers` (a hosted page's persons and special topics, a
// group page's group) those stand chosen. In course mode the course's classes and
// the course tag "courseId<id>". From the forwarding centre the forwarded items,
// `unFetchCache` and the centre's `tag` (0 or more: the outcome is broadcast).
// By name the same comes as JSON (`fromJson`): "receivers" as
// {"receiverId", "receiverName", "rType", "chatId"}, "clazzList" as
// {"ID", "name", "chatID"}.
struct NoticeComposerRequest {
  static constexpr const char* kScreen = "SendNotificationViewController";

  std::string toolbarTitle;
  std::string chatId;
  std::vector<std::string> uids;
  std::weak_ptr<SendNotificationViewControllerDelegate> delegate;
  std::optional<std::vector<ReceiverInfo>> receivers;
  std::vector<std::shared_ptr<Clazz>> clazzList;
  std::string courseID;
  Json attachment;  // a non-empty list of forwarded items, else null
  bool unFetchCache = false;
  int64_t tag = -1;
  std::string bbsId;  // the class's board of the older teacher home, kept for the opener

  Json toJson() const {
    Json json{{"toolbarTitle", toolbarTitle}, {"chatId", chatId}, {"uids", uids}};
    if (receivers) {
      Json list = Json::array();
      for (const ReceiverInfo& r : *receivers)
        list.push_back(Json{{"receiverId", r.receiverId}, {"receiverName", r.receiverName}, {"rType", r.rType},
                            {"chatId", r.chatId}});
      json["receivers"] = list;
    }
    if (!clazzList.empty()) {
      Json classes = Json::array();
      for (const auto& clazz : clazzList)
        if (clazz) classes.push_back(Json{{"ID", clazz->ID}, {"name", clazz->name}, {"chatID", clazz->chatID}});
      json["clazzList"] = classes;
      json["courseID"] = courseID;
    }
    if (attachment.is_array()) json["attachment"] = attachment;
    if (unFetchCache) json["unFetchCache"] = true;
    if (tag >= 0) json["tag"] = tag;
    if (!bbsId.empty()) json["bbsId"] = bbsId;
    return json;
  }

  static NoticeComposerRequest fromJson(const Json& arguments) {
    NoticeComposerRequest request;
    if (!arguments.is_object()) return request;
    request.toolbarTitle = DictionaryValues::text(arguments, "toolbarTitle");
    request.chatId = DictionaryValues::text(arguments, "chatId");
    request.courseID = DictionaryValues::text(arguments, "courseID");
    request.unFetchCache = DictionaryValues::flag(arguments, "unFetchCache");
    request.bbsId = DictionaryValues::text(arguments, "bbsId");
    if (arguments.contains("tag")) request.tag = DictionaryValues::integer(arguments, "tag");
    if (auto it = arguments.find("uids"); it != arguments.end() && it->is_array())
      for (const Json& uid : *it)
        if (uid.is_string()) request.uids.push_back(uid.get<std::string>());
    if (auto it = arguments.find("receivers"); it != arguments.end() && it->is_array()) {
      request.receivers.emplace();
      for (const Json& entry : *it) {
        if (!entry.is_object()) continue;
        request.receivers->push_back(ReceiverInfo::make(DictionaryValues::integer(entry, "rType"),
                                                        DictionaryValues::text(entry, "receiverId"),
                                                        DictionaryValues::text(entry, "receiverName"),
                                                        DictionaryValues::text(entry, "chatId")));
      }
    }
    if (auto it = arguments.find("clazzList"); it != arguments.end() && it->is_array())
      for (const Json& entry : *it) {
        if (!entry.is_object()) continue;
        auto clazz = std::make_shared<Clazz>();
        clazz->ID = DictionaryValues::text(entry, "ID");
        clazz->name = DictionaryValues::text(entry, "name");
        clazz->chatID = DictionaryValues::text(entry, "chatID");
        request.clazzList.push_back(std::move(clazz));
      }
    if (auto it = arguments.find("attachment"); it != arguments.end() && it->is_array() && !it->empty())
      request.attachment = *it;
    return request;
  }
};
