/*
 * Stores group lists, join states, QR switch states, typed input, topic drafts and search words in
 * one SQLite file. The tables must be made with createGroupTables before the rest is used. Single
 * statements run on their own, writes that depend on an existing row go through updateOrInsert,
 * and whole lists go through inOneTransaction. Rows are kept per user, with the signed-in uid read
 * at the time of the call, except for search words, whose caller passes the uid. Group and draft
 * selects leave their rows in groupRows and draftRows, which the next such select replaces.
 */
#include "app/group/data/GroupSqlite.h"

#include "app/foundation/SignedInAccount.h"
#include "app/foundation/SearchWordList.h"
#include "app/foundation/SqliteLog.h"
#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTransaction.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"

namespace group_sqlite_detail {

constexpr const char* kInsertFailed = "Error：insert failed";
constexpr const char* kUpdateFailed = "Error：update failed";
constexpr const char* kCommitFailed = "提交事务失败 :";

constexpr SearchWordList::Table kGroupSearchRecords{"search_record", "user_id", "search_type", "search_content"};

// In creation order; the older topic search and the two sort-order tables are
// kept for the file's format, nothing reads them.
constexpr const char* kTables[] = {
    "CREATE TABLE IF NOT EXISTS groupInfoTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, groupName VARCHAR NOT NULL, "
    "groupID VARCHAR NOT NULL, groupBBSID VARCHAR NOT NULL, groupLastTopicID VARCHAR, groupLastUpdateTime VARCHAR, "
    "groupUnReadMsgCount INTEGER DEFAULT 0, isIgnoreUnReadMsgCount INTEGER DEFAULT 0, userID VARCHAR NOT NULL)",
    "CREATE TABLE IF NOT EXISTS topicSearchRecordTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, searchWord VARCHAR "
    "NOT NULL, userID VARCHAR NOT NULL)",
    "CREATE TABLE IF NOT EXISTS groupTopicReplySortOrderSettingTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "topicReplySortOrderSetting INTEGER DEFAULT 0, groupID VARCHAR NOT NULL, userID VARCHAR NOT NULL)",
    "CREATE TABLE IF NOT EXISTS topicReplySortOrderSettingTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "topicReplySortOrderSetting INTEGER DEFAULT 0, groupID VARCHAR NOT NULL, topicID VARCHAR NOT NULL, userID "
    "VARCHAR NOT NULL)",
    "CREATE TABLE IF NOT EXISTS topicPublishCacheTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, groupID VARCHAR NOT "
    "NULL, topicID VARCHAR, topicTitle VARCHAR, topicContent VARCHAR, imageStr VARCHAR, userID VARCHAR NOT NULL, "
    "fd_flag INTEGER DEFAULT 0, insertTime VARCHAR NOT NULL DEFAULT (datetime('now','localtime')), updateTime "
    "VARCHAR NOT NULL DEFAULT (datetime('now','localtime')))",
    nullptr,  // search_record, made by createSearchRecordTable
    "CREATE TABLE IF NOT EXISTS inputRecordTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, userID VARCHAR NOT NULL, "
    "groupID VARCHAR NOT NULL, inputContent VARCHAR NOT NULL, atToString VARCHAR NOT NULL)",
    "CREATE TABLE IF NOT EXISTS groupMemberStateTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, groupName VARCHAR, "
    "groupID VARCHAR, groupBBSID VARCHAR, memberQrCodeSwitchState INTEGER DEFAULT 0, userID VARCHAR NOT NULL)",
    "CREATE TABLE IF NOT EXISTS groupStatusTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, groupName VARCHAR NOT NULL, "
    "groupID VARCHAR NOT NULL, groupBBSID VARCHAR NOT NULL, hasJoin INTEGER DEFAULT 0, needCheckJoin INTEGER "
    "DEFAULT 0, checkState INTEGER DEFAULT -2, userID VARCHAR NOT NULL)",
};

