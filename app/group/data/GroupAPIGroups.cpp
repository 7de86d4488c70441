// The group, member, join-request, folder, market, course-class and group QR operations.
#include "app/foundation/QMDESEncrypt.h"
#include "app/foundation/ServiceHosts.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIShapes.h"
#include "app/group/data/records/GroupCategoryInfo.h"
#include "app/group/data/records/GroupCheckInfo.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/GroupRecordRules.h"
#include "app/group/data/records/MemberInfo.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace group_api_groups_detail {

using V = DictionaryValues;

// Sent in the query and also given to groupPage to read the answer with, so both uses must keep
// the same number. The market size below works the same way.
constexpr int64_t kRecommendPageSize = 25;
constexpr int64_t kMarketPageSize = 20;
constexpr int64_t kMemberPageSize = 20;

// The separator goes before each part but the first: "5" and "7" with "," give "5,7". An empty
// list gives the empty text.
std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
  return text;
}

std::shared_ptr<GroupFolderInfo> folder(std::string id, std::string name) {
  auto info = std::make_shared<GroupFolderInfo>();
  info->groupFolderId = std::move(id);
  info->groupFolderName = std::move(name);
  return info;
}

// The member query: by group id when there is one, else by board id.
Json memberParams(const std::string& groupId, const std::string& bbsid, const std::string& uid,
                  const std::string& nameKey, int64_t page) {
  Json params = Json::object();
  // The group id wins: when both ids are given, the board id is not sent. With neither, "bbsid"
  // goes out as the empty text.
  if (!groupId.empty()) {
    params["circleId"] = groupId;
  } else {
    params["bbsid"] = bbsid;
  }
  params["uid"] = uid;
  // Without a name the key is left out altogether, which lets the plain member list and the member
  // search share this query.
  if (!nameKey.empty()) params["name"] = nameKey;
  params["page"] = page;
  params["pageSize"] = kMemberPageSize;
  return params;
}

}  // namespace group_api_groups_detail

// Joined and recommended groups.

GroupAPI::Result GroupAPI::getGroupListInfo(const std::string& uid, const std::string& fid) {
  using namespace group_api_shapes;
  using group_api_groups_detail::V;
  const auto reply = get(kMyJoinCircles, {{"uid", uid}, {"fid", fid}, {"page", 1}, {"pageSize", -1}});
  // No reply and a refusal both end as nothing here, so the caller cannot tell them apart or read
  // the service's message.
  if (!reply || !succeeded(*reply)) return std::nullopt;
  const Json* data = dataObject(*reply);
  if (!data) return std::nullopt;
  GroupAPIResult result;
  // A missing folder list is no failure: the groups are still read and `folderList` stays empty.
  if (const Json* folders = DictionaryValues::member(*data, "folder_list"); folders && folders->is_array()) {
    for (const Json& entry : *folders) {
      // The id is read as a number and turned into text, because the record keeps it as text: 12
      // becomes "12".
      result.folderList.push_back(group_api_groups_detail::folder(std::to_string(V::integer(entry, "id")),
                                                                  GroupRecordRules::sentText(entry, "name")));
    }
  }
  if (const Json* list = dataList(*reply)) {
    // configGroupInfo takes JSON text, so each parsed entry is written out again before it is
    // handed over.
    for (const Json& entry : *list) result.groupList.push_back(GroupInfo::configGroupInfo(jsonCompact(entry)));
  }
  // Nothing is put in `values`, so success shows in the result being there and not in its result()
  // flag.
  return result;
}

