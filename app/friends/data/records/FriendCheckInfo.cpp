/*
 * Builds friend request records from JSON, describes the other party as JSON and finds the newest
 * request time. listFromServiceJson makes each record through fromServiceJson and drops the items
 * that one rejects, so its list holds no null. latestInsertTime compares times as numbers but
 * returns the original text, which can be stored and passed in again.
 */
#include "app/friends/data/records/FriendCheckInfo.h"

#include "app/contacts/data/records/PersonTongInfo.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Strings.h"

Json FriendCheckInfo::dictionary() const {
  // The record holds no sex or right, so both are a constant -1. Waiting (0) and refused (-1) both
  // give isFriend 0.
  return Json{{"uid", other}, {"name", otherName}, {"sex", -1}, {"right", -1}, {"isFriend", status == kAgreed ? 1 : 0}};
}

std::shared_ptr<FriendCheckInfo> FriendCheckInfo::fromServiceJson(const Json& item) {
  if (!item.is_object()) return nullptr;
  auto info = std::make_shared<FriendCheckInfo>();
  info->fcId = DictionaryValues::integer(item, "id");
  info->sender = DictionaryValues::text(item, "sender");
  info->receiver = DictionaryValues::text(item, "receiver");
  info->other = DictionaryValues::text(item, "other");
  info->otherName = DictionaryValues::text(item, "othername");
  info->otherSchoolid = DictionaryValues::text(item, "otherschoolid");
  info->otherSchoolName = DictionaryValues::text(item, "otherschoolname");
  info->headPic = DictionaryValues::text(item, "pic");
  info->msg = DictionaryValues::text(item, "msg");
  info->alias = DictionaryValues::text(item, "alias");
  info->status = DictionaryValues::integer(item, "status");
  info->insertTime = DictionaryValues::text(item, "inserttime");
  // tongInfo is not read from the item and is still null here.
  return info;
}

std::vector<std::shared_ptr<FriendCheckInfo>> FriendCheckInfo::listFromServiceJson(const Json& list) {
  std::vector<std::shared_ptr<FriendCheckInfo>> requests;
  if (!list.is_array()) return requests;
  for (const Json& item : list)
    if (auto request = fromServiceJson(item)) requests.push_back(std::move(request));
  return requests;
}

std::string FriendCheckInfo::latestInsertTime(const std::vector<std::shared_ptr<FriendCheckInfo>>& requests,
                                              const std::string& stored) {
  std::string latest = stored;
  int64_t newest = Strings::integerValue(stored);
  for (const auto& request : requests) {
    if (!request) continue;
    const int64_t time = Strings::integerValue(request->insertTime);
    // Strictly newer, so on a tie the earlier text stays: stored "100" with requests "90", "100"
    // and "250" gives "250", and without the last one "100".
    if (time > newest) {
      newest = time;
      latest = request->insertTime;
    }
  }
  return latest;
}