// The column order must match the values of groupInfoRow. groupLastTopicID is not among them and
// stays NULL in new rows.
constexpr const char* kInsertGroupInfo =
    "INSERT INTO groupInfoTable (groupName, groupID, groupBBSID, groupLastUpdateTime, groupUnReadMsgCount, "
    "isIgnoreUnReadMsgCount, userID) VALUES (?, ?, ?, ?, ?, ?, ?)";
// The column order must match the indexes read in groupOfRow. The text has to end in its WHERE
// clause, because callers append a further condition or an ORDER BY.
constexpr const char* kSelectGroupInfo =
    "SELECT groupName, groupID, groupBBSID, groupLastUpdateTime, groupUnReadMsgCount, isIgnoreUnReadMsgCount FROM "
    "groupInfoTable WHERE userID = ?";

// Values in the order of kInsertGroupInfo's placeholders. The update time is stored as decimal
// text, as its column is VARCHAR, and the mute flag as 0 or 1.
SqlArgs groupInfoRow(const GroupInfo& group, const std::string& uid) {
  return {group.groupName,
          group.groupId,
          group.groupBBSIdStr,
          std::to_string(group.groupLastUpdateTime),
          group.groupUnReadMsgCount,
          int64_t{group.isIgnoreUnReadMsgCount ? 1 : 0},
          uid};
}

// A group of a groupInfoTable row; a muted group reads unread 0.
std::shared_ptr<GroupInfo> groupOfRow(const SqliteStatement& row) {
  auto group = std::make_shared<GroupInfo>();
  row.readText(0, group->groupName);
  row.readText(1, group->groupId);
  row.readText(2, group->groupBBSIdStr);
  // An empty or NULL time leaves the record's default in place.
  if (const auto time = row.nonEmptyText(3)) group->groupLastUpdateTime = Strings::integerValue(*time);
  // The mute flag has to be read before the count, which depends on it. A row with count 5 and
  // flag 1 gives 0, while the stored 5 stays in the table.
  group->isIgnoreUnReadMsgCount = row.int64(5) != 0;
  group->groupUnReadMsgCount = group->isIgnoreUnReadMsgCount ? 0 : row.int64(4);
  return group;
}

// The step of a prepared insert or update: a step that did not complete is
// logged and still counts, as the store's callers expect.
bool loggedStep(const sqliteObject::StepOutcome& outcome, const char* failure) {
  if (outcome.prepared && !outcome.completed) SqliteLog::line(failure);
  // The answer is false only when the statement could not be prepared, a case that is not logged
  // here.
  return outcome.prepared;
}

// True when the query, on the open connection, gives a row.
bool hasRowOnOpen(sqliteObject& store, const std::string& sql, const SqlArgs& args) {
  // The caller must already hold a session. A query that cannot be prepared reads as no row, which
  // sends updateOrInsert to its insert.
  SqliteStatement statement = store.prepare(sql);
  if (!statement) return false;
  bindArgs(statement, args);
  return statement.next();
}

bool commitLogged(sqliteObject& store, SqliteTransaction& transaction) {
  if (transaction.commit()) return true;
  SqliteLog::line(std::string(kCommitFailed) + store.errorMessage());
  return false;
}

// Reverses joinImages. For "a;bc" the first pass takes "a" and moves start to 2, and the second
// finds no separator and takes "bc". Empty pieces are kept, so "a;" gives "a" and an empty name,
// and an empty text gives one empty name. Names must not contain a semicolon themselves.
std::vector<std::string> splitImages(const std::string& joined) {
  std::vector<std::string> images;
  size_t start = 0;
  while (true) {
    const size_t end = joined.find(';', start);
    images.push_back(joined.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return images;
    start = end + 1;
  }
}

std::string joinImages(const std::vector<std::string>& images) {
  std::string joined;
  // The separator goes before each name but the first, so there is none at the end, and an empty
  // list gives an empty text.
  for (size_t i = 0; i < images.size(); ++i) joined += (i ? ";" : "") + images[i];
  return joined;
}

}  // namespace group_sqlite_detail

GroupSqlite::GroupSqlite() : GroupSqlite(kFileName) {}

GroupSqlite::GroupSqlite(std::string dbName) : sqliteObject(std::move(dbName)) {}

bool GroupSqlite::createGroupSqlite() { return createSqlite(); }