GroupAPI::Result GroupAPI::getAllGroupDataInfo(const std::string& uid, const std::string& fid) {
  using group_api_groups_detail::V;
  const auto reply = get(kMyJoinCircles3, {{"uid", uid}, {"fid", fid}});
  if (!reply || !group_api_shapes::succeeded(*reply)) return std::nullopt;
  // Here "data" is itself the array of folders and groups, whereas getGroupListInfo needs an
  // object holding separate lists.
  const Json* data = DictionaryValues::member(*reply, "data");
  if (!data || !data->is_array()) return std::nullopt;
  GroupAPIResult result;
  // Sorts one mixed list into three. For group A, folder F holding B, then group C, `allDataList`
  // becomes A, F, C in the service's order, `groupList` becomes A, B, C and `folderList` just F.
  // An entry whose "isFolder" is neither 0 nor 1 is dropped.
  for (const Json& entry : *data) {
    if (!entry.is_object()) continue;
    const int64_t isFolder = V::integer(entry, "isFolder");
    if (isFolder == 1) {
      auto info = group_api_groups_detail::folder(V::text(entry, "id"), V::text(entry, "name"));
      result.folderList.push_back(info);
      result.allDataList.emplace_back(info);
      if (const Json* groups = DictionaryValues::member(entry, "list"); groups && groups->is_array()) {
        for (const Json& group : *groups) {
          // Groups inside a folder go to `groupList` only. In `allDataList` the folder stands for
          // them, so a screen showing that list has them once, behind their folder.
          if (group.is_object()) result.groupList.push_back(GroupInfo::configGroupInfo(jsonCompact(group)));
        }
      }
    } else if (isFolder == 0) {
      auto group = GroupInfo::configGroupInfo(jsonCompact(entry));
      result.groupList.push_back(group);
      result.allDataList.emplace_back(group);
    }
  }
  return result;
}

GroupAPI::Result GroupAPI::getRecommendGroupListInfo(const std::string& uid, int64_t page) {
  using group_api_groups_detail::kRecommendPageSize;
  return group_api_shapes::groupPage(
      get(kRecomCircleList, {{"uid", uid}, {"page", page}, {"pageSize", kRecommendPageSize}}), page,
      kRecommendPageSize);
}

GroupAPIResult GroupAPI::getMyGroupAndRecommendGroupListInfo(const std::string& uid, const std::string& fid,
                                                             int64_t /*publicType*/, int64_t /*sortOrder*/) {
  // Runs two blocking requests, one after the other, and joins their answers. Either may fail
  // without spoiling the other, which is why this returns a plain result and not an optional one.
  GroupAPIResult result;
  if (auto joined = getGroupListInfo(uid, fid)) {
    result.groupList = std::move(joined->groupList);
    result.folderList = std::move(joined->folderList);
  } else {
    // The lists are empty both after a failure and for a user without groups, so the empty text
    // under these keys is what marks the failure.
    result.values["groupList"] = "";
    result.values["folderList"] = "";
  }
  if (auto recommended = getRecommendGroupListInfo(uid, 1)) {
    // The recommended page is kept as a whole result of its own, so its groups and values do not
    // mix with those of the joined groups.
    result.recommendGroupListDic = std::make_shared<GroupAPIResult>(std::move(*recommended));
  } else {
    result.values["recommendGroupListDic"] = "";
  }
  return result;
}

GroupAPI::Result GroupAPI::getGroupResListInfo(const std::string& uid, const std::vector<std::string>& bbsids) {
  const std::string ids = group_api_groups_detail::joined(bbsids, ",");
  // Without ids there is nothing to ask, so no request is made. A list holding one empty id ends
  // here too, since it also joins to the empty text.
  if (ids.empty()) return std::nullopt;
  const auto reply = post(groupUrl(kGetCircles), {{"uid", uid}}, {{"bbsids", ids}}, false);
  // A reply without a data object counts as failed, but a data object without a list gives a
  // result with no groups.
  if (!reply || !group_api_shapes::succeeded(*reply) || !group_api_shapes::dataObject(*reply)) return std::nullopt;
  GroupAPIResult result;
  if (const Json* list = group_api_shapes::dataList(*reply)) {
    for (const Json& entry : *list) result.groupList.push_back(GroupInfo::configGroupInfo(jsonCompact(entry)));
  }
  return result;
}

// Sends the whole order as one JSON text in the "circle_sort" field. Bytes that are not valid
// UTF-8 are replaced while the text is written, where the default handler would throw. Anything
// but a filled array ends without a request.
GroupAPI::Reply GroupAPI::sortAllGroupDataInfo(const std::string& uid, const Json& entries) {
  if (!entries.is_array() || entries.empty()) return std::nullopt;
  // Compact, with every character beyond ASCII as a \u escape.
  const std::string text = entries.dump(-1, ' ', true, Json::error_handler_t::replace);
  return post(groupUrl(kUpdateMyCircleSort), {{"uid", uid}}, {{"circle_sort", text}}, false);
}

GroupAPI::Reply GroupAPI::addGroupTopState(const std::string& uid, const std::string& groupId) {
  return get(kCircleTopSet, {{"uid", uid}, {"circleId", groupId}});
}

