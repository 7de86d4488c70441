/*
 * Keeps notes, notebooks, picture records and unsent replies in SQLite tables; all but the
 * pictures are kept apart by the current user's id. Queries for notes, notebooks and replies leave
 * their rows in noteArray_, noteFileArray_ and replyArray_, which the next query of the same kind
 * replaces, while the picture methods return their records directly. Rows with state 2 stay in the
 * tables, and the queries that add kNoteLive pass them over. Inserts and updates mostly go through
 * writeRow, whose true means that the statement could be prepared, not that a row changed.
 */
#include "app/notes/data/NoteSqlite.h"

#include <fstream>
#include <iterator>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/SqlText.h"
#include "app/foundation/SqliteLog.h"
#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTransaction.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/kits/ImageCache.h"
#include "platform/media/ImageDecoder.h"

namespace {

// readNoteRow reads these by position, from 0 for noteId to 13 for quoteInfo. A column put in the
// middle shifts the numbers of those after it, so list and reader must change together.
constexpr const char* kNoteColumns =
    "noteId, fileId, noteCid, fileCid, version, state, files_url, title, content, updateTime, createTime, open, top, "
    "quoteInfo";
// Read by position in readNotebookRow, from 0 for fileId to 10 for gid.
constexpr const char* kNotebookColumns = "fileId, fileCid, version, state, fileName, introduce, open, top, time, sort, gid";
constexpr const char* kImageColumns = "imageId, urlStr, asserturlStr, width, height";
// The times are stored as text, so this is the order of text; it agrees with the order of the
// numbers as long as they have the same count of digits.
constexpr const char* kLatestChangeFirst = " ORDER BY updateTime DESC";
constexpr const char* kNewestFirst = " ORDER BY ID DESC";
// Begins with AND, so it has to follow a condition.
constexpr const char* kNoteLive = " AND state != 2";

std::string noteStoreOr(const std::string& text, const char* fallback) { return text.empty() ? fallback : text; }
// An empty id becomes a new one. In an insert this names the row; in the WHERE of an update or
// delete it matches no stored row, so a record without an id changes nothing.
std::string noteStoreId(const std::string& id) { return id.empty() ? SecureRandom::uuidString() : id; }
std::string noteStoreMillis(int64_t value) { return std::to_string(value); }
int64_t noteStoreInt(const std::string& text) { return Strings::integerValue(text); }

// "%" + the word with "%", "_" and "\" escaped + "%", for LIKE ? ESCAPE '\'.
std::string noteStoreLike(const std::string& word) { return "%" + SqlText::likeEscaped(word) + "%"; }

// `groupHost` is read from the settings once per query, at the first note that needs it.
void readNoteRow(NoteInfo& note, const SqliteStatement& row, std::optional<std::string>& groupHost) {
  row.readText(0, note.noteId);
  // Assigned only when the column yields a value; otherwise the record keeps what it was built
  // with. The times below follow the same rule for empty text.
  if (auto fileId = row.optionalText(1)) note.fileId = *fileId;
  row.readText(2, note.noteCid);
  if (auto fileCid = row.optionalText(3)) note.fileCid = *fileCid;
  row.readText(4, note.version);
  note.state = row.int64(5);
  row.readText(6, note.files_url);
  row.readText(7, note.title);
  row.readText(8, note.content);
  if (auto text = row.nonEmptyText(9)) note.updateTime = noteStoreInt(*text);
  if (auto text = row.nonEmptyText(10)) note.createTime = noteStoreInt(*text);
  note.open = row.int64(11) != 0;
  note.top = static_cast<int32_t>(row.int64(12));
  if (auto quote = row.nonEmptyText(13)) note.setQuoteInfo(*quote);
  if (note.shareUrl.empty() && !note.noteCid.empty()) {
    if (!groupHost) groupHost = ServiceHosts::groupHost();
    // The path's "%@" is the client id (put in directly: formatting cost more than the row's read).
    static const std::string_view path = NoteSqlite::kShareUrlPath;
    // Found once for all rows. The code relies on the path holding the mark, whose two characters
    // the + 2 below skips: a path "/a/%@/b" and the client id "X" give the host followed by
    // "/a/X/b".
    static const size_t id = path.find("%@");
    note.shareUrl = *groupHost;
    note.shareUrl.append(path.substr(0, id)).append(note.noteCid).append(path.substr(id + 2));
  }
}

void readNotebookRow(NoteFileInfo& notebook, const SqliteStatement& row) {
  row.readText(0, notebook.fileId);
  row.readText(1, notebook.fileCid);
  row.readText(2, notebook.version);
  notebook.state = row.int64(3);
  row.readText(4, notebook.fileName);
  row.readText(5, notebook.introduce);
  notebook.open = static_cast<int32_t>(row.int64(6));
  notebook.top = static_cast<int32_t>(row.int64(7));
  if (auto text = row.nonEmptyText(8)) notebook.time = noteStoreInt(*text);
  if (auto text = row.nonEmptyText(9)) notebook.sort = Strings::doubleValue(*text);
  row.readText(10, notebook.gid);
}

void readImageRow(NoteImageInfo& image, const SqliteStatement& row) {
  row.readText(0, image.imageId);
  row.readText(1, image.urlStr);
  row.readText(2, image.asserturlStr);
  if (auto text = row.nonEmptyText(3)) image.width = static_cast<float>(Strings::doubleValue(*text));
  if (auto text = row.nonEmptyText(4)) image.height = static_cast<float>(Strings::doubleValue(*text));
}

// Keeps empty parts: "a;b" gives "a" and "b", "a;" gives "a" and an empty part. Empty text gives
// one empty part, not an empty list, so the caller tests for that first.
std::vector<std::string> noteStoreSplit(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(';', start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// The counterpart of noteStoreSplit. Parts must not contain ";" themselves, or they come back as
// two. The separator is added only once there is text before it, so empty parts at the front
// disappear: "", "a" gives "a".
std::string noteStoreJoined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : ";") + part;
  return joined;
}

}  // namespace