bool GroupSqlite::createTable(const char* sql) {
  // The session must outlive both the statement and the reading of its error message, since both
  // use the open connection.
  const SqliteSession session(*this);
  if (!session) return false;
  const bool created = execOpen(sql);
  if (!created) SqliteLog::line("Error: " + errorMessage());
  return created;
}

void GroupSqlite::createGroupTables() {
  for (const char* sql : group_sqlite_detail::kTables) {
    // The null entry holds search_record's place in the creation order; that table has its own
    // method.
    if (sql) {
      createTable(sql);
    } else {
      createSearchRecordTable();
    }
  }
  // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so a file whose groupInfoTable
  // lacks this column gets it here. It has to follow the loop, which makes sure that the table
  // exists.
  addFieldToTable(kGroupInfoTable, "isIgnoreUnReadMsgCount", "INTEGER");
}

std::string GroupSqlite::getCurrentUserID() { return SignedInAccount::uid(); }

// True only when the delete ran to its end, which is stricter than loggedStep. Deleting when no
// row matches also completes, so true does not mean that something was removed.
bool GroupSqlite::deleteRows(const std::string& sql, const SqlArgs& args) { return runOnce(sql, args).completed; }

// groupInfoTable.

bool GroupSqlite::inOneTransaction(const std::function<bool(const std::string& uid)>& steps) {
  using namespace group_sqlite_detail;
  // Declared before the transaction so that it is destroyed after it: the connection is still
  // there when the transaction ends.
  const SqliteSession session(*this);
  if (!session) return false;
  SqliteTransaction transaction(*this);
  if (!transaction.began()) {
    SqliteLog::line(std::string(kCommitFailed) + errorMessage());
    return false;
  }
  // The uid is read once and handed to the steps, so all rows of one batch belong to the same
  // user. When the steps return false the commit is never tried, and their writes are not kept.
  return steps(getCurrentUserID()) && commitLogged(*this, transaction);
}

// Writes one row by key: the update when a row matches the keys, else the insert. Each argument
// list must follow the order of its own statement's placeholders. The update touches every row
// that matches its WHERE clause, so duplicates are changed together.
bool GroupSqlite::updateOrInsert(const std::string& existing, const SqlArgs& keys, const std::string& update,
                                 const SqlArgs& updateArgs, const std::string& insert, const SqlArgs& insertArgs) {
  using namespace group_sqlite_detail;
  const SqliteSession session(*this);
  if (!session) return false;
  SqliteTransaction transaction(*this);
  // The lookup and the write share one session and one transaction, so the choice between update
  // and insert is made on the same connection that carries it out.
  const bool saved = hasRowOnOpen(*this, existing, keys) ? loggedStep(runOnOpen(update, updateArgs), kUpdateFailed)
                                                         : loggedStep(runOnOpen(insert, insertArgs), kInsertFailed);
  if (saved) commitLogged(*this, transaction);
  // The answer reflects the write step; the outcome of the commit goes to the log.
  return saved;
}

// Adds a row per group without looking for existing ones, so a group saved twice has two rows. One
// prepared insert serves the whole list. An insert that was prepared but did not complete is
// logged and the loop goes on, so the other rows can still be committed.
bool GroupSqlite::insertGroupInfoList(const std::vector<std::shared_ptr<GroupInfo>>& groups, bool stopWhenUnprepared) {
  using namespace group_sqlite_detail;
  return inOneTransaction([&](const std::string& uid) {
    SqliteStatement insert = prepare(kInsertGroupInfo);
    for (const auto& group : groups) {
      if (!group) continue;
      const auto outcome = runPrepared(insert, groupInfoRow(*group, uid));
      // Returning false here abandons the whole batch, including rows already inserted. Without
      // stopWhenUnprepared the loop goes on and the batch is still committed.
      if (!outcome.prepared && stopWhenUnprepared) return false;
      loggedStep(outcome, kInsertFailed);
    }
    return true;
  });
}

bool GroupSqlite::saveGroupInfoList(const std::vector<std::shared_ptr<GroupInfo>>& groups) {
  return insertGroupInfoList(groups, true);
}

