/*
 * Reads and writes the shelf's tables in one SQLite database: books and groups, the recently read
 * list, note versions, classifications and the change queue ASY_BOOK. Some methods open a
 * `SqliteSession` themselves, such as `exec_sql`; others go through `runInner` or `innerText`,
 * which do nothing on a closed store and so rely on a session the caller holds. Rows become
 * `book_info` objects by column position, so the enums must match the column order of the tables.
 * `upgradeForStartup` appends the later columns and has to run before code that names them, such
 * as `EnumLocalBookEx` and `addBookWithInfor`.
 */
#include "app/shelf/data/sqlite/fvBookSQLite.h"

#include <sys/stat.h>

#include <algorithm>

#include "app/foundation/SqliteLog.h"
#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTableBatch.h"
#include "app/foundation/SqliteTransaction.h"
#include "app/foundation/StoreTimeText.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/records/classification_info.h"
#include "platform/core/AppHome.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"

namespace fv_book_sqlite_detail {

// `local_book` by position: the shipped columns, then those start-up appends.
enum LocalBookColumn {
  // Positions count from 0: the shipped columns are 0 to 15 and the appended ones 16 (`kRzid`) to
  // 26 (`kIsGroup`), in the order of `startupColumns`. A name added anywhere but at the end shifts
  // every later field to the wrong column.
  kTitle, kAuthor, kSubject, kCover, kFileName, kPageNum, kFvid, kCurrentPage, kStatus, kStartPage, kBookType,
  kDownloadMode, kPathUrl, kDownloadProgress, kClassId, kOrderTag,
  kRzid, kUnitId, kOpenRecords, kDFlag, kPublisher, kPublishDate, kBookSource, kIntroduce, kFileMd5, kGroupId,
  kIsGroup,
};

// `recent_book` by position.
enum RecentBookColumn { kRecentTitle, kRecentAuthor, kRecentSubject, kRecentCover, kRecentFileName,
                        kRecentPageNum, kRecentBookType, kRecentBookSource, kRecentPathUrl };

// A checksum stored as this literal text is read back as empty.
constexpr const char* kNullText = "(null)";
constexpr size_t kImagePageDigits = 6;  // "000123.pdg": the page number before the extension

int32_t int32Column(const SqliteStatement& row, int column) {
  return static_cast<int32_t>(row.int64(column));
}

// The shelf's change dictionaries hold texts (a number reads as its text).

}  // namespace fv_book_sqlite_detail

// The order here fixes the positions that `LocalBookColumn` expects after the shipped columns.
// SQLite gives the defaults to rows that already exist when a column is added: such books get
// `openRecords` 1, so `ShelfReading::recordFirstOpening` does not count them again, `groupId` '-1'
// and `isGroup` 0.
const std::vector<sqliteObject::ColumnType>& fvBookSQLite::startupColumns() {
  static const std::vector<sqliteObject::ColumnType> columns = {
      {"rzid", "VARCHAR"},        {"unitid", "INTEGER"},    {"openRecords", "INTEGER DEFAULT 1"},
      {"dFlag", "VARCHAR"},       {"publisher", "VARCHAR"}, {"publishDate", "VARCHAR"},
      {"bookSource", "INTEGER"},  {"introduce", "VARCHAR"}, {"fileMd5", "VARCHAR"},
      {"groupId", "VARCHAR DEFAULT '-1'"}, {"isGroup", "INTEGER DEFAULT 0"},
  };
  return columns;
}

fvBookSQLite::fvBookSQLite() : store_(kFileName) {}

std::string fvBookSQLite::dataPathFile() const { return store_.databasePath(); }

bool fvBookSQLite::openSQLite() { return store_.openSQLite(); }

void fvBookSQLite::closeSQLite() { store_.closeSQLite(); }

// Only ID is unique in this table. One row per book and user is a rule kept by `SaveNoteVersion`,
// not by the database.
bool fvBookSQLite::CreateBookVersionTable() {
  return store_.exec_sql(
      "CREATE TABLE IF NOT EXISTS book_version (ID INTEGER PRIMARY KEY AUTOINCREMENT, book_fvid VARCHAR, "
      "user_uuid VARCHAR, note_version VARCHAR, mark_version VARCHAR, note_shareStatus INTEGER DEFAULT 0)");
}

