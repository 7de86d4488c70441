#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/sqliteObject.h"
#include "platform/core/Json.h"

class GroupInfo;
class TopicInfo;

// The device store of the group area, "Group.sqlite3": per user, the last-seen
// state of joined groups, the join state of resource groups, the member QR
// switch, the unsent reply of a group, topic and reply drafts, and the search
// words of the group area's search screens. Every row carries its user's uid;
// all operations but the search words' take it from the logged-in user.
// Check-then-write operations and list saves run in one transaction, so two
// callers saving one key leave one row and a failed save keeps the old rows.
class GroupSqlite : public sqliteObject {
 public:
  static constexpr const char* kFileName = "Group.sqlite3";
  static constexpr const char* kGroupInfoTable = "groupInfoTable";
  static constexpr const char* kSearchRecordTable = "search_record";
  // Words kept per user and search type: thirty older ones and the newest.
  static constexpr int kMaxSearchWords = 31;

  // Search types of search_record.
  enum SearchType : int64_t {
    kMemberSearch = 1,
    kReplyMineSearch = 2,
    kGroupTopicSearch = 3,
    kMyTopicSearch = 4,
    kOtherTopicSearch = 5,
    kSpecialTopicSearch = 6,
    kSubscriptionSearch = 7,
    kTransmitSearch = 8,
    kInviteMemberSearch = 9,
  };
  // The kind of recent words kept for a topic search scope: 1 the user's own
  // topics, 2 another user's, else a group's.
  static int64_t topicSearchTypeFor(int64_t searchScope);

  GroupSqlite();
  explicit GroupSqlite(std::string dbName);

  // Rows of the last list query (selectGroupInfo, enumGroupInfoList,
  // selectCacheTopicInfo).
  std::vector<std::shared_ptr<GroupInfo>> groupRows;
  std::vector<std::shared_ptr<TopicInfo>> draftRows;

  bool createGroupSqlite();
  // Creates the missing tables and adds isIgnoreUnReadMsgCount to an older
  // groupInfoTable.
  void createGroupTables();
  static std::string getCurrentUserID();

  // groupInfoTable.
  bool saveGroupInfoList(const std::vector<std::shared_ptr<GroupInfo>>& groups);
  // The current user's rows become the list, in one transaction: false, and the old rows
  // kept, when any step fails.
  bool replaceGroupInfoList(const std::vector<std::shared_ptr<GroupInfo>>& groups);
  bool metaBallGroupStatusInfoList(const std::vector<std::shared_ptr<GroupInfo>>& groups);
  bool selectGroupInfo(const GroupInfo& group);
  bool insertGroupInfo(const GroupInfo& group);
  bool updateGroupInfo(const GroupInfo& group);
  bool deleteGroupInfo(const GroupInfo& group);
  bool deleteGroupInfoList();
  bool enumGroupInfoList();
  bool getGroupInfoRedDotIgnoreState(const GroupInfo& group);

  // groupStatusTable, keyed by the board id.
  bool saveGroupStatusInfoList(const std::vector<std::shared_ptr<GroupInfo>>& groups);
  std::shared_ptr<GroupInfo> queryGroupStatusInfoWithBbsid(const std::string& bbsid);
  bool updateGroupStatusInfo(const GroupInfo& group);

  // groupMemberStateTable.
  bool updateGroupMemberStateInfo(const GroupInfo& group);
  bool existMemberStateInfo(const GroupInfo& group);
  bool updateMemberStateInfo(const GroupInfo& group);
  bool insertMemberStateInfo(const GroupInfo& group);
  bool deleteMemberStateInfo(const GroupInfo& group);
  bool getGroupMemberQRSwitchState(const GroupInfo& group);

  // inputRecordTable: {"content", "atToInfo"}.
  bool saveInputInfoWithGroupId(const std::string& groupId, const Json& info);
  std::optional<Json> getInputRecordWithGroupId(const std::string& groupId);
  bool deleteAllInputRecordWithGroupId(const std::string& groupId);

  // topicPublishCacheTable: the empty topic id is the group's new-topic draft.
  bool saveTopicCacheInfo(const std::string& groupId, const std::string& topicId, const std::string& title,
                          const std::string& content, const std::vector<std::string>& images);
  bool saveTopicCacheInfoTitleContentImageArray(const std::string& groupId, const std::string& title,
                                                const std::string& content, const std::vector<std::string>& images);
  bool saveTopicCacheInfoTopicIdContentImageArray(const std::string& groupId, const std::string& topicId,
                                                  const std::string& content, const std::vector<std::string>& images);
  bool existCacheTopicInfo(const std::string& groupId, const std::string& topicId);
  bool insertTopicCacheInfo(const std::string& groupId, const std::string& topicId, const std::string& title,
                            const std::string& content, const std::vector<std::string>& images);
  bool updateTopicCacheInfo(const std::string& groupId, const std::string& topicId, const std::string& title,
                            const std::string& content, const std::vector<std::string>& images);
  bool selectCacheTopicInfo(const std::string& groupId, const std::string& topicId = "");
  bool deleteTopicCacheInfo(const std::string& groupId, const std::string& topicId = "");
  static std::string getSystemTimeStamp();

  // search_record: the uid is the caller's.
  bool createSearchRecordTable();
  std::vector<std::string> getSearchRecordWithUUID(const std::string& uid, int64_t searchType);
  bool saveSearchRecordWithUUID(const std::string& uid, const std::string& word, int64_t searchType);
  bool deleteAllSearchRecordWithUUID(const std::string& uid, int64_t searchType);
  bool clearSearchRecordTable();

 private:
  bool insertGroupInfoList(const std::vector<std::shared_ptr<GroupInfo>>& groups, bool stopWhenUnprepared);
  // Runs `steps` (given the current user's id) as one transaction, committed when they
  // answer true: every step or none. False when the store did not open, the
  // transaction did not begin, a step failed or the commit did.
  bool inOneTransaction(const std::function<bool(const std::string& uid)>& steps);
  // In one transaction: `update` when `existing` finds a row (asked with `keys`), else
  // `insert`; whether that step ran (a failed commit is logged).
  bool updateOrInsert(const std::string& existing, const SqlArgs& keys, const std::string& update,
                      const SqlArgs& updateArgs, const std::string& insert, const SqlArgs& insertArgs);
  bool createTable(const char* sql);
  bool deleteRows(const std::string& sql, const SqlArgs& args);
};