// Swaps the user's stored list for this one. Unlike saveGroupInfoList, one insert that does not
// complete cancels everything. An empty list is valid and leaves the user with no rows.
bool GroupSqlite::replaceGroupInfoList(const std::vector<std::shared_ptr<GroupInfo>>& groups) {
  using namespace group_sqlite_detail;
  // Every step or none: a failure or a kill part-way leaves the old list as it was.
  return inOneTransaction([&](const std::string& uid) {
    // The delete must come before the inserts, or it would remove the new rows as well. It is
    // limited to this uid, so other users' lists in the same file stay.
    bool written = runOnOpen("DELETE FROM groupInfoTable WHERE userID = ?", {uid}).completed;
    SqliteStatement insert = prepare(kInsertGroupInfo);
    for (const auto& group : groups) {
      if (!written) break;
      // A null entry is skipped and does not count as a failure.
      if (group) written = runPrepared(insert, groupInfoRow(*group, uid)).completed;
    }
    // The message is read before the lambda returns, while the connection is still open and before
    // the transaction is ended.
    if (!written) SqliteLog::line(std::string(kInsertFailed) + " " + errorMessage());
    return written;
  });
}

bool GroupSqlite::metaBallGroupStatusInfoList(const std::vector<std::shared_ptr<GroupInfo>>& groups) {
  return insertGroupInfoList(groups, false);
}

// Leaves the matching rows in groupRows, newest first, and tells whether there were any. Rows of
// an earlier select are dropped even when nothing is found.
bool GroupSqlite::selectGroupInfo(const GroupInfo& group) {
  groupRows.clear();
  forEachRow(std::string(group_sqlite_detail::kSelectGroupInfo) + " AND groupID = ? ORDER BY ID DESC",
             {getCurrentUserID(), group.groupId},
             [&](const SqliteStatement& row) { groupRows.push_back(group_sqlite_detail::groupOfRow(row)); });
  return !groupRows.empty();
}

// Inserts without a lookup; updateGroupInfo is the one that avoids a second row for the same
// group.
bool GroupSqlite::insertGroupInfo(const GroupInfo& group) {
  return group_sqlite_detail::loggedStep(
      runOnce(group_sqlite_detail::kInsertGroupInfo, group_sqlite_detail::groupInfoRow(group, getCurrentUserID())),
      group_sqlite_detail::kInsertFailed);
}

bool GroupSqlite::updateGroupInfo(const GroupInfo& group) {
  using namespace group_sqlite_detail;
  const std::string uid = getCurrentUserID();
  // An existing row gets a new time, unread count and mute flag only. Its name and BBS ID stay as
  // first inserted, while a new row takes all the values.
  return updateOrInsert("SELECT ID FROM groupInfoTable WHERE userID = ? AND groupID = ?", {uid, group.groupId},
                        "UPDATE groupInfoTable SET groupLastUpdateTime = ?, groupUnReadMsgCount = ?, "
                        "isIgnoreUnReadMsgCount = ? WHERE userID = ? AND groupID = ?",
                        {std::to_string(group.groupLastUpdateTime), group.groupUnReadMsgCount,
                         int64_t{group.isIgnoreUnReadMsgCount ? 1 : 0}, uid, group.groupId},
                        kInsertGroupInfo, groupInfoRow(group, uid));
}

bool GroupSqlite::deleteGroupInfo(const GroupInfo& group) {
  return deleteRows("DELETE FROM groupInfoTable WHERE userID = ? AND groupID = ?", {getCurrentUserID(), group.groupId});
}

bool GroupSqlite::deleteGroupInfoList() {
  return deleteRows("DELETE FROM groupInfoTable WHERE userID = ?", {getCurrentUserID()});
}

// Replaces groupRows with all of the user's groups, the latest inserted first. The order follows
// the row ID, not the update time.
bool GroupSqlite::enumGroupInfoList() {
  groupRows.clear();
  return forEachRow(std::string(group_sqlite_detail::kSelectGroupInfo) + " ORDER BY ID DESC", {getCurrentUserID()},
                    [&](const SqliteStatement& row) { groupRows.push_back(group_sqlite_detail::groupOfRow(row)); });
}

