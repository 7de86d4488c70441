/*
 * Builds a member's person object and looks members up by createrId in member lists and id lists.
 * Removal reuses the object search, so both act on the same first match.
 */
#include "app/group/data/records/MemberInfo.h"

#include "app/group/data/records/GroupRecordRules.h"
#include "platform/core/JsonValues.h"

Json MemberInfo::dictionary() const { return GroupRecordRules::personObject(createrId, realName); }

int64_t MemberInfo::isContainedInObjectArray(const std::vector<std::shared_ptr<MemberInfo>>& members) const {
  for (size_t i = 0; i < members.size(); ++i) {
    // Null entries are skipped but still counted, so the index fits the list as it stands.
    if (members[i] && members[i]->createrId == createrId) return static_cast<int64_t>(i);
  }
  return GroupRecordRules::kNotFound;
}

int64_t MemberInfo::removeObjectInArray(std::vector<std::shared_ptr<MemberInfo>>& members) const {
  const int64_t index = isContainedInObjectArray(members);
  if (index != GroupRecordRules::kNotFound) members.erase(members.begin() + index);
  return index;
}

int64_t MemberInfo::isContainedInIdArray(const Json& ids) const {
  if (createrId.empty() || !ids.is_array()) return GroupRecordRules::kNotFound;
  for (size_t i = 0; i < ids.size(); ++i) {
    // Ids sent as strings do not match: for createrId "42", the list ["42", 42] gives 1.
    if (ids[i].is_number() && JsonValues::text(ids[i]) == createrId) return static_cast<int64_t>(i);
  }
  return GroupRecordRules::kNotFound;
}
