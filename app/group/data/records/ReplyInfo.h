#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/GroupRecordRules.h"
#include "platform/core/Json.h"

class PetalInfo;

// One reply to a topic (level 0) with its sub-replies (levels 1 and 2: the
// second answers a named user). Notes and notices fill it with readers of their
// own; the replies-to-me feed item extends it.
class ReplyInfo {
 public:
  virtual ~ReplyInfo() = default;

  std::string replyID;
  std::string topicID;
  int64_t replyLevel = 0;
  std::string replyContent;
  std::string replyCreateTime;
  std::string createrID;
  std::string createrName;
  std::string createrPic;
  std::string createrFacility;
  std::string replyToUid;
  std::string replyToName;
  std::string replyFloor;
  int64_t replyTop = 0;
  bool isDelete = false;
  std::string replyEditHint;
  bool isPraise = false;
  int64_t praiseCount = 0;
  SharedJsonList arrReplyImageList;  // picture objects; nullptr when the reply has none
  SharedJsonList arrAtToInfo;        // mention objects; nullptr when none
  std::vector<std::shared_ptr<ReplyInfo>> subReplyListArray;
  std::string messageID;
  bool isRead = true;

  // Local.
  bool isMyFriend = false;
  std::string attributedTitle;
  std::shared_ptr<PetalInfo> petalInfo;

  // A level-0 reply of the group service with its sub-replies from "second_data".
  static std::shared_ptr<ReplyInfo> parserReplyInfoWithDictionary(const Json& reply);
  // One item of "second_data": level 1, or 2 when it has the key "replyTo".
  static std::shared_ptr<ReplyInfo> parserSubReplyInfoWithDictionary(const Json& reply);

  // The author as a person object for the petal popup.
  Json dictionary() const;
};