// A group with no stored row reads as not muted. The lookup goes through selectGroupInfo, so it
// also replaces the contents of groupRows.
bool GroupSqlite::getGroupInfoRedDotIgnoreState(const GroupInfo& group) {
  // Rows are read newest first; with duplicates the oldest one's flag wins.
  if (!selectGroupInfo(group)) return false;
  return groupRows.back()->isIgnoreUnReadMsgCount;
}

// groupStatusTable.

bool GroupSqlite::saveGroupStatusInfoList(const std::vector<std::shared_ptr<GroupInfo>>& groups) {
  using namespace group_sqlite_detail;
  // Rows are added beside any the user already has. The steps always return true, so the overall
  // answer depends on opening, beginning and committing, and a failed row does not undo the
  // others.
  return inOneTransaction([&](const std::string& uid) {
    SqliteStatement insert = prepare(
        "INSERT INTO groupStatusTable (groupName, groupID, groupBBSID, hasJoin, needCheckJoin, checkState, userID) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const auto& group : groups) {
      if (!group) continue;
      loggedStep(runPrepared(insert,
                             {group->groupName, group->groupId, group->groupBBSIdStr, int64_t{group->hasJoin ? 1 : 0},
                              int64_t{group->needCheckJoin ? 1 : 0}, group->checkState, uid}),
                 kInsertFailed);
    }
    return true;
  });
}

// Looks up by BBS ID and gives null when the user has no such row. Only the name and the three
// join fields are filled in; the IDs of the returned group keep their defaults.
std::shared_ptr<GroupInfo> GroupSqlite::queryGroupStatusInfoWithBbsid(const std::string& bbsid) {
  std::shared_ptr<GroupInfo> found;
  forEachRow(
      "SELECT groupName, hasJoin, needCheckJoin, checkState FROM groupStatusTable WHERE userID = ? AND "
      "groupBBSID = ? ORDER BY ID DESC",
      {getCurrentUserID(), bbsid}, [&](const SqliteStatement& row) {
        // Each row replaces the one before it, and rows come newest first, so with duplicates the
        // oldest row is returned.
        found = std::make_shared<GroupInfo>();
        row.readText(0, found->groupName);
        found->hasJoin = row.int64(1) != 0;
        found->needCheckJoin = row.int64(2) != 0;
        found->checkState = row.int64(3);
      });
  return found;
}

// Matches by BBS ID, as the lookup above does, so groupId plays no part. It inserts nothing: with
// no matching row the statement still completes and the answer is true.
bool GroupSqlite::updateGroupStatusInfo(const GroupInfo& group) {
  return group_sqlite_detail::loggedStep(
      runOnce("UPDATE groupStatusTable SET hasJoin = ?, needCheckJoin = ?, checkState = ? WHERE userID = ? AND "
              "groupBBSID = ?",
              {int64_t{group.hasJoin ? 1 : 0}, int64_t{group.needCheckJoin ? 1 : 0}, group.checkState,
               getCurrentUserID(), group.groupBBSIdStr}),
      group_sqlite_detail::kUpdateFailed);
}

// groupMemberStateTable.

bool GroupSqlite::updateGroupMemberStateInfo(const GroupInfo& group) {
  const std::string uid = getCurrentUserID();
  const int64_t state = group.QRCodeSwitchIsOn ? 1 : 0;
  // On an existing row only the switch changes. The group's name and BBS ID are written just when
  // the row is first inserted.
  return updateOrInsert("SELECT ID FROM groupMemberStateTable WHERE userID = ? AND groupID = ?", {uid, group.groupId},
                        "UPDATE groupMemberStateTable SET memberQrCodeSwitchState = ? WHERE userID = ? AND groupID = ?",
                        {state, uid, group.groupId},
                        "INSERT INTO groupMemberStateTable (groupName, groupID, groupBBSID, memberQrCodeSwitchState, "
                        "userID) VALUES (?, ?, ?, ?, ?)",
                        {group.groupName, group.groupId, group.groupBBSIdStr, state, uid});
}

