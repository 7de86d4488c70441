/*
 * Stores search words and upload tasks in two tables of one SQLite file. createSqliteAndTable
 * prepares the tables that the other operations rely on. Methods that run several statements hold
 * a SqliteSession around them, while single statements go through runOnce. Row order comes from ID
 * in both tables: the highest ID is the latest word or the latest task. Several results tell only
 * that a statement could be prepared, not that a row was changed.
 */
#include "app/cloud/data/CloudStorgeSQLite.h"

#include <cstdint>

#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/foundation/SqliteLog.h"
#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTransaction.h"
#include "platform/crypto/Md5.h"

namespace cloud_store_detail {

// Kept as std::string because joining an SQL literal to a plain char pointer with + does not
// compile.
const std::string kSearch = CloudStorgeSQLite::kSearchTable;
const std::string kUpload = CloudStorgeSQLite::kUploadTable;
// The order is a contract: saveInforsOfResource binds its values and getAllUploadList reads
// columns 0 to 10 in this sequence. A new column has to be added in both, and in the placeholders
// of the insert.
constexpr const char* kTaskColumns =
    "resType,resID,resCRC,resName,resOwner,resFileName,resFilePath,resFileSuffix,resFileSize,resStatus,uploadDate";

}  // namespace cloud_store_detail

CloudStorgeSQLite::CloudStorgeSQLite() : sqliteObject(kFileName) {}

bool CloudStorgeSQLite::createSqliteAndTable() {
  if (!createSqlite()) return false;
  // The table methods below work on the open connection, so the session has to outlive both calls.
  const SqliteSession session(*this);
  if (!session) return false;
  createSearchTable();
  createUploadListTable();
  return true;
}

bool CloudStorgeSQLite::createSearchTable() {
  // The UNIQUE hash bars a second row for the same word, so saveSearchRecord deletes the old row
  // before it inserts. AUTOINCREMENT does not hand out an ID again, which keeps the newest word at
  // the highest ID.
  return execOpen("CREATE TABLE IF NOT EXISTS " + cloud_store_detail::kSearch +
                  "(ID INTEGER PRIMARY KEY AUTOINCREMENT,sw_md5 VARCHAR NOT NULL UNIQUE,search_word VARCHAR "
                  ",user_uuid VARCHAR DEFAULT 'UNKNOWN',search_times INTEGER, sw_tag INTEGER DEFAULT 0)");
}

// ID is not part of the key and nothing enforces that it is unique; INSERT OR IGNORE recognises a
// repeat by owner, resCRC and resName alone.
bool CloudStorgeSQLite::createUploadListTable() {
  // The owner is part of the key, so two users' tasks of one book never meet; ID
  // is the order of storing, written by saveInforsOfResource.
  return execOpen("CREATE TABLE IF NOT EXISTS " + cloud_store_detail::kUpload +
                  "(ID INTEGER,resType INTEGER ,resID INTEGER ,resCRC VARCHAR,resName VARCHAR,resOwner VARCHAR,"
                  "resFileName VARCHAR,resFilePath VARCHAR,resFileSuffix VARCHAR ,resFileSize VARCHAR,resStatus "
                  "INTEGER , uploadDate VARCHAR ,PRIMARY KEY(resOwner,resCRC,resName))");
}

// Search words.

std::optional<std::vector<std::string>> CloudStorgeSQLite::getAllSearchHistory() {
  std::vector<std::string> words;
  forEachRow("SELECT search_word FROM " + cloud_store_detail::kSearch + " ORDER BY ID DESC", {},
             [&](const SqliteStatement& row) {
               std::string word = row.text(0);
               if (!word.empty()) words.push_back(std::move(word));
             });
  // An empty table and a failed read look the same to the caller.
  if (words.empty()) return std::nullopt;
  return words;
}

bool CloudStorgeSQLite::saveSearchRecord(const std::string& word) {
  if (word.empty()) return false;
  const SqliteSession session(*this);
  if (!session) return false;
  bool saved = false;
  {
    // Ties the deletes to the insert. Declared after the session, it ends while the connection is
    // still open.
    SqliteTransaction transaction(*this);
    int64_t count = 0;
    int64_t oldestID = 0;
    std::optional<int64_t> sameID;
    bool read = false;
    {
      // The surrounding block ends this read before the table is changed. Ascending order makes
      // the first row the oldest.
      SqliteStatement rows = prepare("SELECT ID,search_word From " + cloud_store_detail::kSearch + " ORDER BY ID ASC");
      if (rows) {
        read = true;
        while (rows.next()) {
          // The counter is tested before it grows, so only the first row sets oldestID.
          if (count++ == 0) oldestID = rows.int64(0);
          if (rows.text(1) == word) sameID = rows.int64(0);
        }
      }
    }
    if (read) {
      const std::string remove = "DELETE FROM " + cloud_store_detail::kSearch + " WHERE ID = ?";
      // The same word goes first and lowers the count, so repeating a word does not push out
      // another. With ten rows, a repeated word leaves nine and nothing more is dropped, even if
      // it was the oldest.
      if (sameID) {
        runOnOpen(remove, {*sameID});
        --count;
      }
      // With ten rows and a new word the count is still 10, so the oldest goes and the insert
      // brings the table back to ten.
      if (count >= kMaxSearchWords) runOnOpen(remove, {oldestID});
      // user_uuid and sw_tag are left to their defaults, 'UNKNOWN' and 0. To delete such a row,
      // deleteHistoryWithSearchWordUserIDTag needs an empty user id and tag 0.
      const auto inserted = runOnOpen(
          "INSERT INTO " + cloud_store_detail::kSearch + "(search_word,sw_md5) VALUES (?,?)", {word, Md5::hex(word)});
      if (inserted.prepared && !inserted.completed) SqliteLog::line("Error: insert into search_history failed.");
      saved = inserted.prepared;
      if (saved) transaction.commit();
    }
  }
  return saved;
}

