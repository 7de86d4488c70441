/*
 * Turns one entry of the join-request inbox into a record, and later gives its applicant back as a
 * person object. Parsing always yields a record, so a caller tells a bad entry by its empty fields
 * and not by null. The applicant's id and name read here are the ones dictionary() hands on.
 */
#include "app/group/data/records/GroupCheckInfo.h"

#include "app/group/data/records/GroupRecordRules.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

std::shared_ptr<GroupCheckInfo> GroupCheckInfo::parserGroupCheckInfoWithDictionary(const Json& entry) {
  using V = DictionaryValues;
  auto info = std::make_shared<GroupCheckInfo>();
  // An entry that is no object gives a record with its defaults: empty texts and zero numbers.
  if (!entry.is_object()) return info;
  info->groupCheckId = V::text(entry, "id");
  info->groupCheckType = V::integer(entry, "type");
  info->groupName = V::text(entry, "c_name");
  info->groupId = V::text(entry, "circleId");
  // The logo wins: photoList is read only when logo_img holds no object. A logo object without
  // "litimg" therefore still leaves the member photos empty.
  if (const Json* logo = GroupRecordRules::object(entry, "logo_img")) {
    info->groupPicUrl = V::text(*logo, "litimg");
  } else if (const Json* photos = DictionaryValues::member(entry, "photoList"); photos && photos->is_array()) {
    for (const Json& photo : *photos) {
      // Items that are not strings are dropped, so ["a", 5, "b"] gives two pictures.
      if (photo.is_string()) info->groupMemberPicArray.push_back(photo.get<std::string>());
    }
  }
  info->checkPersonName = V::text(entry, "checkPersonName");
  info->checkPersonId = V::text(entry, "checkPersonId");
  info->checkTime = V::text(entry, "checkTime");
  info->checkPersonSchoolName = V::text(entry, "check_schoolName");
  info->checkPersonPic = V::text(entry, "checkPersonPhoto");
  info->applyPersonId = V::text(entry, "personId");
  info->applyPersonPic = V::text(entry, "u_photo");
  info->applyPersonName = V::text(entry, "u_name");
  info->applyPersonSchoolName = V::text(entry, "u_schoolName");
  info->applyDescription = V::text(entry, "joinDesc");
  info->applyTime = V::text(entry, "applyTime");
  info->checkState = V::integer(entry, "isCheck");
  info->unReadCount = V::integer(entry, "count");
  return info;
}

Json GroupCheckInfo::dictionary() const { return GroupRecordRules::personObject(applyPersonId, applyPersonName); }