bool GroupSqlite::existMemberStateInfo(const GroupInfo& group) {
  return exist_in_sql("SELECT ID FROM groupMemberStateTable WHERE userID = ? AND groupID = ?",
                      {getCurrentUserID(), group.groupId});
}

// Changes existing rows only. A caller that does not know whether there is one can ask
// existMemberStateInfo first or use updateGroupMemberStateInfo, which does both in one
// transaction.
bool GroupSqlite::updateMemberStateInfo(const GroupInfo& group) {
  return group_sqlite_detail::loggedStep(
      runOnce("UPDATE groupMemberStateTable SET memberQrCodeSwitchState = ? WHERE userID = ? AND groupID = ?",
              {int64_t{group.QRCodeSwitchIsOn ? 1 : 0}, getCurrentUserID(), group.groupId}),
      group_sqlite_detail::kUpdateFailed);
}

// Adds a row without a lookup. With several rows for one group, getGroupMemberQRSwitchState goes
// by the latest.
bool GroupSqlite::insertMemberStateInfo(const GroupInfo& group) {
  return group_sqlite_detail::loggedStep(
      runOnce("INSERT INTO groupMemberStateTable (groupName, groupID, groupBBSID, memberQrCodeSwitchState, userID) "
              "VALUES (?, ?, ?, ?, ?)",
              {group.groupName, group.groupId, group.groupBBSIdStr, int64_t{group.QRCodeSwitchIsOn ? 1 : 0},
               getCurrentUserID()}),
      group_sqlite_detail::kInsertFailed);
}

bool GroupSqlite::deleteMemberStateInfo(const GroupInfo& group) {
  return deleteRows("DELETE FROM groupMemberStateTable WHERE userID = ? AND groupID = ?",
                    {getCurrentUserID(), group.groupId});
}

bool GroupSqlite::getGroupMemberQRSwitchState(const GroupInfo& group) {
  // The newest row decides.
  const auto state = integerOfQuery(
      "SELECT memberQrCodeSwitchState FROM groupMemberStateTable WHERE userID = ? AND "
      "groupID = ? ORDER BY ID DESC LIMIT 1",
      {getCurrentUserID(), group.groupId});
  // No row, like a stored 0, reads as switched off.
  return state.value_or(0) != 0;
}

// inputRecordTable.

bool GroupSqlite::saveInputInfoWithGroupId(const std::string& groupId, const Json& info) {
  // A missing text binds NULL into a NOT NULL column: the insert fails (logged).
  const auto text = [&info](const char* key) -> SqlArg {
    const Json* value = DictionaryValues::member(info, key);
    const auto string = value ? JsonValues::text(*value) : std::nullopt;
    return string ? SqlArg(*string) : SqlArg(nullptr);
  };
  // Each save adds a row and leaves the group's earlier ones in place;
  // deleteAllInputRecordWithGroupId clears them.
  return group_sqlite_detail::loggedStep(
      runOnce("INSERT INTO inputRecordTable (userID, groupID, inputContent, atToString) VALUES (?, ?, ?, ?)",
              {getCurrentUserID(), groupId, text("content"), text("atToInfo")}),
      group_sqlite_detail::kInsertFailed);
}

// Gives the text back under the same keys that saveInputInfoWithGroupId reads, or nullopt when
// nothing is stored for the group.
std::optional<Json> GroupSqlite::getInputRecordWithGroupId(const std::string& groupId) {
  std::optional<Json> record;
  forEachRow("SELECT inputContent, atToString FROM inputRecordTable WHERE userID = ? AND groupID = ? ORDER BY ID DESC",
             {getCurrentUserID(), groupId}, [&](const SqliteStatement& row) {
               // Overwritten for each row from newest to oldest, so with several records the
               // oldest one remains.
               record = Json{{"content", row.text(0)}, {"atToInfo", row.text(1)}};
             });
  return record;
}

bool GroupSqlite::deleteAllInputRecordWithGroupId(const std::string& groupId) {
  return deleteRows("DELETE FROM inputRecordTable WHERE userID = ? AND groupID = ?", {getCurrentUserID(), groupId});
}