// The owner key that is written to userID and compared in the queries. It is read anew for each
// statement, so a change of account changes the rows seen; rows stored under the user name are not
// found under a differing uid.
std::string NoteSqlite::getCurrentUserID() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

// Creation.

bool NoteSqlite::createNoteSqlite() { return createSqlite(); }

// Can be run again on an existing file, as the tables and indexes are made only if absent. The
// order counts: tables first, then the added columns, then the indexes, which need their table.
bool NoteSqlite::createNoteTables() {
  static const char* const kTables[] = {
      ("CREATE TABLE IF NOT EXISTS noteInfoTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, noteId VARCHAR NOT NULL, "
      "fileId VARCHAR NOT NULL, noteCid VARCHAR NOT NULL, fileCid VARCHAR NOT NULL, version VARCHAR NOT NULL, "
      "state INTEGER DEFAULT 0, files_url VARCHAR NOT NULL, title VARCHAR NOT NULL, content VARCHAR NOT NULL, "
      "updateTime VARCHAR NOT NULL, createTime VARCHAR NOT NULL, userID VARCHAR NOT NULL, open INTEGER DEFAULT 0, "
      "top INTEGER DEFAULT 0)"),
      ("CREATE TABLE IF NOT EXISTS noteFileInfoTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, fileId VARCHAR NOT NULL, "
      "fileCid VARCHAR NOT NULL, version VARCHAR NOT NULL, state INTEGER DEFAULT 0, fileName VARCHAR NOT NULL, "
      "introduce VARCHAR NOT NULL, userID VARCHAR NOT NULL, open INTEGER DEFAULT 0, top INTEGER DEFAULT 0, "
      "time VARCHAR NOT NULL)"),
      ("CREATE TABLE IF NOT EXISTS replyCacheTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, cacheID VARCHAR NOT NULL, "
       "replyType INTEGER DEFAULT 0, text VARCHAR, imageStr VARCHAR, userID VARCHAR NOT NULL)"),
  };
  bool made = true;
  // A table that fails is logged and the next one is still tried, but the result is then false and
  // the indexes below are skipped.
  for (const char* table : kTables) {
    if (!exec_sql(table)) {
      SqliteLog::line("Error: " + errorMessage());
      made = false;
    }
  }
  // These columns are not in the CREATE statements above, so a new file gets them here as well.
  // The queries name them, and could not be prepared without them.
  addFieldsToTable(kNoteTable, {{"quoteInfo", "VARCHAR"}});
  addFieldsToTable(kNoteFileTable, {{"sort", "VARCHAR"}, {"gid", "VARCHAR"}});
  addFieldsToTable(kReplyCacheTable, {{"replyId", "VARCHAR"}, {"replyLevel", "VARCHAR"}});
  // The look-up of a note by its client id (existence checks, updates), made on
  // files of older versions too.
  // And a notebook's list, latest change first: read in the index's order, the rows
  // in the order they were saved (a sort of the whole notebook and look-ups all
  // over the file otherwise, which grow faster than the notebook).
  for (const char* index : {"CREATE INDEX IF NOT EXISTS noteInfoTable_userID_noteCid ON noteInfoTable (userID, noteCid)",
                            "CREATE INDEX IF NOT EXISTS noteInfoTable_userID_fileCid_updateTime ON noteInfoTable "
                            "(userID, fileCid, updateTime)"}) {
    if (made && !exec_sql(index)) {
      SqliteLog::line("Error: " + errorMessage());
      made = false;
    }
  }
  // The call stands before the && so that the picture table is made even when an earlier step
  // failed.
  return createNoteImageInfoTable() && made;
}

