#include "app/account/data/records/UserPrivacyInfo.h"

#include "platform/core/DictionaryValues.h"

UserPrivacyInfo UserPrivacyInfo::fromObject(const Json& item) {
  UserPrivacyInfo info;
  info.type = DictionaryValues::integer(item, "type");
  info.code = DictionaryValues::integer(item, "code");
  info.status = DictionaryValues::integer(item, "status");
  info.typeName = DictionaryValues::text(item, "typeName");
  return info;
}

std::vector<UserPrivacyInfo> UserPrivacyInfo::listFromMsg(const Json& msg) {
  std::vector<UserPrivacyInfo> items;
  if (!msg.is_array()) return items;
  for (const Json& entry : msg) {
    if (entry.is_object()) items.push_back(fromObject(entry));
  }
  return items;
}

int64_t UserPrivacyInfo::statusOfCode(const std::vector<UserPrivacyInfo>& items, int64_t code) {
  for (const UserPrivacyInfo& item : items) {
    if (item.code == code) return item.status;
  }
  return 0;
}