bool CloudStorgeSQLite::deleteHistoryWithSearchWordUserIDTag(const std::string& word, const std::string& userID,
                                                             int64_t tag) {
  if (word.empty()) return false;
  // Word, user and tag must all match. The result is true even when no row did.
  return runOnce(
             "delete from " + cloud_store_detail::kSearch + " where search_word =? and user_uuid = ? and sw_tag = ?",
             {word, userID.empty() ? std::string(kUnknownUser) : userID, tag})
      .prepared;
}

bool CloudStorgeSQLite::deleteAllSearchHistory() {
  // Reports that the statement ran to its end, which is stricter than the `prepared` result of the
  // other deletes.
  return runOnce("delete from " + cloud_store_detail::kSearch, {}).completed;
}

// Upload tasks.

bool CloudStorgeSQLite::saveInforsOfResource(const Resources& resources) {
  const SqliteSession session(*this);
  if (!session) return false;
  bool prepared = true;
  {
    // Each task its own statement: a task already stored keeps its row, state and date.
    SqliteStatement insert = prepare("INSERT OR IGNORE INTO " + cloud_store_detail::kUpload + "(ID," +
                                     cloud_store_detail::kTaskColumns + ") VALUES ((SELECT IFNULL(MAX(ID),0)+1 FROM " +
                                     cloud_store_detail::kUpload + "),?,?,?,?,?,?,?,?,?,?,?)");
    if (!insert) {
      prepared = false;
    } else {
      for (const auto& resource : resources) {
        // Null entries are skipped and do not affect the result.
        if (!resource) continue;
        const CSResourceInfor& r = *resource;
        // Eleven values fill the eleven placeholders, and ID comes from the subquery: 1 in an
        // empty table, 8 when the highest is 7. Owner, resCRC and resName do not go through
        // textOrNull, because SQLite treats NULLs in such a key as distinct and a repeat would not
        // be ignored. The last value leaves the date empty until updateResStatusWithInfo writes
        // it.
        runPrepared(insert, {int64_t{r.resType}, r.resID, r.resCRC, r.resName, r.resOwner, textOrNull(r.resFileName),
                             textOrNull(r.resFilePath), textOrNull(r.resFileSuffix), textOrNull(r.resFileSize),
                             r.resStatus, std::string()});
      }
    }
  }
  return prepared;
}

std::optional<CloudStorgeSQLite::Resources> CloudStorgeSQLite::getAllUploadList(const std::string& owner) {
  // The std::string start is needed because both the literal and kTaskColumns are plain char
  // pointers.
  auto tasks = readRecords<CSResourceInfor>(std::string("SELECT ") + cloud_store_detail::kTaskColumns + " FROM " +
                                                cloud_store_detail::kUpload + " WHERE resOwner = ? ORDER BY ID ASC",
                                            {owner}, [](CSResourceInfor& task, const SqliteStatement& row) {
                                              // The indexes follow kTaskColumns, which leaves out
                                              // ID, so 0 is resType.
                                              task.resType = static_cast<int32_t>(row.int64(0));
                                              task.resID = row.int64(1);
                                              row.readText(2, task.resCRC);
                                              row.readText(3, task.resName);
                                              row.readText(4, task.resOwner);
                                              row.readText(5, task.resFileName);
                                              row.readText(6, task.resFilePath);
                                              row.readText(7, task.resFileSuffix);
                                              row.readText(8, task.resFileSize);
                                              task.resStatus = row.int64(9);
                                              row.readText(10, task.resUploadDate);
                                            });
  if (tasks.empty()) return std::nullopt;
  return tasks;
}

bool CloudStorgeSQLite::updateResStatusWithInfo(const CSResourceInfor& resource) {
  // The first two values are written and the last three form the whole primary key, so one row
  // changes at most. If owner, resCRC or resName was altered in memory since the task was stored,
  // no row matches and the result is still true.
  return runOnce("UPDATE " + cloud_store_detail::kUpload +
                     " SET resStatus = ? , uploadDate = ? WHERE resOwner = ? AND resCRC = ? AND resName = ? ",
                 {resource.resStatus, resource.resUploadDate, resource.resOwner, resource.resCRC, resource.resName})
      .prepared;
}

bool CloudStorgeSQLite::deleteResWithInfo(const CSResourceInfor& resource) {
  // Removing the task with the highest ID frees that number: after 7 is deleted and 6 is the
  // highest left, the next task gets 7 again. The order still holds, since the new task comes
  // after all that remain.
  return runOnce("delete from " + cloud_store_detail::kUpload + " where resOwner = ? and resCRC =? and resName = ? ",
                 {resource.resOwner, resource.resCRC, resource.resName})
      .prepared;
}
