/*
 * Keeps one remembered chapter per school, user, class and course in an SQLite table. Writing
 * first looks the key up and then updates or inserts within one transaction; reading uses the same
 * look-up and leaves its result in arrayData. Both open a session first, and the shared look-up
 * relies on that open connection. The table must have been created before either is called, since
 * the statements do not prepare without it.
 */
#include "app/course/data/sqlite/VelDoSqlite.h"

#include "app/foundation/SqliteLog.h"
#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTransaction.h"

namespace {

constexpr const char* kVelDoSelect =
    "SELECT ID, chapterID FROM chapterIDTable WHERE schoolID=? AND userID=? AND clazzID=? AND courseID=? "
    "ORDER BY ID DESC";
// The chapter id is the first placeholder here and in the insert, followed by the four key ids in
// the same order, so one argument list serves both statements.
constexpr const char* kVelDoUpdate =
    "UPDATE chapterIDTable SET chapterID=? WHERE schoolID=? AND userID=? AND clazzID=? AND courseID=?";
constexpr const char* kVelDoInsert =
    "INSERT INTO chapterIDTable(chapterID, schoolID, userID ,clazzID ,courseID) VALUES (?,?,?,?,?)";

}  // namespace

VelDoSqlite::VelDoSqlite() : VelDoSqlite(kFileName) {}

VelDoSqlite::VelDoSqlite(std::string dbName) : sqliteObject(std::move(dbName)) {}

bool VelDoSqlite::createChapterIDTable() {
  return exec_sql(
      "CREATE TABLE IF NOT EXISTS chapterIDTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, chapterID VARCHAR NOT NULL, "
      "schoolID VARCHAR NOT NULL, userID VARCHAR NOT NULL, clazzID VARCHAR NOT NULL, courseID VARCHAR NOT NULL)");
}

bool VelDoSqlite::insertChapterIDWithSchoolID(const std::string& schoolID, const std::string& userID,
                                              const std::string& clazzID, const std::string& courseID,
                                              const std::string& chapterID) {
  const SqliteSession session(*this);
  if (!session) return false;
  bool prepared = false;
  {
    // The look-up and the write in one transaction, so two writers of one key
    // never leave two rows.
    SqliteTransaction transaction(*this);
    bool rowFound = false;
    // The look-up also refills arrayData, so after a write it holds the chapter ids found before
    // that write, not the new one.
    if (transaction.began() && selectOnOpen({schoolID, userID, clazzID, courseID}, rowFound)) {
      // A key's row is updated even when its chapter id is empty.
      const auto outcome =
          runOnOpen(rowFound ? kVelDoUpdate : kVelDoInsert, {chapterID, schoolID, userID, clazzID, courseID});
      prepared = outcome.prepared;
      if (!outcome.completed) SqliteLog::line("Error：insert failed");
      transaction.commit();
    }
  }
  return prepared;
}

bool VelDoSqlite::selectChapterIDWithSchoolID(const std::string& schoolID, const std::string& userID,
                                              const std::string& clazzID, const std::string& courseID) {
  const SqliteSession session(*this);
  if (!session) return false;
  bool rowFound = false;
  const bool prepared = selectOnOpen({schoolID, userID, clazzID, courseID}, rowFound);
  // A row whose chapter id is empty adds nothing to arrayData, so the answer is false even though
  // the key has a row.
  return prepared && !arrayData.empty();
}

bool VelDoSqlite::selectOnOpen(const SqlArgs& key, bool& rowFound) {
  // Cleared before preparing, so a statement that fails to prepare leaves an empty list, not the
  // ids of an earlier key.
  arrayData.clear();
  SqliteStatement statement = prepare(kVelDoSelect);
  if (!statement) {
    SqliteLog::statementError(__FILE__, __LINE__, errorMessage());
    return false;
  }
  bindArgs(statement, key);
  while (statement.next()) {
    // Only ever set to true here, so the caller must pass it in as false.
    rowFound = true;
    if (auto chapterID = statement.nonEmptyText(1)) arrayData.push_back(std::move(*chapterID));
  }
  return true;
}