GroupAPI::Reply GroupAPI::cancelGroupTopState(const std::string& uid, const std::string& groupId) {
  return get(kCircleTopCancel, {{"uid", uid}, {"circleId", groupId}});
}

// The market.

GroupAPI::Result GroupAPI::getGroupCategoryListInfo(const std::string& uid) {
  using group_api_groups_detail::V;
  const auto reply = get(kCategoryList, {{"uid", uid}});
  if (!reply) return std::nullopt;
  GroupAPIResult result;
  // A refusal still gives a result, with the service's reply as its `values`, so the caller can
  // show msg(). Nothing is returned only when no reply came.
  if (!group_api_shapes::succeeded(*reply)) {
    result.values = *reply;
    return result;
  }
  if (const Json* data = DictionaryValues::member(*reply, "data"); data && data->is_array()) {
    for (const Json& entry : *data) {
      auto category = std::make_shared<GroupCategoryInfo>();
      category->categoryName = GroupRecordRules::sentText(entry, "name");
      category->categoryId = V::text(entry, "id");
      category->categoryPicUrl = V::text(entry, "logo");
      // The photo list is a fallback, read only for an entry without "logo_img". Items in it that
      // are not text are skipped.
      if (!DictionaryValues::member(entry, "logo_img")) {
        if (const Json* photos = DictionaryValues::member(entry, "photoList"); photos && photos->is_array()) {
          for (const Json& photo : *photos) {
            if (photo.is_string()) category->categoryPicArray.push_back(photo.get<std::string>());
          }
        }
      }
      result.category.push_back(std::move(category));
    }
  }
  // On success these flags are set by hand and not copied from the reply. The request has no page,
  // so the one answer is the complete list and `hasAll` is true.
  result.values["result"] = true;
  result.values["hasAll"] = true;
  return result;
}

// The plain market list is a search with an empty key. The public flag has no effect on the
// request.
GroupAPI::Result GroupAPI::getAllGroupListInfo(const std::string& uid, const std::string& categoryId, bool /*isPublic*/,
                                               int64_t page, int64_t sortOrder) {
  return getSearchJoinListInfo(uid, categoryId, "", page, 0, sortOrder);
}

// Both market lists come through here. `publicType` is not sent: "ispublic" goes out as the empty
// text whatever the caller passes.
GroupAPI::Result GroupAPI::getSearchJoinListInfo(const std::string& uid, const std::string& categoryId,
                                                 const std::string& key, int64_t page, int64_t /*publicType*/,
                                                 int64_t sortOrder) {
  Json params = {{"uid", uid},
                 {"ispublic", ""},
                 {"categoryId", categoryId},
                 {"page", page},
                 {"pageSize", group_api_groups_detail::kMarketPageSize},
                 {"kw", key}};
  // An order of 0 is sent as the empty text, any other as its number: 0 gives "", 2 gives 2.
  params["order"] = sortOrder == 0 ? Json("") : Json(sortOrder);
  return parseGroupListInfoWithUrl(groupUrl(kCircleList), page, params, true);
}

// `page` serves only to read the answer and is not added to the query, so it must equal the "page"
// in `params`. The answer is read with the market's page size, so `params` should ask for 20 a
// page as well.
GroupAPI::Result GroupAPI::parseGroupListInfoWithUrl(const std::string& url, int64_t page, const Json& params,
                                                     bool useToken) {
  return group_api_shapes::groupPage(httpGetWithUrl(url, params, useToken), page,
                                     group_api_groups_detail::kMarketPageSize);
}

// One group.

GroupAPI::Result GroupAPI::getGroupInfoWithUid(const std::string& uid, const std::string& bbsid,
                                               const std::string& groupId, int64_t imageWidth, int64_t stype,
                                               const std::string& sinfo) {
  Json params = {{"circleId", groupId}, {"bbsid", bbsid}, {"uid", uid}, {"maxW", imageWidth}};
  // With an `stype` of 0 both source fields stay out of the request and `sinfo` is ignored, even
  // when it is filled.
  if (stype != 0) {
    params["stype"] = stype;
    params["sinfo"] = sinfo;
  }
  return group_api_shapes::oneGroup(get(kGetCircle, params));
}