// topicPublishCacheTable.

bool GroupSqlite::saveTopicCacheInfoTitleContentImageArray(const std::string& groupId, const std::string& title,
                                                           const std::string& content,
                                                           const std::vector<std::string>& images) {
  // The topic ID is fixed here, so a user has one such draft per group, and saving again updates
  // it.
  return saveTopicCacheInfo(groupId, "", title, content, images);
}

bool GroupSqlite::saveTopicCacheInfoTopicIdContentImageArray(const std::string& groupId, const std::string& topicId,
                                                             const std::string& content,
                                                             const std::vector<std::string>& images) {
  // The title is fixed here, so saving over an existing draft also replaces whatever title it had.
  return saveTopicCacheInfo(groupId, topicId, "", content, images);
}

bool GroupSqlite::saveTopicCacheInfo(const std::string& groupId, const std::string& topicId, const std::string& title,
                                     const std::string& content, const std::vector<std::string>& images) {
  using namespace group_sqlite_detail;
  const std::string uid = getCurrentUserID();
  // A draft is identified by user, group and topic together. The insert names no times, so both
  // take their column defaults, while the update sets updateTime and leaves insertTime alone.
  return updateOrInsert("SELECT ID FROM topicPublishCacheTable WHERE userID = ? AND groupID = ? AND topicID = ?",
                        {uid, groupId, topicId},
                        "UPDATE topicPublishCacheTable SET topicTitle = ?, topicContent = ?, imageStr = ?, "
                        "updateTime = ? WHERE userID = ? AND groupID = ? AND topicID = ?",
                        {title, content, joinImages(images), getSystemTimeStamp(), uid, groupId, topicId},
                        "INSERT INTO topicPublishCacheTable (groupID, topicID, topicTitle, topicContent, imageStr, "
                        "userID) VALUES (?, ?, ?, ?, ?, ?)",
                        {groupId, topicId, title, content, joinImages(images), uid});
}

bool GroupSqlite::existCacheTopicInfo(const std::string& groupId, const std::string& topicId) {
  return exist_in_sql("SELECT ID FROM topicPublishCacheTable WHERE userID = ? AND groupID = ? AND topicID = ?",
                      {getCurrentUserID(), groupId, topicId});
}

// Inserts without a lookup, so a second call with the same IDs adds a second draft;
// saveTopicCacheInfo updates the first instead.
bool GroupSqlite::insertTopicCacheInfo(const std::string& groupId, const std::string& topicId, const std::string& title,
                                       const std::string& content, const std::vector<std::string>& images) {
  return group_sqlite_detail::loggedStep(
      runOnce("INSERT INTO topicPublishCacheTable (groupID, topicID, topicTitle, topicContent, imageStr, userID) "
              "VALUES (?, ?, ?, ?, ?, ?)",
              {groupId, topicId, title, content, group_sqlite_detail::joinImages(images), getCurrentUserID()}),
      group_sqlite_detail::kInsertFailed);
}

// Counterpart of the insert for a draft that exists. With no matching row nothing is stored,
// although the answer is still true once the statement was prepared.
bool GroupSqlite::updateTopicCacheInfo(const std::string& groupId, const std::string& topicId, const std::string& title,
                                       const std::string& content, const std::vector<std::string>& images) {
  return group_sqlite_detail::loggedStep(
      runOnce("UPDATE topicPublishCacheTable SET topicTitle = ?, topicContent = ?, imageStr = ?, updateTime = ? "
              "WHERE userID = ? AND groupID = ? AND topicID = ?",
              {title, content, group_sqlite_detail::joinImages(images), getSystemTimeStamp(), getCurrentUserID(),
               groupId, topicId}),
      group_sqlite_detail::kUpdateFailed);
}