void fvBookSQLite::SaveNoteVersion(const std::string& version, const std::string& fvid,
                                   const std::string& userUUID) {
  // A version belongs to a book and a user together; without either id nothing is stored.
  if (fvid.empty() || userUUID.empty()) return;
  const SqliteSession session(store_);
  if (!session) return;
  int64_t rows = 0;
  {
    // Because the table has no unique key on book and user, the rows are counted first to choose
    // between update and insert. The inner block ends this statement before the write below runs.
    SqliteStatement count =
        store_.prepare("SELECT count(*) FROM book_version WHERE book_fvid = ? AND user_uuid = ?");
    if (count) {
      count.bindAll(fvid, userUUID);
      if (count.next()) rows = count.int64(0);
    }
  }
  if (rows > 0) {
    // Changes the note version alone, so `mark_version` and `note_shareStatus` of the row survive.
    store_.runOnOpen("UPDATE book_version SET note_version = ? WHERE book_fvid = ? AND user_uuid = ?",
                     {version, fvid, userUUID});
  } else {
    store_.runOnOpen("INSERT INTO book_version (book_fvid, user_uuid, note_version) VALUES (?,?,?)",
                     {fvid, userUUID, version});
  }
}

std::string fvBookSQLite::GetNoteVersionWithFVid(const std::string& fvid, const std::string& userUUID) {
  // "0" is the answer when an id is empty or no row matches. Should several rows match, the last
  // one read wins.
  std::string version = "0";
  if (fvid.empty() || userUUID.empty()) return version;
  store_.forEachRow("SELECT note_version FROM book_version WHERE book_fvid = ? AND user_uuid = ?",
                    {fvid, userUUID}, [&](const SqliteStatement& row) { version = row.text(0); });
  return version;
}

int64_t fvBookSQLite::count_in_sql(const std::string& query, const SqlArgs& values) {
  // The database counts the query's rows in one step; as a subquery, only a query can be
  // counted (a statement that writes does not prepare, so it never runs).
  std::string_view select = query;
  // A semicolon inside the parentheses of the subquery would be a syntax error, so trailing
  // semicolons, spaces and line feeds are cut: "SELECT a FROM t; " becomes "SELECT a FROM t".
  // Another trailing character, such as a tab, ends the trimming.
  while (!select.empty() && (select.back() == ';' || select.back() == ' ' || select.back() == '\n')) {
    select.remove_suffix(1);
  }
  const SqliteSession session(store_);
  // A store that does not open and a query that does not prepare both count as 0, the same answer
  // as for no rows.
  if (!session) return 0;
  int64_t rows = 0;
  {
    SqliteStatement statement = store_.prepare("SELECT COUNT(*) FROM (" + std::string(select) + ")");
    if (statement) {
      bindArgs(statement, values);
      if (statement.next()) rows = statement.int64(0);
    }
  }
  return rows;
}

bool fvBookSQLite::updateBookTotalPages(const std::string& fvid, int64_t pages) {
  return exec_sql("UPDATE local_book SET page_num = ? WHERE fvid = ?", {pages, fvid});
}

bool fvBookSQLite::updateBookCurrentPages(const std::string& fvid, int64_t page) {
  return exec_sql("UPDATE local_book SET current_page = ? WHERE fvid = ?", {page, fvid});
}

bool fvBookSQLite::exist_in_sql(const std::string& query, const SqlArgs& values) {
  const SqliteSession session(store_);
  if (!session) return false;
  bool found = false;
  {
    SqliteStatement statement = store_.prepare(query);
    if (statement) {
      bindArgs(statement, values);
      // One step is enough: the first row proves existence, and the rest are not read. False also
      // covers a store that does not open or a query that does not prepare.
      found = statement.next();
    }
  }
  return found;
}

