#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Json.h"

class NSAttributedString;
class PetalInfo;

// One item of the newest shared notes and group topics, as the friend-activity
// row shows it.
class FriendActivityViewModel {
 public:
  // The author as the person pop-up takes it (see ShareNoteInfo::dictionary).
  Json dictionary() const;

  std::string viewModelId;  // the topic's id, or the note's cid
  bool isTopic = false;
  bool isRecommended = false;
  bool isMyFriend = false;
  std::string createrId;
  std::string avatar;
  std::string name;
  std::shared_ptr<PetalInfo> petalInfo;
  std::string school;
  double updateTime = 0;  // milliseconds since 1970
  std::string upperId;    // the group's id, or the notebook's cid
  std::string upper;      // that group's or notebook's name
  std::string replyId;
  std::string replyPersonName;
  std::string replyPersonId;
  std::string replyContent;
  std::string replyFormattime;
  double replyTime = 0;
  std::string title;
  std::string content;
  std::shared_ptr<NSAttributedString> attributedTitle;
  std::shared_ptr<NSAttributedString> attributedContent;
  Json pictures;             // as the server sends them
  std::string transmitInfo;  // the JSON text of the forwarded items
  int64_t readCount = 0;
  int64_t transmitCount = 0;
  bool isPraise = false;
  int64_t praiseCount = 0;
  int64_t replyCount = 0;
};
