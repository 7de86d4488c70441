#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class PersonTongInfo;
class PetalInfo;

// One member of a group or of a chat group; members are compared by createrId.
class MemberInfo {
 public:
  static constexpr int64_t kMember = 0;
  static constexpr int64_t kManager = 1;
  static constexpr int64_t kCreator = 5;

  std::string createrId;
  std::string uid;
  std::string puid;
  std::string realName;
  std::string attRealName;  // local
  std::string headPicUrl;
  std::string eMail;
  std::string phoneNumber;
  std::string facilityName;
  std::string fid;
  int64_t memberManageType = kMember;
  int64_t newManageType = 0;  // local
  int64_t attentioned = 0;    // local
  std::string fullPin;
  std::string simPin;
  std::shared_ptr<PersonTongInfo> tongInfo;
  std::shared_ptr<PetalInfo> petalInfo;
  Json petalDataArray;  // the member's petal data items; null when none

  // The member as a person object for the petal popup.
  Json dictionary() const;
  // The index of the first member with this createrId; GroupRecordRules::kNotFound.
  int64_t isContainedInObjectArray(const std::vector<std::shared_ptr<MemberInfo>>& members) const;
  // The same search; the member found is removed from the list.
  int64_t removeObjectInArray(std::vector<std::shared_ptr<MemberInfo>>& members) const;
  // The index of the first entry that is a number whose decimal text is createrId.
  int64_t isContainedInIdArray(const Json& ids) const;
};
