#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/notices/records/NoticeInfo.h"
#include "platform/core/Json.h"

// What the notice composer tells its opener once a notice was published: the
// published notice, on the composer's own background thread.
class SendNotificationViewControllerDelegate {
 public:
  virtual ~SendNotificationViewControllerDelegate() = default;
  virtual void didPublishWithNotice(const std::shared_ptr<NoticeInfo>& notice) = 0;
};

// What opens the notice composer (`SendNotificationViewController`) from a chat:
// its toolbar title, the chat it publishes to (with a chat id no receiver picker is
// shown) and the receivers' user ids, and the delegate; from a course's notice
// list, the course and its classes.
struct NoticeComposerRequest {
  static constexpr const char* kScreen = "SendNotificationViewController";

  std::string toolbarTitle;
  std::string chatId;
  std::vector<std::string> uids;
  std::weak_ptr<SendNotificationViewControllerDelegate> delegate;
  // A course's list: the course tag and its classes.
  std::string courseID;
  Json clazzList = Json::array();

  Json toJson() const {
    Json json{{"toolbarTitle", toolbarTitle}, {"chatId", chatId}, {"uids", uids}};
    if (!courseID.empty()) {
      json["courseID"] = courseID;
      json["clazzList"] = clazzList;
    }
    return json;
  }
};
