/*
 * Turns the group service's reply maps into results for the screens. Each page or verdict function
 * deals first with a reply that never came (nullopt), then with the service's "result" flag, and
 * then digs through "data" and its "list" for records and counts. They differ in what a refusal
 * becomes: the plain pages give nullopt, oneGroup and searchedFeedPage hand the reply back
 * unchanged, and verdict and topicPage give a false "result" with the error text. Records are
 * built by the record classes' own parsers, except members, which are filled in here.
 */
#include "app/group/data/GroupAPIShapes.h"

#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/group/data/records/ReplyMyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace group_api_shapes {

using V = DictionaryValues;

bool succeeded(const Json& reply) { return V::flag(reply, "result"); }

// Stricter than succeeded: a "result" of 2 passes there but not here.
bool resultIsOne(const Json& reply) { return V::integer(reply, "result") == 1; }

const Json* dataObject(const Json& reply) {
  const Json* data = DictionaryValues::member(reply, "data");
  return data && data->is_object() ? data : nullptr;
}

// A non-null list implies that dataObject also finds its object, which groupPage and replyPage
// rely on.
const Json* dataList(const Json& reply) {
  const Json* data = dataObject(reply);
  const Json* list = data ? DictionaryValues::member(*data, "list") : nullptr;
  return list && list->is_array() ? list : nullptr;
}

Result refusal(const Json& reply) {
  GroupAPIResult result;
  result.values = reply;
  return result;
}

// Either sign is enough. With a page size of 20, page 3 of a pageCount of 3 is the last even when
// full, and page 2 with 12 entries is the last whatever pageCount says.
bool isLastPage(const Json& data, int64_t page, size_t entries, int64_t pageSize) {
  return page == V::integer(data, "pageCount") || static_cast<int64_t>(entries) < pageSize;
}

Result verdict(const Reply& reply) {
  if (!reply) return std::nullopt;
  GroupAPIResult result;
  const bool ok = succeeded(*reply);
  result.values["result"] = ok;
  // The service words success and refusal under different keys; both end up under "msg", so a
  // caller reads one key.
  result.values["msg"] = V::text(*reply, ok ? "msg" : "errorMsg");
  return result;
}

Result oneGroup(const Reply& reply) {
  if (!reply) return std::nullopt;
  if (!succeeded(*reply)) return refusal(*reply);
  GroupAPIResult result;
  const Json* data = dataObject(*reply);
  // An accepted reply without a data object has no group to show, so it counts as no reply rather
  // than as a refusal.
  if (!data) return std::nullopt;
  result.values["result"] = true;
  result.groupInfo = GroupInfo::configGroupInfo(jsonCompact(*data));
  return result;
}

Result groupPage(const Reply& reply, int64_t page, int64_t pageSize) {
  if (!reply || !succeeded(*reply)) return std::nullopt;
  const Json* list = dataList(*reply);
  if (!list) return std::nullopt;
  // The list was found inside this object, so it can be dereferenced without another check.
  const Json& data = *dataObject(*reply);
  GroupAPIResult result;
  for (const Json& entry : *list) result.joinList.push_back(GroupInfo::configGroupInfo(jsonCompact(entry)));
  result.values["totalPage"] = V::integer(data, "pageCount");
  result.values["totalResult"] = V::integer(data, "allCount");
  result.values["hasAll"] = isLastPage(data, page, list->size(), pageSize);
  return result;
}

Result memberPage(const Reply& reply, int64_t page, bool filterManager, bool readPuid) {
  constexpr int64_t kMemberPageSize = 20;
  if (!reply || !succeeded(*reply)) return std::nullopt;
  const Json* data = dataObject(*reply);
  if (!data) return std::nullopt;
  GroupAPIResult result;
  // Unlike groupPage, a missing list still gives a result, with no members but with the counts
  // from the data object.
  if (const Json* list = dataList(*reply)) {
    for (const Json& entry : *list) {
      // With filterManager set, just the entries whose "manager" is 0 are kept.
      if (filterManager && V::integer(entry, "manager") != 0) continue;
      auto member = std::make_shared<MemberInfo>();
      member->realName = V::text(entry, "name");
      member->headPicUrl = V::text(entry, "pic");
      member->createrId = V::text(entry, "uid");
      if (readPuid) member->puid = V::text(entry, "puid");
      member->eMail = V::text(entry, "email");
      member->phoneNumber = V::text(entry, "phone");
      member->facilityName = V::text(entry, "schoolname");
      member->memberManageType = V::integer(entry, "manager");
      result.members.push_back(std::move(member));
    }
  }
  result.values["result"] = true;
  result.values["totalPage"] = V::integer(*data, "pageCount");
  result.values["totalResult"] = V::integer(*data, "allCount");
  result.values["hasAll"] = isLastPage(*data, page, result.members.size(), kMemberPageSize);
  return result;
}

