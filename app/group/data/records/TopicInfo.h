#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/records/GroupRecordRules.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "platform/core/Json.h"

class GroupInfo;
class PetalInfo;
class User_Infor;

// One topic of a group: its text and pictures, author, counters and flags, the
// user's rights in its group and, for a repost, the forwarded items it carries.
// Three parsers read the three shapes the group service sends topics in.
class TopicInfo {
 public:
  // What a topic reposts (sourceType): nothing, a group topic, a note, a notice,
  // a chat message; another positive value is a special topic.
  static constexpr int64_t kSourceNone = 0;
  static constexpr int64_t kSourceTopic = 1;

  std::string ID;
  std::string circleID;
  std::string circleName;  // own-topic lists only
  std::string title;
  std::string textContent;
  SharedJsonList imgData;  // picture objects; every parser sets a list
  std::string createTime;
  std::string createrID;
  std::string createrName;
  std::string createrPic;
  std::string createrFacility;
  bool isPraise = false;
  int64_t praiseCount = 0;
  int64_t relplyCount = 0;
  bool top = false;
  int64_t readCount = 0;
  int64_t transmitCount = 0;
  std::string topicEditHint;
  std::string shareUrl;
  int64_t sourceType = kSourceTopic;  // a parsed topic without "type" has 0
  std::string sourceCircleName;
  std::string sourceCreaterName;
  std::string sourceCreaterID;
  SharedJsonList attachmentArray;  // forwarded items; the first is the one shown
  SharedJsonList arrAtToInfo = std::make_shared<Json>(Json::array());
  std::vector<std::shared_ptr<User_Infor>> praiseUserArray;
  std::shared_ptr<ReplyInfo> lastReplyInfo = std::make_shared<ReplyInfo>();
  std::shared_ptr<UserAuthority> userAuthority = std::make_shared<UserAuthority>();

  // Local.
  std::string attributedTitle;
  int64_t friendState = -1;
  std::shared_ptr<PetalInfo> petalInfo;

  // An entry of a group's topic list or pinned list; the page's one rights record
  // is shared by all its entries.
  static std::shared_ptr<TopicInfo> parserListTopicInfo(const Json& topic, std::shared_ptr<UserAuthority> authority,
                                                        const std::string& groupId);
  // The topic of the topic page.
  static std::shared_ptr<TopicInfo> parserDetailTopicInfo(const Json& topic);
  // An entry of a user's own topic list.
  static std::shared_ptr<TopicInfo> parserMyTopicInfo(const Json& topic);

  // What the topic page says it changed ({"isPraise", "isAddPraise", "isReply",
  // "lastReplyInfo"}), applied to this entry of a list.
  void applyTopicPageChange(const Json& info);

  std::string titleAndContent() const { return title + textContent; }
  // The author as a person object for the petal popup.
  Json dictionary() const;
  // The index of the first topic with this ID; GroupRecordRules::kNotFound.
  int64_t isContainedInObjectArray(const std::vector<std::shared_ptr<TopicInfo>>& topics) const;
  // A copy of every field but petalInfo; lists and nested records are shared.
  std::shared_ptr<TopicInfo> copyInfo() const;

  // The forwarded item the topic carries (the first of attachmentArray).
  std::optional<Json> defaultAttachmentDictionary() const;
  bool hasValidAttachment() const;
  int64_t defaultAttachmentType() const;
  // Its payload by kind: 1, 2, 8, 16 their own keys, any other "att_subject".
  std::optional<Json> defaultAttachmentSubject() const;
  std::string defaultAttachmentSubjectTitle() const;
  std::string defaultAttachmentShareUrl() const;

  // The topic's own forward item (kind 1) in its item list.
  Json getTransmitAttachmentWithGroupInfo(const GroupInfo& group) const;
  static Json getTransmitAttachmentWithTopicInfo(const TopicInfo& topic, const GroupInfo& group, int64_t kind);
  static Json transmitSubAttachmentWith(const TopicInfo& topic, const GroupInfo& group, int64_t kind);
};
