#include "app/friends/records/FriendCheckInfo.h"

#include "app/contacts/records/PersonTongInfo.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"

namespace {

std::string friendCheckText(const Json& item, const char* key) { return DictionaryValues::optionalText(item, key).value_or(""); }

int64_t friendCheckInteger(const Json& item, const char* key) {
  const auto number = DictionaryValues::number(item, key);
  return number ? JsonValues::integer(*number) : 0;
}

}  // namespace

Json FriendCheckInfo::dictionary() const {
  return Json{{"uid", other}, {"name", otherName}, {"sex", -1}, {"right", -1}, {"isFriend", status == kAgreed ? 1 : 0}};
}

std::shared_ptr<FriendCheckInfo> FriendCheckInfo::fromServiceJson(const Json& item) {
  if (!item.is_object()) return nullptr;
  auto info = std::make_shared<FriendCheckInfo>();
  info->fcId = friendCheckInteger(item, "id");
  info->sender = friendCheckText(item, "sender");
  info->receiver = friendCheckText(item, "receiver");
  info->other = friendCheckText(item, "other");
  info->otherName = friendCheckText(item, "othername");
  info->otherSchoolid = friendCheckText(item, "otherschoolid");
  info->otherSchoolName = friendCheckText(item, "otherschoolname");
  info->headPic = friendCheckText(item, "pic");
  info->msg = friendCheckText(item, "msg");
  info->alias = friendCheckText(item, "alias");
  info->status = friendCheckInteger(item, "status");
  info->insertTime = friendCheckText(item, "inserttime");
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
    if (time > newest) {
      newest = time;
      latest = request->insertTime;
    }
  }
  return latest;
}
