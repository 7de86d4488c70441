#pragma once

#include <memory>
#include <string>

#include "app/group/data/records/ReplyInfo.h"

// One item of the feeds of replies and mentions addressed to the user, and of the
// user's own replies: the reply (the inherited fields) with the item it quotes
// and the place that item belongs to (a group, a notebook, the notices).
class ReplyMyInfo : public ReplyInfo {
 public:
  static constexpr const char* kNoticePlace = "通知";

  int64_t atType = 0;  // 1 group topic reply or mention, 2 note, 3 notice, 4 mention in a topic
  std::string circleID;
  std::string circleName;
  std::string topicTitle;
  std::string topicContent;  // kind 4 only
  SharedJsonList topicImgData;
  std::string topicCreaterName;
  std::string topicCreateTime;
  std::string topicCreaterPic;
  std::string noteCreaterId;
  std::string noteCreaterName;
  SharedJsonList atAllUsersArray;

  // The feed of mentions of the user.
  static std::shared_ptr<ReplyMyInfo> parserAtMeTypeReplyInfo(const Json& entry);
  // The feed of replies to the user, and the searches in it and in own replies.
  static std::shared_ptr<ReplyMyInfo> parserReplyMyInfo(const Json& entry);
  // The list of the user's own replies.
  static std::shared_ptr<ReplyMyInfo> parserMyReplyInfoWithDictionary(const Json& entry);

  // topicTitle followed directly by topicContent.
  std::string topicTitleAndContent() const { return topicTitle + topicContent; }
};