// Names the group by a JSON text in the body where getGroupInfoWithUid sends ids in the query.
// Both answers are read by the same rule.
GroupAPI::Result GroupAPI::getResGroupInfoWithUid(const std::string& uid, const std::string& groupJsonInfo,
                                                  int64_t imageWidth, int64_t stype, const std::string& sinfo) {
  Json body = {{"info", groupJsonInfo}};
  if (stype != 0) {
    body["stype"] = stype;
    body["sinfo"] = sinfo;
  }
  return group_api_shapes::oneGroup(post(groupUrl(kGetCircle2), {{"uid", uid}, {"maxW", imageWidth}}, body, false));
}

// Creating and changing groups.

GroupAPI::Reply GroupAPI::goCreateGroupWithUUID(const std::string& uid, const std::string& name,
                                                const std::string& inviteUids, const std::string& mailPhoneIds,
                                                const std::string& inviteDeptids, const std::string& groupType,
                                                const std::string& introduce, const std::vector<uint8_t>& headData,
                                                const std::string& showGroup) {
  Json body = {{"uids", inviteUids},
               {"eps_name", mailPhoneIds},
               {"deptids", inviteDeptids},
               {"introduce", introduce},
               {"ispublic", showGroup}};
  // The binary wrapper keeps the image as raw bytes; a plain vector would turn into an array of
  // numbers. Without an image the files entry is left out and the group is created with its text
  // fields alone.
  if (!headData.empty()) body[kFilesKey] = {{"0", Json::binary(headData)}};
  // The user, the name and the join check travel in the query, the invited people and the other
  // settings in the body.
  return post(groupUrl(kAddCircle), {{"uid", uid}, {"name", name}, {"check", groupType}}, body, false);
}

GroupAPI::Reply GroupAPI::goCreateGroupWithUUID(const std::string& uid, const std::string& name,
                                                const std::string& inviteUids, const std::string& mailPhoneIds,
                                                const std::string& inviteDeptids, const std::string& groupType,
                                                const std::vector<uint8_t>& headData, const std::string& showGroup) {
  // "introduce" is still sent, as the empty text.
  return goCreateGroupWithUUID(uid, name, inviteUids, mailPhoneIds, inviteDeptids, groupType, "", headData, showGroup);
}

GroupAPI::Reply GroupAPI::modifyGroupInfoWithUUID(const std::string& uid, const std::string& groupId, int64_t type,
                                                  const std::string& value) {
  Json params = {{"uid", uid}, {"circleId", groupId}};
  // Each call changes one setting, under the key its number selects: type 3 with "1" sends check=1
  // beside the two ids.
  switch (type) {
    case 1: params["name"] = value; break;
    case 2:
    case 7: params["ispublic"] = value; break;
    case 3: params["check"] = value; break;
    case 4: params["showQrcode"] = value; break;
    case 5: params["memberVisible"] = value; break;
    case 6: params["expireTime"] = value; break;
    // An unknown number adds no setting, yet the request still goes out with the ids alone.
    default: break;
  }
  return get(kUpdateCircle, params);
}

// Gives just the parameter text, without address or question mark. The token flag makes no
// difference to it.
std::string GroupAPI::getUploadGroupHeadPicParamsWithUUID(const std::string& uid, const std::string& groupId,
                                                          bool /*useToken*/) {
  return getApiURLParamStringWithDictionary({{"uid", uid}, {"circleId", groupId}});
}

// Only builds the address and sends nothing; the caller does the upload itself.
std::string GroupAPI::uploadGroupLogoUrlWithUUID(const std::string& uid, const std::string& groupId) {
  return groupUrl(kUploadCircleLogo) + "?" + getUploadGroupHeadPicParamsWithUUID(uid, groupId, true);
}

GroupAPI::Reply GroupAPI::goDismissGroupWithUUID(const std::string& uid, const std::string& groupId) {
  return get(kDisCircle, {{"uid", uid}, {"circleId", groupId}});
}

GroupAPI::Reply GroupAPI::escapeGroupWithUUID(const std::string& uid, const std::string& groupId) {
  return get(kQuitCircle, {{"uid", uid}, {"circleId", groupId}});
}

GroupAPI::Reply GroupAPI::goJoinGroupWithUUID(const std::string& uid, const std::string& groupId,
                                              const std::string& joinCheck) {
  // The applicant's words go out as "joinDesc", and "type" is the same for every join made through
  // here.
  return get(kJoinCircle, {{"uid", uid}, {"circleId", groupId}, {"joinDesc", joinCheck}, {"type", 1}});
}