// Leaves the matching drafts in draftRows, newest first, and tells whether there were any. The
// earlier contents are dropped in either case.
bool GroupSqlite::selectCacheTopicInfo(const std::string& groupId, const std::string& topicId) {
  draftRows.clear();
  forEachRow(
      "SELECT groupID, topicID, topicTitle, topicContent, imageStr FROM topicPublishCacheTable WHERE "
      "userID = ? AND groupID = ? AND topicID = ? ORDER BY ID DESC",
      {getCurrentUserID(), groupId, topicId}, [&](const SqliteStatement& row) {
        auto draft = std::make_shared<TopicInfo>();
        row.readText(0, draft->circleID);
        row.readText(1, draft->ID);
        row.readText(2, draft->title);
        row.readText(3, draft->textContent);
        // imgData stays as the record starts it when no images were stored. The check also keeps
        // splitImages from turning an empty text into one empty name. A stored "a;b" becomes an
        // array of two strings.
        if (const auto images = row.nonEmptyText(4)) {
          draft->imgData = std::make_shared<Json>(Json::array());
          for (const std::string& image : group_sqlite_detail::splitImages(*images)) draft->imgData->push_back(image);
        }
        draftRows.push_back(std::move(draft));
      });
  return !draftRows.empty();
}

bool GroupSqlite::deleteTopicCacheInfo(const std::string& groupId, const std::string& topicId) {
  return deleteRows("DELETE FROM topicPublishCacheTable WHERE userID = ? AND groupID = ? AND topicID = ?",
                    {getCurrentUserID(), groupId, topicId});
}

std::string GroupSqlite::getSystemTimeStamp() {
  // Milliseconds as decimal text: 12.5 seconds become "12500". The multiplication comes before the
  // cast, since casting first would lose the fraction of a second.
  return std::to_string(static_cast<int64_t>(Clock::nowSeconds() * 1000.0));
}

// search_record.

bool GroupSqlite::createSearchRecordTable() {
  // The user, type and content columns accept NULL, and the two time defaults fill themselves in
  // when an insert leaves them out.
  return exec_sql(
      "CREATE TABLE IF NOT EXISTS search_record (ID INTEGER PRIMARY KEY AUTOINCREMENT, user_id VARCHAR, search_type "
      "INTEGER, search_content VARCHAR, search_flags VARCHAR DEFAULT (datetime('now','localtime')), insert_time "
      "VARCHAR NOT NULL DEFAULT (datetime('now','localtime')))");
}

// Words of one user and one search type, latest inserted first. An empty uid gives an empty list
// without a query.
std::vector<std::string> GroupSqlite::getSearchRecordWithUUID(const std::string& uid, int64_t searchType) {
  std::vector<std::string> words;
  if (uid.empty()) return words;
  forEachRow("SELECT search_content FROM search_record WHERE user_id = ? AND search_type = ? ORDER BY ID DESC",
             {uid, searchType}, [&](const SqliteStatement& row) { words.push_back(row.text(0)); });
  return words;
}

bool GroupSqlite::saveSearchRecordWithUUID(const std::string& uid, const std::string& word, int64_t searchType) {
  if (uid.empty() || word.empty()) return false;
  // The session is held open across the whole save, since SearchWordList works through this store
  // and is handed the word limit along with the word.
  const SqliteSession session(*this);
  if (!session) return false;
  const bool saved =
      SearchWordList::save(*this, group_sqlite_detail::kGroupSearchRecords, word, uid, searchType, kMaxSearchWords);
  return saved;
}

bool GroupSqlite::deleteAllSearchRecordWithUUID(const std::string& uid, int64_t searchType) {
  // An empty uid is turned away before any statement runs; clearing everything is left to
  // clearSearchRecordTable.
  if (uid.empty()) return false;
  return deleteRows("DELETE FROM search_record WHERE user_id = ? AND search_type = ?", {uid, searchType});
}

// No condition: this removes the words of every user and every search type, unlike the other
// deletes here, which are limited to one user.
bool GroupSqlite::clearSearchRecordTable() { return deleteRows("DELETE FROM search_record", {}); }

// Maps a search scope to the type its words are stored under. 1 and 2 have their own types, and
// any other value, such as 0 or 3, shares the group topic type.
int64_t GroupSqlite::topicSearchTypeFor(int64_t searchScope) {
  if (searchScope == 1) return kMyTopicSearch;
  if (searchScope == 2) return kOtherTopicSearch;
  return kGroupTopicSearch;
}