// The table has no userID column, so its records are shared by the accounts that use the file. The
// index is tried only after the table was made.
bool NoteSqlite::createNoteImageInfoTable() {
  const bool made = exec_sql(
      "CREATE TABLE IF NOT EXISTS noteImageInfoTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, imageId VARCHAR NOT NULL, "
      "urlStr VARCHAR NOT NULL, asserturlStr VARCHAR NOT NULL, width VARCHAR NOT NULL, height VARCHAR NOT NULL)") &&
                    exec_sql("CREATE INDEX IF NOT EXISTS noteImageInfoTable_imageId ON noteImageInfoTable (imageId)");
  if (!made) SqliteLog::line("Error: " + errorMessage());
  return made;
}

// Shared steps.

bool NoteSqlite::writeRow(const std::string& sql, const SqlArgs& args, const char* failure) {
  // A statement that was prepared but did not run to its end is logged and still returns true. An
  // update that matches no row also returns true, so callers cannot take the result as proof of a
  // write.
  const StepOutcome outcome = runOnce(sql, args);
  if (!outcome.prepared) return false;
  if (!outcome.completed) SqliteLog::line(failure);
  return true;
}

// The condition goes into the SQL as it is, so it must be made of fixed text with a ? for each
// value, and args must hold the values in the same order. True means the query ran, even if it
// found nothing; callers that need a row test noteArray_ as well.
bool NoteSqlite::queryNotes(const std::string& where, const SqlArgs& args, const char* order) {
  const SqliteSession session(*this);
  if (!session) return false;
  // Cleared only once the session is open: when opening fails the earlier rows remain, while a
  // statement that cannot be prepared leaves an empty list.
  noteArray_.clear();
  bool ran = false;
  {
    SqliteStatement statement = prepare(std::string("SELECT ") + kNoteColumns + " FROM noteInfoTable WHERE " + where +
                                        order);
    if (statement) {
      bindArgs(statement, args);
      // Starts empty for each query and is filled by the first row that needs a share address,
      // then reused for the rest.
      std::optional<std::string> groupHost;
      while (statement.next()) {
        auto note = std::make_shared<NoteInfo>();
        readNoteRow(*note, statement, groupHost);
        noteArray_.push_back(std::move(note));
      }
      ran = true;
    } else {
      SqliteLog::statementError(__FILE__, __LINE__, errorMessage());
    }
  }
  return ran;
}

// The notebook twin of queryNotes, with the same rules for the condition, the list and the result.
// The order is fixed here: the row added last comes first.
bool NoteSqlite::queryNotebooks(const std::string& where, const SqlArgs& args) {
  const SqliteSession session(*this);
  if (!session) return false;
  noteFileArray_.clear();
  bool ran = false;
  {
    SqliteStatement statement = prepare(std::string("SELECT ") + kNotebookColumns + " FROM noteFileInfoTable WHERE " +
                                        where + kNewestFirst);
    if (statement) {
      bindArgs(statement, args);
      while (statement.next()) {
        auto notebook = std::make_shared<NoteFileInfo>();
        readNotebookRow(*notebook, statement);
        noteFileArray_.push_back(std::move(notebook));
      }
      ran = true;
    } else {
      SqliteLog::statementError(__FILE__, __LINE__, errorMessage());
    }
  }
  return ran;
}

// Notes.

bool NoteSqlite::enumNoteInfoList() { return queryNotes("userID = ?", {getCurrentUserID()}, kLatestChangeFirst); }

// No value means the live notes of all notebooks. An empty string is a value: it finds only notes
// whose fileCid is stored empty.
bool NoteSqlite::selectNoteInfoList(const std::optional<std::string>& fileCid) {
  if (!fileCid) return queryNotes(std::string("userID = ?") + kNoteLive, {getCurrentUserID()}, kLatestChangeFirst);
  return queryNotes(std::string("userID = ? AND fileCid = ?") + kNoteLive, {getCurrentUserID(), *fileCid},
                    kLatestChangeFirst);
}