// Members and managers.

GroupAPI::Result GroupAPI::getAllMembersOfGroupWithID(const std::string& groupId, const std::string& bbsid,
                                                      const std::string& uid, const std::string& nameKey, int64_t page,
                                                      bool /*rePage*/, bool filterManager) {
  // The last argument is the one difference from getAllMembersOfClassMateWithBbsID when that is
  // asked by board id: same path, same query, but the reply is read with false there. `rePage` is
  // ignored in both.
  return group_api_shapes::memberPage(
      get(kCircleMems, group_api_groups_detail::memberParams(groupId, bbsid, uid, nameKey, page)), page, filterManager,
      true);
}

GroupAPI::Result GroupAPI::getAllMembersOfGroupWithID(const std::string& groupId, const std::string& uid,
                                                      const std::string& nameKey, int64_t page, bool rePage,
                                                      bool filterManager) {
  // The empty board id is harmless while `groupId` is filled, because memberParams then never
  // looks at it.
  return getAllMembersOfGroupWithID(groupId, "", uid, nameKey, page, rePage, filterManager);
}

GroupAPI::Result GroupAPI::getAllMembersListWithGroupID(const std::string& groupId, const std::string& uid,
                                                        int64_t page, bool filterManager) {
  // An empty name asks for all members, page by page, instead of a search.
  return getAllMembersOfGroupWithID(groupId, "", uid, "", page, false, filterManager);
}

GroupAPI::Result GroupAPI::getSearchMemberListInfo(const std::string& groupId, const std::string& uid,
                                                   const std::string& nameKey, int64_t page, bool filterManager) {
  return getAllMembersOfGroupWithID(groupId, "", uid, nameKey, page, false, filterManager);
}

GroupAPI::Result GroupAPI::getSearchMemberListInfoWithBBSID(const std::string& bbsid, const std::string& uid,
                                                            const std::string& nameKey, int64_t page,
                                                            bool filterManager) {
  // The empty group id is what makes memberParams search by board id, so it must stay empty here.
  return getAllMembersOfGroupWithID("", bbsid, uid, nameKey, page, false, filterManager);
}

GroupAPI::Result GroupAPI::getAllMembersOfClassMateWithBbsID(const std::string& bbsid, const std::string& uid,
                                                             const std::string& nameKey, int64_t page, bool /*rePage*/,
                                                             bool filterManager) {
  // Calls memberPage directly and not through the group variant, because that one would fix the
  // last argument to true.
  return group_api_shapes::memberPage(
      get(kCircleMems, group_api_groups_detail::memberParams("", bbsid, uid, nameKey, page)), page, filterManager,
      false);
}

GroupAPI::Result GroupAPI::getGroupManagersWithGroupID(const std::string& groupId, const std::string& uid,
                                                       int64_t orderType, int64_t page) {
  using group_api_groups_detail::V;
  // The page size is the largest 64-bit number, so the managers are asked for in one go and page 1
  // should hold them all.
  const auto reply =
      get(kManagers,
          {{"circleId", groupId}, {"uid", uid}, {"order", orderType}, {"page", page}, {"pageSize", kAllOnOnePage}});
  if (!reply) return std::nullopt;
  GroupAPIResult result;
  // A refusal hands the service's reply on as `values`, as getGroupCategoryListInfo does, so its
  // message stays readable.
  if (!group_api_shapes::succeeded(*reply)) {
    result.values = *reply;
    return result;
  }
  const Json* data = group_api_shapes::dataObject(*reply);
  // Past this point the page count is read from `data`, so a reply without the object ends as
  // nothing, while a missing list merely leaves `managerList` empty.
  if (!data) return std::nullopt;
  if (const Json* list = group_api_shapes::dataList(*reply)) {
    for (const Json& entry : *list) {
      auto manager = std::make_shared<MemberInfo>();
      manager->realName = V::text(entry, "name");
      manager->headPicUrl = V::text(entry, "pic");
      manager->createrId = V::text(entry, "uid");
      manager->memberManageType = V::integer(entry, "manager");
      result.managerList.push_back(std::move(manager));
    }
  }
  result.values["result"] = true;
  // Stored under another name than the service uses: "pageCount" in the reply becomes "totalPage"
  // in the result.
  result.values["totalPage"] = V::integer(*data, "pageCount");
  return result;
}

