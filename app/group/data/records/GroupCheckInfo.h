#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class PersonTongInfo;

// One entry of the join-request inbox.
class GroupCheckInfo {
 public:
  // groupCheckType: 0 a user asks to join a group the user manages, 1 the user's
  // own request, 2 an invitation of the user, 3 a manager's decision, -1 a member left.
  std::string groupCheckId;
  int64_t groupCheckType = 0;
  std::string groupName;
  std::string groupId;
  std::string groupPicUrl;
  std::vector<std::string> groupMemberPicArray;
  std::string checkPersonName;
  std::string checkPersonId;
  std::string checkTime;
  std::string checkPersonSchoolName;
  std::string checkPersonPic;
  std::string applyPersonId;
  std::string applyPersonPic;
  std::string applyPersonName;
  std::string applyPersonSchoolName;
  std::string applyDescription;
  std::string applyTime;
  // 0 not decided, 1 agreed, -1 refused, 2 / -2 agreed / refused by another manager.
  int64_t checkState = 0;
  int64_t unReadCount = 0;
  std::shared_ptr<PersonTongInfo> tongInfo;  // local

  static std::shared_ptr<GroupCheckInfo> parserGroupCheckInfoWithDictionary(const Json& entry);
  // The applicant as a person object for the petal popup.
  Json dictionary() const;
};