int64_t NoteSqlite::selectNoteInfoCount(const std::string& fileCid) {
  const SqliteSession session(*this);
  if (!session) return 0;
  // Stays as it is only when the statement cannot be prepared. A session that does not open gives
  // 0, the same as a notebook without live notes.
  int64_t count = kFailedCount;
  {
    SqliteStatement statement =
        prepare(std::string("SELECT COUNT(*) FROM noteInfoTable WHERE userID = ? AND fileCid = ?") + kNoteLive);
    if (statement) {
      bindArgs(statement, {getCurrentUserID(), fileCid});
      count = statement.next() ? statement.int64(0) : 0;
    } else {
      SqliteLog::line("faile");
    }
  }
  return count;
}

// Finds rows of state 2 too, so it tells whether the id is in the table at all; selectnoteInfo
// asks for a live one.
bool NoteSqlite::selectNoteInfoAtAll(const std::string& noteCid) {
  return queryNotes("userID = ? AND noteCid = ?", {getCurrentUserID(), noteCid}, kLatestChangeFirst) &&
         !noteArray_.empty();
}

bool NoteSqlite::selectnoteInfo(const std::string& noteCid) {
  // Returns before the query, so noteArray_ still holds the rows of the one before.
  if (noteCid.empty()) return false;
  return queryNotes(std::string("userID = ? AND noteCid = ?") + kNoteLive, {getCurrentUserID(), noteCid},
                    kLatestChangeFirst) &&
         !noteArray_.empty();
}

bool NoteSqlite::selectnoteInfoWithNoteId(const std::string& noteId) {
  // A note can be stored with an empty noteId, and an empty argument would match those rows; it is
  // turned away here.
  if (noteId.empty()) return false;
  return queryNotes(std::string("userID = ? AND noteId = ?") + kNoteLive, {getCurrentUserID(), noteId},
                    kLatestChangeFirst) &&
         !noteArray_.empty();
}

// Finds live notes whose title or content contains the word. The word is taken literally: "50%"
// becomes the pattern "%50\%%". An empty word gives "%%", which matches any text.
bool NoteSqlite::selectNoteInfosWithNoteBookCid(const std::string& fileCid, const std::string& searchWord) {
  const std::string like = noteStoreLike(searchWord);
  // The brackets are needed: AND binds tighter than OR, so without them a match in the content
  // would skip the user and state conditions.
  std::string where = std::string("userID = ?") + kNoteLive +
                      " AND (title LIKE ? ESCAPE '\\' OR content LIKE ? ESCAPE '\\')";
  SqlArgs args{getCurrentUserID(), like, like};
  // Added last in both places, so that the fourth ? meets the fourth value. Unlike in
  // selectNoteInfoList, an empty fileCid here searches all notebooks.
  if (!fileCid.empty()) {
    where += " AND fileCid = ?";
    args.push_back(fileCid);
  }
  return queryNotes(where, args, kLatestChangeFirst);
}

// Gives the thirteen values shared by insertNoteInfo and updateNoteInfo, in the order both
// statements name their columns, then the two that differ: the insert ends with noteCid and
// userID, the update with userID and noteCid. Swapping them would still bind, but to the wrong
// columns.
SqlArgs NoteSqlite::noteColumns(const NoteInfo& note, SqlArg first, SqlArg second) const {
  // One list, the two values the statement adds at its end included: growing the
  // vector afterwards makes GCC warn about its variants.
  return {note.noteId,
          note.fileId,
          note.fileCid,
          noteStoreOr(note.version, "0"),
          note.state,
          note.files_url,
          note.title,
          note.content,
          noteStoreMillis(note.updateTime),
          noteStoreMillis(note.createTime),
          int64_t{note.open ? 1 : 0},
          int64_t{note.top},
          note.quoteInfoAsRead(),
          std::move(first),
          std::move(second)};
}