// The variant for callers without a session: it opens one, runs the single statement through
// `runInner` and lets the session end on return.
bool fvBookSQLite::exec_sql(const std::string& statement, const SqlArgs& values) {
  const SqliteSession session(store_);
  if (!session) return false;
  const bool ran = runInner(statement, values);
  return ran;
}

// Expects the store to be open already and never opens it, so a caller can run several statements
// within one session. False means the store was closed, the statement did not prepare or its run
// failed.
bool fvBookSQLite::runInner(const std::string& statement, const SqlArgs& values) {
  if (!store_.isOpen()) return false;
  SqliteStatement prepared = store_.prepare(statement);
  if (!prepared) return false;
  bindArgs(prepared, values);
  return prepared.run();
}

// The placeholders are filled by position, so the column list and the values below must change
// together; there are 24 of each. `groupId` is not among them, so a new row takes the column's
// default and has to be moved into a group with `updateGroupId`.
bool fvBookSQLite::addBookWithInfor(const book_info& book) {
  const SqliteSession session(store_);
  if (!session) return false;
  bool landed = false;
  {
    SqliteStatement insert = store_.prepare(
        "INSERT INTO local_book (fvid, title, author, subject, booktype, cover, file_name, startPage, page_num, "
        "download_progress, status, downloadMode, pathUrl, order_tag, rzid, unitid, openRecords, dFlag, publisher, "
        "publishDate, bookSource, introduce, fileMd5, isGroup) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    if (!insert) {
      SqliteLog::line("Error: row(332) insert " + store_.errorMessage());
    } else {
      // The folder is named by the id; a progress is stored as its whole part.
      bindArgs(insert, {textOrNull(book.m_fvid), textOrNull(book.m_book_name), textOrNull(book.m_author),
                        textOrNull(book.m_subject), int64_t(book.m_n_bookType), textOrNull(book.m_remote_cover_url),
                        textOrNull(book.m_fvid), textOrNull(book.m_start_page), int64_t(book.m_n_pages),
                        static_cast<int64_t>(book.m_f_progress), int64_t(book.m_n_status),
                        int64_t(book.m_n_download_mode), textOrNull(book.m_remote_book_url),
                        int64_t(book.m_n_order_tag), textOrNull(book.m_rzid),
                        int64_t(static_cast<int32_t>(book.m_unitid)), int64_t(book.m_n_openRecords),
                        textOrNull(book.m_key_d), textOrNull(book.m_publisher), textOrNull(book.m_publish_date),
                        int64_t(book.m_n_bookSource), textOrNull(book.m_introduce), textOrNull(book.m_file_md5),
                        int64_t(book.type == book_info::kTypeGroup ? 1 : 0)});
      landed = insert.run();
      if (!landed) QM_SQL_STATEMENT_ERROR(store_.errorMessage());
    }
  }
  return landed;
}