Result topicPage(const Reply& reply, const std::string& groupId) {
  if (!reply) return std::nullopt;
  GroupAPIResult result;
  const bool ok = succeeded(*reply);
  result.values["result"] = ok;
  if (!ok) {
    result.values["msg"] = V::text(*reply, "errorMsg");
    return result;
  }
  const Json* data = dataObject(*reply);
  // Accepted but without data: the caller gets a true "result" and nothing else, not even rights.
  if (!data) return result;
  if (const Json* circle = DictionaryValues::member(*data, "circle"); circle && circle->is_object()) {
    result.values["circle"] = *circle;
  }
  const Json* rights = DictionaryValues::member(*data, "userAuth");
  // The rights must be built before the list is read, since every topic parsed below is given
  // them. Without "userAuth" the parser receives a null Json.
  result.userAuth = UserAuthority::configUserAuthority(rights ? *rights : Json());
  if (const Json* time = DictionaryValues::member(*data, "update_time")) {
    result.values["updateTime"] = std::to_string(JsonValues::integer(*time));
  }
  // A page without its list is no page: without "totalResult" the screens keep their rows.
  if (const Json* list = dataList(*reply)) {
    result.values["totalResult"] = V::integer(*data, "allCount");
    for (const Json& entry : *list) {
      result.topicList.push_back(TopicInfo::parserListTopicInfo(entry, result.userAuth, groupId));
    }
  }
  return result;
}

Result replyPage(const Reply& reply) {
  if (!reply || !succeeded(*reply)) return std::nullopt;
  const Json* list = dataList(*reply);
  if (!list) return std::nullopt;
  const Json& data = *dataObject(*reply);
  GroupAPIResult result;
  for (const Json& entry : *list) result.replyList.push_back(ReplyInfo::parserReplyInfoWithDictionary(entry));
  result.values["totalPage"] = V::integer(data, "pageCount");
  result.values["totalResult"] = V::integer(data, "allCount");
  return result;
}

Result feedPage(const Reply& reply, const std::function<std::shared_ptr<ReplyMyInfo>(const Json&)>& parse) {
  if (!reply || !succeeded(*reply)) return std::nullopt;
  GroupAPIResult result;
  const Json* data = dataObject(*reply);
  const Json empty = Json::object();
  // A count that is not a number stays out, so the page does not read as an empty feed.
  if (DictionaryValues::number(data ? *data : empty, "allCount")) {
    result.values["totalResult"] = V::integer(*data, "allCount");
  }
  result.values["totalPages"] = V::integer(data ? *data : empty, "pageCount");
  if (const Json* list = dataList(*reply)) {
    // Set before the entries are read, so an empty list still counts as given.
    result.replymyListGiven = true;
    // The caller supplies the parser because feeds that share this page layout may differ in their
    // entries.
    for (const Json& entry : *list) result.replymyList.push_back(parse(entry));
  }
  return result;
}

Result searchedFeedPage(const Reply& reply) {
  if (!reply) return std::nullopt;
  if (!succeeded(*reply)) return refusal(*reply);
  GroupAPIResult result;
  const Json* data = dataObject(*reply);
  const Json empty = Json::object();
  // Lets the counts below be read the same way whether or not the reply has a data object.
  const Json& fields = data ? *data : empty;
  const Json* list = dataList(*reply);
  if (list) {
    result.replymyListGiven = true;
    for (const Json& entry : *list) result.replymyList.push_back(ReplyMyInfo::parserReplyMyInfo(entry));
  }
  result.values["totalResult"] = V::integer(fields, "allCount");
  result.values["totalPages"] = V::integer(fields, "pageCount");
  // A reply without a list ends the paging. Otherwise the page number and size are the ones the
  // reply reports, as this function is not told what was asked for.
  result.values["hasAll"] =
      !list || isLastPage(fields, V::integer(fields, "page"), list->size(), V::integer(fields, "pageSize"));
  return result;
}

}  // namespace group_api_shapes