// Adds a note unless a live row already has its client id; in that case nothing is written and the
// result is still true. Rows of state 2 do not stand in the way, and the new row is added beside
// them.
bool NoteSqlite::insertNoteInfo(const NoteInfo& note) {
  const std::string insert =
      "INSERT INTO noteInfoTable (noteId, fileId, fileCid, version, state, files_url, title, content, "
      "updateTime, createTime, open, top, quoteInfo, noteCid, userID) ";
  // A new id cannot clash, so no check is needed. The note is const: the id made here goes to the
  // row and is not handed back to the caller.
  if (note.noteCid.empty())
    return writeRow(insert + "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    noteColumns(note, noteStoreId(note.noteCid), getCurrentUserID()), "Error：insert failed");
  // The check for a live row of the client id and the insert in one statement:
  // one lock of the file instead of two.
  return writeRow(insert +
                      "SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15 WHERE NOT EXISTS "
                      "(SELECT 1 FROM noteInfoTable WHERE userID = ?15 AND noteCid = ?14" +
                      kNoteLive + ")",
                  noteColumns(note, note.noteCid, getCurrentUserID()), "Error：insert failed");
}

// Overwrites each row of the user with this client id, whatever its state, which is how a note can
// be marked deleted through here.
bool NoteSqlite::updateNoteInfo(const NoteInfo& note) {
  return writeRow(
      "UPDATE noteInfoTable SET noteId = ?, fileId = ?, fileCid = ?, version = ?, state = ?, files_url = ?, "
      "title = ?, content = ?, updateTime = ?, createTime = ?, open = ?, top = ?, quoteInfo = ? "
      "WHERE userID = ? AND noteCid = ?",
      noteColumns(note, getCurrentUserID(), noteStoreId(note.noteCid)), "Error：update failed");
}

// Leaves version and quoteInfo as stored. As fileCid comes after top here, the values are listed
// on their own instead of through noteColumns.
bool NoteSqlite::updateNoteInfo_local(const NoteInfo& note) {
  return writeRow(
      "UPDATE noteInfoTable SET noteId = ?, fileId = ?, state = ?, files_url = ?, title = ?, content = ?, "
      "updateTime = ?, createTime = ?, open = ?, top = ?, fileCid = ? WHERE userID = ? AND noteCid = ?",
      {note.noteId, note.fileId, note.state, note.files_url, note.title, note.content,
       noteStoreMillis(note.updateTime), noteStoreMillis(note.createTime), int64_t{note.open ? 1 : 0},
       int64_t{note.top}, note.fileCid, getCurrentUserID(), noteStoreId(note.noteCid)},
      "Error：update failed");
}

// Writes only the id, version, state and update time, so the title and content in the store are
// not overwritten by those of the record passed in.
bool NoteSqlite::updateNotePartInfo(const NoteInfo& note) {
  return writeRow(
      "UPDATE noteInfoTable SET noteId = ?, version = ?, state = ?, updateTime = ? WHERE userID = ? AND noteCid = ?",
      {note.noteId, noteStoreOr(note.version, "0"), note.state, noteStoreMillis(note.updateTime), getCurrentUserID(),
       noteStoreId(note.noteCid)},
      "Error：update failed");
}

// Removes the row itself, where a state of 2 only hides it. The result is stricter than that of
// writeRow: the statement must have run to its end, though it need not have found a row.
bool NoteSqlite::deleteNoteInfo(const NoteInfo& note) {
  return runOnce("DELETE FROM noteInfoTable WHERE userID = ? AND noteCid = ?",
                 {getCurrentUserID(), noteStoreId(note.noteCid)})
      .completed;
}

// Takes the notes of the notebook in any state. The notebook's own row stays, and is removed by
// deleteNoteFileInfo.
bool NoteSqlite::deleteNoteInfos(const std::string& fileCid) {
  return runOnce("DELETE FROM noteInfoTable WHERE userID = ? AND fileCid = ?", {getCurrentUserID(), fileCid}).completed;
}

// Notebooks.

bool NoteSqlite::enumNoteFileInfoList() { return queryNotebooks("userID = ?", {getCurrentUserID()}); }

// False also when the user has no live notebook, so it does not tell an empty result from a failed
// query.
bool NoteSqlite::selectNoteFileInfoList() {
  return queryNotebooks(std::string("userID = ?") + kNoteLive, {getCurrentUserID()}) && !noteFileArray_.empty();
}

bool NoteSqlite::selectFileInfoAtAll(const std::string& fileCid) {
  return queryNotebooks("userID = ? AND fileCid = ?", {getCurrentUserID(), fileCid}) && !noteFileArray_.empty();
}

// Searches by the first field that is filled, in the order fileCid, fileId, fileName, gid, and by
// that one alone. With no fileCid, fileId "7" and a name, only fileId is compared; if it finds
// nothing, the name is not tried.
bool NoteSqlite::selectNoteFileInfo(const NoteFileInfo& notebook) {
  const char* column = !notebook.fileCid.empty()  ? "fileCid"
                       : !notebook.fileId.empty()   ? "fileId"
                       : !notebook.fileName.empty() ? "fileName"
                       : !notebook.gid.empty()      ? "gid"
                                                    : nullptr;
  // Without a filled field there is nothing to search by, and the earlier list is kept.
  if (!column) return false;
  // Must test the fields in the same order as the choice of column above, or a value would be
  // compared with another field's column. The last case needs no test, since a null column has
  // already returned.
  const std::string& value = !notebook.fileCid.empty()  ? notebook.fileCid
                             : !notebook.fileId.empty() ? notebook.fileId
                             : !notebook.fileName.empty() ? notebook.fileName
                                                          : notebook.gid;
  return queryNotebooks(std::string("userID = ? AND ") + column + " = ?" + kNoteLive, {getCurrentUserID(), value}) &&
         !noteFileArray_.empty();
}

// True with an empty list when no name matches, unlike the other look-ups of notebooks by a value.
bool NoteSqlite::selectFileInfos(const std::string& searchWord) {
  return queryNotebooks(std::string("userID = ?") + kNoteLive + " AND fileName LIKE ? ESCAPE '\\'",
                        {getCurrentUserID(), noteStoreLike(searchWord)});
}

// When the id has only rows of state 2, the EXISTS below fails and they stay beside the new row.
bool NoteSqlite::insertNoteFileInfo(const NoteFileInfo& notebook) {
  // A live row of the client id is replaced, with the deleted rows of that id. The
  // check is part of the removal, on this store's own connection: inside an open run
  // it sees the run's rows, and the result lists stay as they were.
  if (!notebook.fileCid.empty())
    runOnce(std::string("DELETE FROM noteFileInfoTable WHERE userID = ?1 AND fileCid = ?2 AND EXISTS "
                        "(SELECT 1 FROM noteFileInfoTable WHERE userID = ?1 AND fileCid = ?2") +
                kNoteLive + ")",
            {getCurrentUserID(), notebook.fileCid});
  // The sort value is stored as text with sixteen decimals, 0.5 as "0.5000000000000000", and
  // readNotebookRow turns it back into a number.
  return writeRow(
      "INSERT INTO noteFileInfoTable (fileId, fileCid, version, state, fileName, introduce, userID, open, top, time, "
      "sort, gid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {notebook.fileId, noteStoreId(notebook.fileCid), noteStoreOr(notebook.version, "0"), notebook.state,
       notebook.fileName, notebook.introduce, getCurrentUserID(), int64_t{notebook.open}, int64_t{notebook.top},
       noteStoreMillis(notebook.time), stringWithFormat("%.16f", notebook.sort), notebook.gid},
      "Error：insert failed");
}

