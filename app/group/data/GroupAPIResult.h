#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/group/data/records/GroupOrFolder.h"
#include "platform/core/Json.h"

class GroupCategoryInfo;
class GroupCheckInfo;
class GroupFolderInfo;
class GroupInfo;
class MemberInfo;
class NotePraiseListCellInfo;
class ReplyInfo;
class ReplyMyInfo;
class TopicInfo;
class UserAuthority;


// What a repacking group operation hands back: the reply's plain values under
// the service's keys in `values` ("result", "msg", "errorMsg", "totalPage",
// "totalPages", "totalResult", "hasAll", "updateTime", "circle", "allCount"; a
// refused reply handed back unchanged is `values` itself), and the records under
// fields named after the keys the screens read.
struct GroupAPIResult {
  Json values = Json::object();

  std::vector<std::shared_ptr<GroupInfo>> groupList;
  std::vector<std::shared_ptr<GroupFolderInfo>> folderList;
  std::vector<GroupOrFolder> allDataList;
  std::vector<std::shared_ptr<GroupInfo>> joinList;
  std::vector<std::shared_ptr<GroupCategoryInfo>> category;
  std::vector<std::shared_ptr<MemberInfo>> members;
  std::vector<std::shared_ptr<MemberInfo>> managerList;
  std::vector<std::shared_ptr<GroupCheckInfo>> checkInfoList;
  std::vector<std::shared_ptr<TopicInfo>> topicList;
  std::vector<std::shared_ptr<TopicInfo>> myTopicList;
  std::vector<std::shared_ptr<ReplyInfo>> replyList;
  std::vector<std::shared_ptr<ReplyMyInfo>> replymyList;
  // Whether the reply carried its list at all: a page without one is not an empty page.
  bool replymyListGiven = false;
  // The praiser list's entries (its "members").
  std::vector<std::shared_ptr<NotePraiseListCellInfo>> praiseMembers;

  std::shared_ptr<GroupInfo> groupInfo;
  std::shared_ptr<GroupCheckInfo> lastestCheckInfo;
  std::shared_ptr<TopicInfo> topicInfo;
  std::shared_ptr<UserAuthority> userAuth;
  // The first recommended page of the joined-and-recommended request; nullptr
  // when that request failed.
  std::shared_ptr<GroupAPIResult> recommendGroupListDic;

  bool has(const std::string& key) const { return values.is_object() && values.contains(key); }
  // "result" read as the envelope reads it (a number, decimal text or flag; non-zero).
  bool result() const;
  std::string msg() const;
  bool hasAll() const;
  int64_t number(const std::string& key) const;
};
