#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/focus/data/records/GroupActivityInfo.h"
#include "platform/core/Json.h"

// One item of a person's activity: a group action as in the friends' feed, or a
// note side action (a shared note published, a note replied to or commented on).
class PersonalActivityInfo : public GroupActivityInfo {
 public:
  static constexpr int64_t kPublishSharedNote = 10;
  static constexpr int64_t kNoteReply = 11;
  // Item kinds (`sourceType`).
  static constexpr int64_t kNoteSource = 4;
  static constexpr int64_t kGroupSource = 5;

  // The group text of the code, else the note side's.
  static std::string getPersonalActionStrWithInfo(const PersonalActivityInfo& info);
  // Code 10 "发表了共享笔记"; code 11 "回复了" below root 0, "评论了" otherwise; "".
  static std::string getOtherActionStr(int64_t code, int64_t rootId);
  static std::string getOtherActionStr(int64_t code) { return getOtherActionStr(code, 0); }
  // A record of an item of the personal feed; an empty one for anything but an object.
  static std::shared_ptr<PersonalActivityInfo> parserPersonalActivityInfo(const Json& item);

  int64_t sourceType = 0;
  bool isDeleted = false;
  std::string noteCId;
  std::string noteContent;
  std::string noteCreateTime;
  std::string noteUpdateTime;
  std::string noteBookCId;
  std::string noteBookId;
  std::string noteTitle;
  std::string noteCreaterName;
  std::string noteCreaterId;
  std::string noteCreaterPic;
  std::string noteReplyToName;
  std::string noteReplyToId;
  std::string noteReplyToPic;
  std::string noteReplyToContent;
  int64_t noteReadCount = 0;
  int64_t noteTop = 0;
  int64_t noteType = 0;
  int64_t noteVersion = 0;
  int64_t noteRootId = 0;
  Json noteImgs;  // the list as sent, or null
};