GroupAPI::Reply GroupAPI::goSetGroupManagerWithUUID(const std::string& uid, const std::string& groupId,
                                                    const std::string& memberUids, int64_t managerType) {
  return get(kSetManager, {{"circleId", groupId}, {"uid", uid}, {"uids", memberUids}, {"manager", managerType}});
}

GroupAPI::Reply GroupAPI::goInviteMembersWithUUID(const std::string& uid, const std::string& groupId,
                                                  const std::string& inviteUids, const std::string& mailPhoneIds,
                                                  const std::string& inviteDeptids) {
  // Uses the same three keys for the invited people as creating a group, but sends them in the
  // query and not in a body.
  return get(kAddCmems2, {{"uid", uid},
                          {"circleId", groupId},
                          {"uids", inviteUids},
                          {"eps_name", mailPhoneIds},
                          {"deptids", inviteDeptids}});
}

GroupAPI::Reply GroupAPI::goDeleteMembersWithUUID(const std::string& uid, const std::string& groupId,
                                                  const std::string& inviteUids) {
  return get(kDelCmems, {{"uid", uid}, {"circleId", groupId}, {"uids", inviteUids}});
}

// Join requests.

GroupAPI::Result GroupAPI::getLastestCheckGroupInfo(const std::string& uid) {
  const auto reply = get(kMsgCheck, {{"uid", uid}});
  // This service's replies are judged by resultIsOne, not by succeeded as the group lists are. A
  // refusal gives nothing here, whereas getGroupCheckList returns its message.
  if (!reply || !group_api_shapes::resultIsOne(*reply)) return std::nullopt;
  GroupAPIResult result;
  result.values["msg"] = DictionaryValues::text(*reply, "msg");
  // The message is kept even when no request is attached; `lastestCheckInfo` is then left as it
  // was created.
  if (const Json* data = GroupRecordRules::presentObject(*reply, "data")) {
    result.lastestCheckInfo = GroupCheckInfo::parserGroupCheckInfoWithDictionary(*data);
  }
  return result;
}

// Asks for the whole list at once: `page` is not sent, so calling with page 2 repeats the same
// request.
GroupAPI::Result GroupAPI::getGroupCheckList(const std::string& uid, int64_t /*page*/) {
  const auto reply = get(kJoinCheck, {{"uid", uid}});
  if (!reply) return std::nullopt;
  GroupAPIResult result;
  if (!group_api_shapes::resultIsOne(*reply)) {
    // The refusal text comes as "errorMsg" but is stored as "msg", the key that msg() reads.
    result.values["msg"] = DictionaryValues::text(*reply, "errorMsg");
    return result;
  }
  const Json* data = GroupRecordRules::presentObject(*reply, "data");
  // An accepted reply without data gives an empty result and no "allCount", not a failure.
  if (!data) return result;
  result.values["allCount"] = DictionaryValues::integer(*data, "allCount");
  if (const Json* list = group_api_shapes::dataList(*reply)) {
    for (const Json& entry : *list) {
      // Empty objects are skipped, as they would become blank rows, so the list can be shorter
      // than the one sent.
      if (entry.is_object() && !entry.empty()) {
        result.checkInfoList.push_back(GroupCheckInfo::parserGroupCheckInfoWithDictionary(entry));
      }
    }
  }
  return result;
}

GroupAPI::Reply GroupAPI::agreeOrRefuseJoinGroup(const std::string& uid, const std::string& checkId,
                                                 int64_t actionType) {
  return get(kCheckState, {{"uid", uid}, {"checkId", checkId}, {"isCheck", actionType}});
}

// Folders of groups.

GroupAPI::Reply GroupAPI::moveToFolder(const std::string& folderId, const std::string& uid,
                                       const std::string& groupId) {
  return get(kAddCircleToFolder, {{"uid", uid}, {"folderId", folderId}, {"circleId", groupId}});
}

GroupAPI::Reply GroupAPI::deleteFolder(const std::string& folderId, const std::string& uid) {
  return get(kDeleteCircleFolder, {{"uid", uid}, {"id", folderId}});
}

GroupAPI::Reply GroupAPI::updateGroupFolderOrderWithUUID(const std::string& uid, const std::string& parentId,
                                                         const std::string& folderId, int64_t type, int64_t newIndex) {
  Json params = {{"uid", uid}, {"pid", parentId}, {"type", type}, {"folderId", folderId}};
  // The new position is sent for type 1 only; with any other type `newIndex` is ignored.
  if (type == 1) params["index"] = newIndex;
  return get(kUpdateCircleFolderOrder, params);
}