// Does not write gid, which keeps the value it was inserted with.
bool NoteSqlite::updateNoteFileInfo(const NoteFileInfo& notebook) {
  return writeRow(
      "UPDATE noteFileInfoTable SET fileId = ?, version = ?, state = ?, fileName = ?, introduce = ?, open = ?, "
      "top = ?, time = ?, sort = ? WHERE userID = ? AND fileCid = ?",
      {notebook.fileId, noteStoreOr(notebook.version, "0"), notebook.state, notebook.fileName, notebook.introduce,
       int64_t{notebook.open}, int64_t{notebook.top}, noteStoreMillis(notebook.time),
       stringWithFormat("%.16f", notebook.sort), getCurrentUserID(), noteStoreId(notebook.fileCid)},
      "Error：update failed");
}

// Leaves the name, introduction, open, top and time as stored.
bool NoteSqlite::updateNoteFilePartInfo(const NoteFileInfo& notebook) {
  return writeRow(
      "UPDATE noteFileInfoTable SET fileId = ?, version = ?, state = ?, sort = ? WHERE userID = ? AND fileCid = ?",
      {notebook.fileId, noteStoreOr(notebook.version, "0"), notebook.state, stringWithFormat("%.16f", notebook.sort),
       getCurrentUserID(), noteStoreId(notebook.fileCid)},
      "Error：update failed");
}

bool NoteSqlite::deleteNoteFileInfo(const NoteFileInfo& notebook) {
  return runOnce("DELETE FROM noteFileInfoTable WHERE userID = ? AND fileCid = ?",
                 {getCurrentUserID(), noteStoreId(notebook.fileCid)})
      .completed;
}

// Pictures.

std::shared_ptr<NoteImageInfo> NoteSqlite::selectNoteImageInfo(const NoteImageInfo& image) {
  // The image id goes before the asset address. With neither there is no search and the result is
  // null, the same as for no match.
  const char* column = !image.imageId.empty() ? "imageId" : !image.asserturlStr.empty() ? "asserturlStr" : nullptr;
  if (!column) return nullptr;
  std::shared_ptr<NoteImageInfo> found;
  // If several rows match, the one added first is taken, so the callback runs at most once.
  forEachRow(std::string("SELECT ") + kImageColumns + " FROM noteImageInfoTable WHERE " + column +
                 " = ? ORDER BY ID LIMIT 1",
             {image.imageId.empty() ? image.asserturlStr : image.imageId}, [&](const SqliteStatement& row) {
               found = std::make_shared<NoteImageInfo>();
               readImageRow(*found, row);
             });
  return found;
}

