#include "app/account/data/records/InviteCodeInfo.h"

#include "platform/core/DictionaryValues.h"

InviteCodeInfo InviteCodeInfo::fromDictionary(const Json& item) {
  InviteCodeInfo info;
  if (!item.is_object()) return info;
  info.displayname = DictionaryValues::text(item, "displayname");
  info.dwcode = DictionaryValues::text(item, "dwcode");
  info.canDelete = DictionaryValues::integer(item, "canDel");
  info.activeStatus = DictionaryValues::integer(item, "isActive");
  return info;
}