GroupAPI::Reply GroupAPI::updateGroupFolderOrderWithUUID(const std::string& uid, const std::string& orderFolder) {
  // With type 0 the index is not sent, so the last 0 only fills the parameter. `orderFolder`
  // travels under "folderId".
  return updateGroupFolderOrderWithUUID(uid, "0", orderFolder, 0, 0);
}

// Other hosts.

GroupAPI::Reply GroupAPI::submitClassAddMemberWithUUID(const std::string& /*uid*/, const std::string& classId,
                                                       const std::string& courseId, const Json& userInfoArray) {
  // The course-class service takes this one unsigned: the query map stays empty.
  const Json students = {{"stusInfo", userInfoArray}};
  // The students are wrapped twice: "stusInfo" in the body is a text that itself holds a JSON
  // object with a "stusInfo" array. If that object cannot be written as text, the field goes out
  // empty.
  const Json body = {
      {"classId", classId}, {"courseId", courseId}, {"stusInfo", getJsonStringWithDictionary(students).value_or("")}};
  return post(ServiceHosts::hostForKey(kCourseClassHostKey) + kAddClsMultiStus, Json::object(), body, false);
}

// Gives a Json in every case: when no reply came, an object with a status code of 0 stands in for
// it. Callers such as askFriendIds therefore need no check for a missing reply, but must read the
// content to know whether it worked.
Json GroupAPI::getFriendIdsListWithUUID(const std::string& uid) {
  auto reply = BaseApi::httpGetWithUrl(ServiceHosts::userHost() + kFriendIds, {{"uid", uid}}, true, true);
  return reply.value_or(Json{{kStatusCodeKey, 0}});
}

std::optional<std::vector<std::string>> GroupAPI::friendIdsOf(const std::string& uid) {
  const Json ids = getFriendIdsListWithUUID(uid);
  if (!DictionaryValues::flag(ids, "result")) return std::nullopt;
  std::vector<std::string> friends;
  // The service puts the ids themselves under "msg". An accepted reply without an array there
  // gives an empty list, which means no friends were listed and differs from the nothing returned
  // on a refusal.
  if (const Json* list = DictionaryValues::member(ids, "msg"); list && list->is_array())
    for (const Json& id : *list)
      if (auto text = JsonValues::text(id)) friends.push_back(*text);
  return friends;
}

// Blocks for both requests in turn, so it belongs off the main thread. `page` must hold a
// function, since calling an empty one throws.
GroupAPI::MemberPage GroupAPI::memberPageWithFriends(const std::string& uid, bool askFriends,
                                                     const std::function<Result()>& page) {
  MemberPage answer;
  // A refused friend request does not stop the page: `friends` stays without a value and the
  // members are still asked for.
  if (askFriends) answer.friends = friendIdsOf(uid);
  answer.reply = page();
  return answer;
}

// The group QR code.

Json GroupAPI::getParamsDesDictionaryWithUUID(const std::optional<std::string>& uid, const std::string& groupId,
                                              const std::string& timeStamp) {
  Json params = Json::object();
  // Without a user the key is left out, not sent empty, so the code then names just the group and
  // the time.
  if (uid) params["u"] = *uid;
  params["c"] = groupId;
  params["t"] = timeStamp;
  std::string text = getJsonStringWithDictionary(params).value_or("");
  // Must come before the encryption, because the encrypted text depends on every character. Blanks
  // inside the values go as well: a group id "1 2" becomes "12".
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
  // If the encryption gives nothing, "sn" is the empty text and the token is still returned, so
  // both keys are present either way.
  return {{"token", requestToken()}, {"sn", QMDESEncrypt::encryptUseDesByHex(text, requestKey()).value_or("")}};
}

GroupAPI::Result GroupAPI::getGroupInfoFromQRCodeParamWithUUID(const std::string& uid, const std::string& groupId,
                                                               const std::string& timeStamp) {
  // Sends the ids and the time as plain parameters, not as the encrypted "sn". The time stamp goes
  // out as "nowTime", and the answer is read like that of getGroupInfoWithUid.
  return group_api_shapes::oneGroup(get(kGetBarCircle, {{"uid", uid}, {"circleId", groupId}, {"nowTime", timeStamp}}));
}