std::shared_ptr<NoteImageInfo> NoteSqlite::insertNoteImageInfo(const NoteImageInfo& image) {
  // A record already stored is returned as it is; the fields of the one passed in are not written
  // over it.
  if (auto stored = selectNoteImageInfo(image)) return stored;
  const SqliteSession session(*this);
  if (!session) return nullptr;
  auto written = addNoteImageOnOpen(image);
  return written;
}

// Needs a session that the caller has opened, and does not look for an existing row: both callers
// have done so. The record returned is a copy that carries the id and size as written.
std::shared_ptr<NoteImageInfo> NoteSqlite::addNoteImageOnOpen(const NoteImageInfo& image) {
  auto written = std::make_shared<NoteImageInfo>(image);
  // The copy gets a new id if none was given, so the caller learns it from the result.
  written->imageId = noteStoreId(image.imageId);
  if (!image.imageId.empty()) {
    // The pixel size of the picture's copy in the image cache, read from its header.
    std::ifstream in(ImageCache::sharedImageCache().diskPathForKey(image.imageId), std::ios::binary);
    // A file that cannot be opened gives no bytes. When no size is found, the width and height
    // passed in are kept.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (const auto size = ImageDecoder::uprightPixelSize(bytes)) {
      written->width = size->width;
      written->height = size->height;
    }
  }
  // The sizes are stored as text with six decimals, 640 as "640.000000", which readImageRow parses
  // back.
  const StepOutcome outcome = runOnOpen(
      "INSERT INTO noteImageInfoTable (imageId, urlStr, asserturlStr, width, height) VALUES (?, ?, ?, ?, ?)",
      {written->imageId, written->urlStr, written->asserturlStr, stringWithFormat("%f", written->width),
       stringWithFormat("%f", written->height)});
  if (!outcome.prepared) return nullptr;
  // A failed insert is only logged and the record is still returned; null means that the statement
  // could not be prepared.
  if (!outcome.completed) SqliteLog::line("Error：insert failed");
  return written;
}

std::vector<std::shared_ptr<NoteImageInfo>> NoteSqlite::insertNoteImageInfos(const std::vector<std::string>& imageIds) {
  // One place for each id, in the order given. A place stays null if its picture could be neither
  // found nor added.
  std::vector<std::shared_ptr<NoteImageInfo>> pictures(imageIds.size());
  if (imageIds.empty()) return pictures;
  const SqliteSession session(*this);
  if (!session) return pictures;
  {
    SqliteStatement select = prepare(std::string("SELECT ") + kImageColumns +
                                     " FROM noteImageInfoTable WHERE imageId = ? ORDER BY ID LIMIT 1");
    if (!select) SqliteLog::statementError(__FILE__, __LINE__, errorMessage());
    // The kept statement comes reset and is reset after each look-up.
    auto lookUp = [&](size_t i) {
      // Parameters are numbered from 1, while readImageRow counts its columns from 0.
      select.bind(1, imageIds[i]);
      if (select.next()) {
        pictures[i] = std::make_shared<NoteImageInfo>();
        readImageRow(*pictures[i], select);
      }
      select.reset();
    };
    if (select) {
      // The stored ones in one read: the file is locked and checked once, not per picture.
      SqliteTransaction reading(*this, SqliteTransaction::Kind::Reading);
      for (size_t i = 0; i < imageIds.size(); ++i)
        if (!imageIds[i].empty()) lookUp(i);  // an empty id is never stored: it gets a new row
      // The read is closed before the loop below starts to insert.
      reading.commit();
    }
    // Adds what the first pass did not find. For the ids a, b, a with only b stored, the first a
    // is inserted, b is skipped, and the look-up for the second a finds the new row instead of
    // adding another. Without the look-up statement nothing is inserted.
    for (size_t i = 0; i < imageIds.size() && select; ++i) {
      if (pictures[i]) continue;
      if (!imageIds[i].empty()) lookUp(i);  // a row added for an equal id before
      if (pictures[i]) continue;
      NoteImageInfo probe;
      probe.imageId = imageIds[i];
      pictures[i] = addNoteImageOnOpen(probe);
    }
  }
  return pictures;
}

// Changes the address only; the stored size and asset address remain.
bool NoteSqlite::updateNoteImageInfo(const NoteImageInfo& image) {
  return writeRow("UPDATE noteImageInfoTable SET urlStr = ? WHERE imageId = ?", {image.urlStr, image.imageId},
                  "Error：update failed");
}

// Unsent replies.