// Null means the store did not open; a query that does not prepare gives an empty list. The
// session has to stay open through the loop, because the status and page lookups made for each row
// work only on an open store.
std::shared_ptr<fvBookSQLite::BookList> fvBookSQLite::EnumRecentBook() {
  namespace detail = fv_book_sqlite_detail;
  SqliteSession session(store_);
  if (!session) return nullptr;
  auto books = std::make_shared<BookList>();
  {
    SqliteStatement rows = store_.prepare("SELECT * FROM recent_book");
    while (rows && rows.next()) {
      auto book = std::make_shared<book_info>();
      rows.readText(detail::kRecentTitle, book->m_book_name);
      rows.readText(detail::kRecentAuthor, book->m_author);
      rows.readText(detail::kRecentSubject, book->m_subject);
      rows.readText(detail::kRecentCover, book->m_remote_cover_url);
      rows.readText(detail::kRecentFileName, book->m_file_dir);
      // `recent_book` has no id column of its own. `putRecentBook` writes the book's id into
      // `file_name`, so that one text serves as both folder and id.
      book->m_fvid = book->m_file_dir;
      book->m_n_pages = detail::int32Column(rows, detail::kRecentPageNum);
      book->m_n_bookType = detail::int32Column(rows, detail::kRecentBookType);
      book->m_n_book_source = detail::int32Column(rows, detail::kRecentBookSource);
      rows.readText(detail::kRecentPathUrl, book->m_remote_book_url);

      // Status and page are not kept in the recent table; they are looked up by id for each entry.
      // A book no longer in `local_book` has no status and gets 0.
      const auto status = GetBookStatus(book->m_fvid);
      book->m_n_status = static_cast<int32_t>(status ? Strings::integerValue(*status) : 0);
      book->m_n_current_page = static_cast<int32_t>(GetBookCurPages(book->m_fvid));
      // A page of 0 means that no page number was found, so the text position is tried next.
      if (book->m_n_current_page == 0) {
        // A page-file position: the page number leads the file name.
        const auto pageFile = GetBookCurImgPdgPages(book->m_fvid);
        // For "000123.pdg" the first six characters give page 123. The text must be longer than
        // six characters, so a bare "000123" is not taken and the page stays 0.
        if (pageFile && pageFile->size() > detail::kImagePageDigits) {
          book->m_n_current_page =
              static_cast<int32_t>(Strings::integerValue(pageFile->substr(0, detail::kImagePageDigits)));
        }
      }
      books->push_back(std::move(book));
    }
  }
  // Rows are expected in the order they were added, so reversing puts the newest first.
  // `putRecentBook` relies on this when it drops the last entry as the oldest.
  std::reverse(books->begin(), books->end());
  // The store keeps the same list object that the caller receives, so a change made through one is
  // seen through the other.
  array_ = books;
  return books;
}

