#pragma once

#include <cstdint>
#include <string>

// One action in a group from the friends' activity feed: who did what (the
// action code and its text) to which group, topic or reply.
class GroupActivityInfo {
 public:
  // Action codes.
  static constexpr int64_t kCreateGroup = 1;
  static constexpr int64_t kJoinGroup = 2;
  static constexpr int64_t kQuitGroup = 3;
  static constexpr int64_t kDismissGroup = 4;
  static constexpr int64_t kPublishTopic = 5;
  static constexpr int64_t kDeleteTopic = 6;
  static constexpr int64_t kUpdateTopic = 7;
  static constexpr int64_t kReply = 8;
  static constexpr int64_t kComment = 9;

  virtual ~GroupActivityInfo() = default;

  // The text shown after the actor's name for codes 1 to 9; "" for any other.
  static std::string getActionStr(int64_t code);

  int64_t actionType = 0;
  std::string actionStr;
  std::string actionUserName;
  std::string actionUserId;
  std::string actionUserPic;
  std::string actionContent;
  std::string actionTime;
  std::string groupId;
  std::string groupName;
  std::string topicId;
  std::string topicTitle;
  std::string topicCreaterId;
  std::string topicCreaterName;
  std::string invitationContent;
  std::string invitationCreaterId;
  std::string invitationCreaterName;
};