bool NoteSqlite::insertReplyCacheWithID(const std::string& cacheID, int64_t replyType, const std::string& text,
                                        const std::vector<std::string>& imageStrs, const std::string& replyId,
                                        int64_t replyLevel) {
  // Looked up on this store's own connection, the result lists left as they were.
  if (exist_in_sql("SELECT 1 FROM replyCacheTable WHERE userID = ? AND replyType = ? AND cacheID = ?",
                   {getCurrentUserID(), replyType, cacheID}))
    return updateReplyCacheWithID(cacheID, replyType, text, imageStrs, replyId, replyLevel);
  // Reached only when no row has this user, type and id, which keeps one row for each such set.
  // The pictures go into one column, joined by ";".
  return writeRow(
      "INSERT INTO replyCacheTable (cacheID, replyType, text, imageStr, userID, replyId, replyLevel) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)",
      {cacheID, replyType, text, noteStoreJoined(imageStrs), getCurrentUserID(), textOrNull(replyId), replyLevel},
      "Error：insert failed");
}

// Adds no row when none matches, and returns true all the same; insertReplyCacheWithID therefore
// checks first and comes here only for an existing one.
bool NoteSqlite::updateReplyCacheWithID(const std::string& cacheID, int64_t replyType, const std::string& text,
                                        const std::vector<std::string>& imageStrs, const std::string& replyId,
                                        int64_t replyLevel) {
  return writeRow(
      "UPDATE replyCacheTable SET text = ?, imageStr = ?, replyId = ?, replyLevel = ? "
      "WHERE userID = ? AND replyType = ? AND cacheID = ?",
      {text, noteStoreJoined(imageStrs), textOrNull(replyId), replyLevel, getCurrentUserID(), replyType, cacheID},
      "Error：update failed");
}

// The type is part of the key: a reply stored under the same cacheID with another type is left
// alone.
bool NoteSqlite::deleteReplyCacheWithID(const std::string& cacheID, int64_t replyType) {
  return runOnce("DELETE FROM replyCacheTable WHERE userID = ? AND replyType = ? AND cacheID = ?",
                 {getCurrentUserID(), replyType, cacheID})
      .completed;
}

bool NoteSqlite::selectReplyCacheWithID(const std::string& cacheID, int64_t replyType) {
  const SqliteSession session(*this);
  if (!session) return false;
  replyArray_.clear();
  {
    SqliteStatement statement = prepare(
        "SELECT text, imageStr, replyId, replyLevel FROM replyCacheTable WHERE userID = ? AND replyType = ? AND "
        "cacheID = ? ORDER BY ID DESC");
    if (statement) {
      bindArgs(statement, {getCurrentUserID(), replyType, cacheID});
      while (statement.next()) {
        Json reply = Json::object();
        // An empty text, picture list or reply id leaves its key out of the object, so readers
        // must allow for its absence; the level is set on each one.
        if (auto text = statement.nonEmptyText(0)) reply[kReplyCacheText] = *text;
        // The test for empty text matters, since splitting it would give a list with one empty
        // picture. "a;b" becomes a list of "a" and "b".
        if (auto images = statement.nonEmptyText(1)) {
          Json list = Json::array();
          for (const std::string& part : noteStoreSplit(*images)) list.push_back(part);
          reply[kReplyCacheImageStrs] = std::move(list);
        }
        if (auto replyId = statement.nonEmptyText(2)) reply[kReplyCacheReplyId] = *replyId;
        reply[kReplyCacheReplyLevel] = statement.int64(3);
        replyArray_.push_back(std::move(reply));
      }
    } else {
      SqliteLog::statementError(__FILE__, __LINE__, errorMessage());
    }
  }
  // False for no stored reply as well as for a failed statement.
  return !replyArray_.empty();
}

// Maintenance.

bool NoteSqlite::deleteRepeatData() {
  // Read once, so that both tables are cleared for the same user.
  const std::string user = getCurrentUserID();
  // Keeps the row with the lowest ID for each client id: of the rows 3, 7 and 9 with one noteCid,
  // 3 stays. The subquery is limited to the user too, so that the same id under another account
  // does not count.
  if (!runOnce("DELETE FROM noteInfoTable WHERE userID = ? AND ID NOT IN "
               "(SELECT MIN(ID) FROM noteInfoTable WHERE userID = ? GROUP BY noteCid)",
               {user, user})
           .completed)
    return false;
  // Runs only after the notes were done. If it fails, the note rows already removed are not
  // brought back by this method.
  return runOnce("DELETE FROM noteFileInfoTable WHERE userID = ? AND ID NOT IN "
                 "(SELECT MIN(ID) FROM noteFileInfoTable WHERE userID = ? GROUP BY fileCid)",
                 {user, user})
      .completed;
}