// Only status 1 is checked on disk: the book then needs a directory named by its id under
// `private_document`. With any other status the answer is true without a look at the disk.
bool fvBookSQLite::checkFile(const book_info& book) const {
  if (book.m_n_status != 1) return true;
  // The id becomes part of a path, so one that `SafePath` does not accept as a single component
  // counts as a missing folder.
  const auto folderName = SafePath::component(book.m_fvid);
  if (!folderName) return false;
  struct stat info {};
  const std::string folder = AppHome::libraryPath() + "/private_document/" + *folderName;
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::shared_ptr<fvBookSQLite::BookList> fvBookSQLite::readBooks(const std::string& query, const SqlArgs& values,
                                                                bool withGroupColumns) {
  auto books = std::make_shared<BookList>();
  const bool read = store_.forEachRow(query, values, [&](const SqliteStatement& row) {
    books->push_back(getBookinfoFromSqlite3_stmt(row, withGroupColumns));
  });
  // Null is kept for a failed read with no database file. If the file exists, a failed read gives
  // an empty or partly filled list, so callers can't tell that from a short shelf.
  if (!read && !store_.databaseFileExists()) return nullptr;
  return books;
}

std::shared_ptr<fvBookSQLite::BookList> fvBookSQLite::EnumLocalBook() {
  // A flat list: members of groups stand beside top-level books, and group rows come as plain
  // entries because the group flag is not read. `EnumLocalBookEx` builds the nested form.
  auto books = readBooks("SELECT * FROM local_book ORDER BY order_tag ASC", {}, false);
  array_ = books;
  return books;
}

// Reads the shelf in two passes, first the top level, then the members of each group in it. A
// group's `fvid` is the `groupId` of its members: books with `groupId` "G" land in the `subData`
// of the group whose `fvid` is "G". Nesting is one level deep, and a book whose group is not on
// the top level does not appear.
std::shared_ptr<fvBookSQLite::BookList> fvBookSQLite::EnumLocalBookEx() {
  SqliteSession session(store_);
  if (!session) return nullptr;
  auto top = std::make_shared<BookList>();
  {
    SqliteStatement rows = store_.prepare("SELECT * FROM local_book WHERE groupId = ? ORDER BY order_tag ASC");
    if (rows) {
      rows.bind(1, kTopLevelGroupId);
      while (rows.next()) top->push_back(getBookinfoFromSqlite3_stmt(rows));
    }
    SqliteStatement members = store_.prepare("SELECT * FROM local_book WHERE groupId = ? ORDER BY order_tag ASC");
    for (const auto& item : *top) {
      if (item->type != book_info::kTypeGroup || !members) continue;
      // One prepared statement serves every group. SQLite refuses a new binding on a statement
      // that has been stepped and not reset, so the reset has to come first.
      members.reset();
      members.bind(1, item->m_fvid);
      while (members.next()) item->subData.push_back(getBookinfoFromSqlite3_stmt(members));
    }
  }
  array_ = top;
  return top;
}

std::optional<std::vector<std::string>> fvBookSQLite::EnumLocalBookFVID() {
  std::vector<std::string> ids;
  const bool read = store_.forEachRow("SELECT fvid FROM local_book ORDER BY order_tag ASC", {},
                                      [&](const SqliteStatement& row) {
                                        std::string id = row.text(0);
                                        // Rows without an id are left out, so this list can be
                                        // shorter than the one from `EnumLocalBook`.
                                        if (!id.empty()) ids.push_back(std::move(id));
                                      });
  if (!read && !store_.databaseFileExists()) return std::nullopt;
  return ids;
}

// Null when no row has the id. The group flag is not read, so a group's row comes back without the
// group type.
std::shared_ptr<book_info> fvBookSQLite::getLocolBookInfoByFVID(const std::string& fvid) {
  std::shared_ptr<book_info> found;
  store_.forEachRow("SELECT * FROM local_book WHERE fvid = ? LIMIT 1", {fvid}, [&](const SqliteStatement& row) {
    found = getBookinfoFromSqlite3_stmt(row, false);
  });
  return found;
}

std::optional<std::vector<std::shared_ptr<classification_info>>> fvBookSQLite::EnumBookClassification() {
  std::vector<std::shared_ptr<classification_info>> classes;
  const bool read = store_.forEachRow("SELECT * FROM book_classification ORDER BY class_id ASC", {},
                                      [&](const SqliteStatement& row) {
                                        auto item = std::make_shared<classification_info>();
                                        item->m_nClassID = fv_book_sqlite_detail::int32Column(row, 0);
                                        row.readText(1, item->m_strClassName);
                                        classes.push_back(std::move(item));
                                      });
  if (!read && !store_.databaseFileExists()) return std::nullopt;
  return classes;
}

int64_t fvBookSQLite::GetMaxClassID() {
  // `max` over an empty table yields NULL rather than a row count, and 0 stands in when there is
  // no value to return.
  return store_.integerOfQuery("SELECT max(class_id) FROM book_classification").value_or(0);
}

// Reads the default bookmark, the one marked as the last reading position. Needs an open store; a
// closed one gives 0, as does a book without such a bookmark. If there are several, the last row
// read wins.
int64_t fvBookSQLite::GetBookCurPages(const std::string& fvid) {
  if (!store_.isOpen()) return 0;
  int64_t page = 0;
  SqliteStatement rows = store_.prepare("SELECT bk_pagenum FROM bookMark_book WHERE bk_name = ? AND bk_isdefault = 1");
  if (!rows) return 0;
  rows.bind(1, fvid);
  while (rows.next()) page = rows.int64(0);
  return page;
}

std::optional<std::string> fvBookSQLite::GetBookCurImgPdgPages(const std::string& fvid) {
  return innerText("SELECT bk_pages FROM bookMark_book WHERE bk_name = ? AND bk_isdefault = 1", {fvid});
}

// An address need not be unique in `local_book`; when several books share it, the status of the
// last row read is returned.
std::optional<std::string> fvBookSQLite::GetBookStatusWithUrl(const std::string& url) {
  return innerText("SELECT status FROM local_book WHERE pathUrl = ?", {url});
}

std::optional<std::string> fvBookSQLite::GetBookStatus(const std::string& fvid) {
  return innerText("SELECT status FROM local_book WHERE fvid = ?", {fvid});
}

// The last row's value of the one selected column (an integer as decimal text).
std::optional<std::string> fvBookSQLite::innerText(const std::string& query, const SqlArgs& values) {
  // No value can mean a closed store, a query that did not prepare, no matching row, or a last row
  // holding NULL.
  if (!store_.isOpen()) return std::nullopt;
  SqliteStatement rows = store_.prepare(query);
  if (!rows) return std::nullopt;
  bindArgs(rows, values);
  std::optional<std::string> value;
  while (rows.next()) value = rows.optionalText(0);
  return value;
}

// Like the updates below, this goes through `runInner`: on a closed store it changes nothing and
// reports nothing. Open a `SqliteSession` first, as `ShelfReading::recordFirstOpening` does; a
// series of updates can share it.
void fvBookSQLite::updateOrderTag(const book_info& book) {
  runInner("UPDATE local_book SET order_tag = ? WHERE fvid = ?", {int64_t(book.m_n_order_tag), book.m_fvid});
}

void fvBookSQLite::updateOpenRecord(const book_info& book) {
  runInner("UPDATE local_book SET openRecords = ? WHERE fvid = ?", {int64_t(book.m_n_openRecords), book.m_fvid});
}

void fvBookSQLite::updateFileMd5WithInfo(const book_info& book) {
  runInner("UPDATE local_book SET fileMd5 = ? WHERE fvid = ?", {textOrNull(book.m_file_md5), book.m_fvid});
}

// `groupId` is the `fvid` of the group's own row, or the top-level id to take the book out of a
// group. Only the row is changed, not lists already loaded.
void fvBookSQLite::updateGroupId(const std::string& groupId, const std::string& fvid) {
  runInner("UPDATE local_book SET groupId = ? WHERE fvid = ?", {groupId, fvid});
}

void fvBookSQLite::updateGroupTitle(const book_info& group) {
  // The `isGroup` condition keeps an ordinary book from being renamed when its id is passed here.
  runInner("UPDATE local_book SET title = ? WHERE fvid = ? AND isGroup = 1",
           {textOrNull(group.m_book_name), group.m_fvid});
}

bool fvBookSQLite::tableHasColumn(const std::string& table, const std::string& column) {
  return store_.tableHasColumn(table, column);
}

bool fvBookSQLite::addFieldToTable(const std::string& table, const std::string& field, const std::string& type) {
  return store_.addFieldToTable(table, field, type);
}

void fvBookSQLite::addFieldToLocalBookTable(const std::string& field, const std::string& type) {
  addFieldToTable(kLocalBookTable, field, type);
}

bool fvBookSQLite::addStartupColumns() { return store_.addFieldsToTable(kLocalBookTable, startupColumns()); }

// Brings an existing database up to the columns and tables the other methods use, with one batch
// around all three steps. Both tables are created only if absent, so repeating this at each start
// keeps their rows.
void fvBookSQLite::upgradeForStartup() {
  const SqliteTableBatch tables(store_);
  addStartupColumns();
  CreateBookVersionTable();
  createBookAysTable();
}

std::shared_ptr<book_info> fvBookSQLite::getBookinfoFromSqlite3_stmt(const SqliteStatement& row,
                                                                     bool withGroupColumns) {
  namespace detail = fv_book_sqlite_detail;
  auto book = std::make_shared<book_info>();
  // A table that has not been upgraded has fewer columns, so each position is compared with the
  // row's width before it is read. With 16 columns the last one read is `order_tag`; later texts
  // keep their initial values and later integers, such as `openRecords`, become 0.
  const int columns = row.columnCount();
  auto text = [&](int column, std::string& field) {
    if (column < columns) row.readText(column, field);
  };
  auto integer = [&](int column) { return column < columns ? detail::int32Column(row, column) : 0; };
  text(detail::kTitle, book->m_book_name);
  text(detail::kAuthor, book->m_author);
  text(detail::kSubject, book->m_subject);
  text(detail::kCover, book->m_remote_cover_url);
  text(detail::kFileName, book->m_file_dir);
  book->m_n_pages = integer(detail::kPageNum);
  text(detail::kFvid, book->m_fvid);
  book->m_n_current_page = integer(detail::kCurrentPage);
  book->m_n_status = integer(detail::kStatus);
  text(detail::kStartPage, book->m_start_page);
  book->m_n_bookType = integer(detail::kBookType);
  book->m_n_download_mode = integer(detail::kDownloadMode);
  text(detail::kPathUrl, book->m_remote_book_url);
  if (detail::kDownloadProgress < columns) {
    book->m_f_progress = static_cast<float>(row.real(detail::kDownloadProgress));
  }
  book->m_n_class_id = integer(detail::kClassId);
  book->m_n_order_tag = integer(detail::kOrderTag);
  text(detail::kRzid, book->m_rzid);
  if (detail::kUnitId < columns) book->m_unitid = row.int64(detail::kUnitId);
  book->m_n_openRecords = integer(detail::kOpenRecords);
  text(detail::kDFlag, book->m_key_d);
  text(detail::kPublisher, book->m_publisher);
  text(detail::kPublishDate, book->m_publish_date);
  book->m_n_bookSource = integer(detail::kBookSource);
  text(detail::kIntroduce, book->m_introduce);
  text(detail::kFileMd5, book->m_file_md5);
  if (book->m_file_md5 == detail::kNullText) book->m_file_md5.clear();
  // The group type is set only on request, and `EnumLocalBookEx` depends on it to know which items
  // have members. `groupId` itself is not copied into the object; membership shows only in
  // `subData`.
  if (withGroupColumns && integer(detail::kIsGroup) == 1) book->type = book_info::kTypeGroup;
  return book;
}

bool fvBookSQLite::createBookAysTable() {
  return store_.exec_sql(
      "CREATE TABLE IF NOT EXISTS ASY_BOOK (ID INTEGER PRIMARY KEY AUTOINCREMENT, resUid VARCHAR NOT NULL, "
      "resKey VARCHAR NOT NULL, resSource VARCHAR, resOperate VARCHAR, resContent VARCHAR, updateTime DATETIME)");
}

// Queues changes in ASY_BOOK. True means the store opened, not that every change was stored:
// incomplete entries are skipped silently, and a value that is not an array adds nothing.
bool fvBookSQLite::saveToBookAsyTableWithInfors(const Json& changes) {
  namespace detail = fv_book_sqlite_detail;
  const SqliteSession session(store_);
  if (!session) return false;
  {
    // One transaction for the batch; a failing row is logged and the others stay.
    SqliteTransaction transaction(store_);
    SqliteStatement insert = store_.prepare(
        "INSERT INTO ASY_BOOK (resUid, resKey, resSource, resOperate, resContent, updateTime) VALUES (?,?,?,?,?,?)");
    if (!insert) QM_SQL_STATEMENT_ERROR(store_.errorMessage());
    for (const Json& change : changes.is_array() ? changes : Json::array()) {
      if (!change.is_object() || !insert) continue;
      const std::string uid = DictionaryValues::text(change, "uid");
      const std::string key = DictionaryValues::text(change, "key");
      const std::string src = DictionaryValues::text(change, "src");
      const std::string op = DictionaryValues::text(change, "op");
      const std::string content = DictionaryValues::text(change, "content");
      if (uid.empty() || key.empty() || src.empty() || op.empty()) continue;
      // Operation "1" must carry content, while "0" may come without it. So op "1" with empty
      // content is dropped, op "0" with empty content is stored, and an op such as "2" is dropped.
      if (!((op == "1" && !content.empty()) || op == "0")) continue;
      if (!store_.runPrepared(insert, {uid, key, src, op, content, StoreTimeText::updateTime()}).completed) {
        QM_SQL_STATEMENT_ERROR(store_.errorMessage());
      }
    }
    // Only a transaction that began is committed here; without the commit the rows added inside it
    // would not be kept.
    if (transaction.began()) transaction.commit();
  }
  return true;
}

std::optional<Json> fvBookSQLite::allAsyBookInfors() {
  return queryAsyBookInforWithCondition("SELECT * FROM ASY_BOOK ORDER BY ID ASC");
}

// The query must deliver the columns in the order of ASY_BOOK, as `SELECT *` does, because the
// values are named by position. No value means no rows as well as a failed open or prepare, so the
// returned array is never empty.
std::optional<Json> fvBookSQLite::queryAsyBookInforWithCondition(const std::string& query, const SqlArgs& values) {
  SqliteSession session(store_);
  if (!session) return std::nullopt;
  Json rows = Json::array();
  {
    SqliteStatement statement = store_.prepare(query);
    if (!statement) {
      QM_SQL_STATEMENT_ERROR(store_.errorMessage());
    } else {
      bindArgs(statement, values);
      static const char* const keys[] = {"uid", "key", "src", "op", "content"};
      while (statement.next()) {
        Json change = Json::object();
        for (int i = 0; i < 5; ++i) {
          // Column 0 is the row's ID, so the five keys map to columns 1 to 5; `updateTime` is not
          // handed out. A NULL column leaves its key out of the object.
          if (const auto value = statement.optionalText(i + 1)) change[keys[i]] = *value;
        }
        rows.push_back(std::move(change));
      }
    }
  }
  if (rows.empty()) return std::nullopt;
  return rows;
}

// Removes queued changes by uid, key, source and operation. Content is not compared, so every
// queued row with the same four values goes, even if its content differs. Entries lacking one of
// the four are skipped, and a failed delete is logged without stopping the rest.
bool fvBookSQLite::deleteAsyBookInfors(const Json& changes) {
  namespace detail = fv_book_sqlite_detail;
  const SqliteSession session(store_);
  if (!session) return false;
  for (const Json& change : changes.is_array() ? changes : Json::array()) {
    if (!change.is_object()) continue;
    const std::string uid = DictionaryValues::text(change, "uid");
    const std::string key = DictionaryValues::text(change, "key");
    const std::string src = DictionaryValues::text(change, "src");
    const std::string op = DictionaryValues::text(change, "op");
    if (uid.empty() || key.empty() || src.empty() || op.empty()) continue;
    if (!runInner("DELETE FROM ASY_BOOK WHERE resUid = ? AND resKey = ? AND resSource = ? AND resOperate = ?",
                  {uid, key, src, op})) {
      SqliteLog::line(store_.errorMessage());
    }
  }
  return true;
}

bool fvBookSQLite::deleteAsyBookInforWithCondition(const std::string& statement, const SqlArgs& values) {
  return exec_sql(statement, values);
}

void fvBookSQLite::putRecentBook(const book_info& book, const std::string& pathUrl, int keep) {
  const std::string table = kRecentBookTable;
  if (exist_in_sql("SELECT file_name FROM " + table + " WHERE file_name = ?", {book.m_fvid})) {
    exec_sql("DELETE FROM " + table + " WHERE file_name = ?", {book.m_file_dir});
  } else {
    // Makes room before the insert: with `keep` 10 and 10 rows, one is deleted, leaving 9, and the
    // new entry brings the list back to 10. The last entry of the reversed list is the oldest.
    while (count_in_sql("SELECT file_name FROM " + table) >= keep) {
      const auto recent = EnumRecentBook();
      // Also ends the loop when `keep` is 0, where an empty table would still satisfy the
      // condition.
      if (!recent || recent->empty()) break;
      exec_sql("DELETE FROM " + table + " WHERE file_name = ?", {recent->back()->m_file_dir});
    }
  }
  // The entry is always a new row, which is what puts it first when `EnumRecentBook` reverses the
  // order. `book_source` comes from `m_n_book_source`, a different field from the `m_n_bookSource`
  // that `local_book` stores.
  exec_sql("INSERT INTO " + table +
               " (title, author, subject, cover, file_name, page_num, booktype, book_source, path_url)"
               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {book.m_book_name, book.m_author, book.m_subject, book.m_remote_cover_url, book.m_fvid,
            int64_t(book.m_n_pages), int64_t(book.m_n_bookType), int64_t(book.m_n_book_source), pathUrl});
}
