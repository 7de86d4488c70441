/*
 * Reads and writes one table of forwarding destinations, with rows told apart by user, kind and
 * target id. Recency is the order of the autoincrement ID, not of the time columns, so a
 * destination becomes newest only by being inserted again. saveLastDestinationInfo does that by
 * deleting the old rows and inserting a new one within one session, while updateDestinationInfo
 * changes content in place and leaves the order alone. Both insert paths end in insertOnOpen,
 * which needs a session its caller has already opened.
 */
#include "app/forwarding/data/common/TransmitSqlite.h"

#include <cstddef>
#include <utility>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/SqliteLog.h"
#include "app/foundation/SqliteSession.h"

namespace {

// A missing id is bound as NULL, and in SQL "target_id = NULL" is never true. Select, update and
// delete therefore match no row without a target id.
SqlArg targetArg(const std::optional<std::string>& targetId) {
  return targetId ? SqlArg(*targetId) : SqlArg(nullptr);
}

// A record's target id as text, "" for an empty column.
std::string targetText(const SqliteStatement& row, int column) { return row.isNull(column) ? "" : row.text(column); }

}  // namespace

TransmitSqlite::TransmitSqlite() : TransmitSqlite(kFileName) {}

TransmitSqlite::TransmitSqlite(std::string dbName) : sqliteObject(std::move(dbName)) {}

std::string TransmitSqlite::getCurrentUserID() const { return BaseUserConfigInfo::getUserUID(); }

bool TransmitSqlite::createTransmitDestinationTable() {
  // AUTOINCREMENT never hands out a deleted row's ID again, so a higher ID always means a later
  // insert, which the ORDER BY ID queries and the trimming rely on.
  return exec_sql(
      "CREATE TABLE IF NOT EXISTS transmitHistoryTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
      "target_content VARCHAR NOT NULL, target_type INTEGER DEFAULT 0, user_id VARCHAR NOT NULL, "
      "target_id VARCHAR, update_time VARCHAR DEFAULT (datetime('now','localtime')), "
      "insert_time VARCHAR DEFAULT (datetime('now','localtime')), target_flags INTEGER DEFAULT 0)");
}

bool TransmitSqlite::selectDestinationInfo(int64_t type, const std::optional<std::string>& targetId) {
  bool found = false;
  // Rows with empty content do not count as found, so updateDestinationInfo inserts when only such
  // rows exist.
  forEachRow(
      "SELECT target_content FROM transmitHistoryTable WHERE user_id = ? AND target_type = ? AND target_id = ? "
      "ORDER BY ID DESC",
      {getCurrentUserID(), type, targetArg(targetId)},
      [&](const SqliteStatement& row) { found = found || !targetText(row, 0).empty(); });
  return found;
}

bool TransmitSqlite::insertOnOpen(const std::string& content, int64_t type,
                                  const std::optional<std::string>& targetId, const char* failureLine) {
  SqliteStatement statement = prepare(
      "INSERT INTO transmitHistoryTable (target_content, target_type, user_id, target_id) VALUES (?,?,?,?)");
  if (!statement.ok()) {
    QM_SQL_STATEMENT_ERROR(errorMessage());
    return false;
  }
  // The arguments follow the column list of the INSERT; the times and flags take their table
  // defaults.
  const StepOutcome outcome = runPrepared(statement, {content, type, getCurrentUserID(), targetArg(targetId)});
  if (!outcome.completed) SqliteLog::line(failureLine);
  return true;
}

bool TransmitSqlite::insertDestinationInfo(const std::string& content, int64_t type,
                                           const std::optional<std::string>& targetId) {
  const SqliteSession session(*this);
  if (!session) return false;
  const bool answer = insertOnOpen(content, type, targetId, "Error：insert failed");
  return answer;
}

bool TransmitSqlite::updateDestinationInfo(const std::string& content, int64_t type,
                                           const std::optional<std::string>& targetId) {
  // Both calls come before this method's own session, since insertDestinationInfo opens one
  // itself. Without a target id the lookup finds nothing, so each call inserts.
  if (!selectDestinationInfo(type, targetId)) return insertDestinationInfo(content, type, targetId);
  const SqliteSession session(*this);
  if (!session) return false;
  bool answer = false;
  {
    SqliteStatement statement = prepare(
        "UPDATE transmitHistoryTable SET target_content = ? WHERE user_id = ? AND target_type = ? AND target_id = ?");
    if (!statement.ok()) {
      QM_SQL_STATEMENT_ERROR(errorMessage());
    } else {
      // As with inserts, true means the statement was prepared; a failed run is only logged.
      answer = true;
      if (!runPrepared(statement, {content, getCurrentUserID(), type, targetArg(targetId)}).completed)
        SqliteLog::line("Error：update failed");
    }
  }
  return answer;
}

bool TransmitSqlite::saveLastDestinationInfo(const std::string& content, int64_t type,
                                             const std::optional<std::string>& targetId) {
  if (content.empty()) return false;
  const SqliteSession session(*this);
  if (!session) return false;
  const std::string user = getCurrentUserID();
  std::vector<int64_t> duplicates, others;
  bool read = false;
  {
    SqliteStatement rows =
        prepare("SELECT ID, target_type, target_id FROM transmitHistoryTable WHERE user_id = ? ORDER BY ID ASC");
    if (rows.ok()) {
      read = true;
      bindArgs(rows, {user});
      while (rows.next()) {
        // A stored NULL id reads as "", so it equals a given "" here. Without a target id no row
        // is a duplicate and all go to others.
        const bool same = targetId && rows.int64(1) == type && targetText(rows, 2) == *targetId;
        (same ? duplicates : others).push_back(rows.int64(0));
      }
    } else {
      QM_SQL_STATEMENT_ERROR(errorMessage());
    }
  }
  bool answer = false;
  if (read) {
    std::vector<int64_t> doomed = duplicates;
    // Keeps the 29 newest others, leaving room for the insert. IDs are ascending, so the oldest
    // stand first: with 32 others the first 3 go, and 29 plus the new row make 30. With 29 or
    // fewer only duplicates go.
    if (others.size() >= static_cast<size_t>(kMaxRecords))
      doomed.insert(doomed.end(), others.begin(), others.end() - (kMaxRecords - 1));
    {
      SqliteStatement remove = prepare("DELETE FROM transmitHistoryTable WHERE ID = ?");
      // If the delete cannot be prepared, the insert below still runs.
      if (remove.ok())
        for (const int64_t id : doomed) runPrepared(remove, {id});
    }
    answer = insertOnOpen(content, type, targetId, "Error: insert into transmit Record failed.");
  }
  return answer;
}

// Reads for the given uid, which need not be the current user.
std::vector<TransmitSqlite::HistoryRecord> TransmitSqlite::getTransmitHistoryRecordWithUUID(const std::string& uid) {
  std::vector<HistoryRecord> records;
  forEachRow("SELECT target_content, target_id, target_type FROM transmitHistoryTable WHERE user_id = ? "
             "ORDER BY ID DESC",
             {uid}, [&](const SqliteStatement& row) {
               records.push_back(Json{{"content", targetText(row, 0)},
                                      {"targetId", targetText(row, 1)},
                                      {"targetType", row.int64(2)}});
             });
  return records;
}

bool TransmitSqlite::deleteDestinationWithType(int64_t type, const std::optional<std::string>& targetId) {
  return runOnce("DELETE FROM transmitHistoryTable WHERE user_id = ? AND target_type = ? AND target_id = ?",
                 {getCurrentUserID(), type, targetArg(targetId)})
      .completed;
}
