#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/sqliteObject.h"
#include "platform/core/Json.h"

class book_info;
class classification_info;

// The shelf database "fvBook.sqlite3" in Library/private_document/fvRes: the books
// and groups on the shelf (`local_book`), the recently read list (`recent_book`),
// the classifications (`book_classification`), note-file revisions per book and
// user (`book_version`) and the shelf changes waiting for the server
// (`ASY_BOOK`). The bookmark table of the same file belongs to `bookMark`.
//
// The file is never made here: start-up puts the shipped one in place and brings
// its tables up to date; when it is missing every operation fails quietly. Rows of
// `local_book` are read by column position (the shipped 16 columns, then the 11
// that start-up appends in a fixed order), so that order is part of the format.
//
// Every user makes its own short-lived instance on its own thread. Operations
// open and close the file themselves; "inner" ones run on a connection the caller
// opened with openSQLite around a batch of them. Connections have a private cache
// and wait up to 2,000 ms for another writer's lock. Values are always bound.
class fvBookSQLite {
 public:
  using BookList = std::vector<std::shared_ptr<book_info>>;

  static constexpr const char* kFileName = "fvBook.sqlite3";
  static constexpr const char* kLocalBookTable = "local_book";
  static constexpr const char* kRecentBookTable = "recent_book";
  static constexpr const char* kClassificationTable = "book_classification";
  static constexpr const char* kBookVersionTable = "book_version";
  static constexpr const char* kAsyBookTable = "ASY_BOOK";
  static constexpr const char* kTopLevelGroupId = "-1";
  // Positions of the `local_book` columns the reader relies on.
  static constexpr int kShippedLocalBookColumns = 16;
  static constexpr int kLocalBookColumns = 27;
  // The columns start-up appends to the shipped `local_book`, in this order.
  static const std::vector<sqliteObject::ColumnType>& startupColumns();

  fvBookSQLite();

  std::string dataPathFile() const;
  // False when the file is missing or does not open.
  bool openSQLite();
  void closeSQLite();

  bool CreateBookVersionTable();
  // Stores the note-file revision of a book for a user (updates the user's rows
  // of the book, else adds one). Nothing without a book or user id.
  void SaveNoteVersion(const std::string& version, const std::string& fvid, const std::string& userUUID);
  // The revision of the last matching row; "0" when none.
  std::string GetNoteVersionWithFVid(const std::string& fvid, const std::string& userUUID);

  // The number of rows the query yields (counted by the database); 0 when it cannot be
  // prepared, and a statement that is no query is not run.
  int64_t count_in_sql(const std::string& query, const SqlArgs& values = {});
  bool updateBookTotalPages(const std::string& fvid, int64_t pages);
  bool updateBookCurrentPages(const std::string& fvid, int64_t page);
  bool exist_in_sql(const std::string& query, const SqlArgs& values = {});
  bool exec_sql(const std::string& statement, const SqlArgs& values = {});

  // Inserts one `local_book` row (24 columns); callers test for the book first.
  // False when the file does not open or the row does not land (the insert does
  // not prepare or does not run).
  bool addBookWithInfor(const book_info& book);

  // The recently read list, the entry added last first, with each book's shelf
  // state and reading position; nullptr when the file does not open.
  std::shared_ptr<BookList> EnumRecentBook();
  // Puts the book first on the recently read list with `pathUrl`: an entry of the
  // same book is replaced; else the oldest entries go while `keep` or more are listed.
  void putRecentBook(const book_info& book, const std::string& pathUrl, int keep);
  // True unless the book is complete (state 1) and its folder is missing.
  bool checkFile(const book_info& book) const;
  // Every `local_book` row by shelf order, without group information.
  std::shared_ptr<BookList> EnumLocalBook();
  // The shelf as two levels: the top-level items by order, each group with its
  // books (in order) in `subData`; a group without books keeps `subData` empty.
  std::shared_ptr<BookList> EnumLocalBookEx();
  // The book ids by shelf order, empty ids left out.
  std::optional<std::vector<std::string>> EnumLocalBookFVID();
  std::shared_ptr<book_info> getLocolBookInfoByFVID(const std::string& fvid);
  std::optional<std::vector<std::shared_ptr<classification_info>>> EnumBookClassification();
  int64_t GetMaxClassID();

  // Inner operations (on the caller's open connection).
  // `bk_pagenum` of the book's last-position bookmark (the last such row); 0 when none.
  int64_t GetBookCurPages(const std::string& fvid);
  // `bk_pages` of the same row; nothing when none.
  std::optional<std::string> GetBookCurImgPdgPages(const std::string& fvid);
  std::optional<std::string> GetBookStatusWithUrl(const std::string& url);
  // The book's download state as decimal text; nothing when it is not on the shelf.
  std::optional<std::string> GetBookStatus(const std::string& fvid);
  void updateOrderTag(const book_info& book);
  void updateOpenRecord(const book_info& book);
  void updateFileMd5WithInfo(const book_info& book);
  void updateGroupId(const std::string& groupId, const std::string& fvid);
  void updateGroupTitle(const book_info& group);

  bool tableHasColumn(const std::string& table, const std::string& column);
  // True when the column is there already, else whether adding it worked.
  // Table, column and type are the program's own names.
  bool addFieldToTable(const std::string& table, const std::string& field, const std::string& type);
  void addFieldToLocalBookTable(const std::string& field, const std::string& type);
  // Start-up's upgrade of a shipped file: the columns of startupColumns() that
  // `local_book` lacks, appended in that order on one connection.
  bool addStartupColumns();
  // Start-up's whole upgrade: those columns, the version table and the change queue's
  // table, as one commit.
  void upgradeForStartup();

  // A new record from the current row of a statement over `local_book`:
  // columns 0 to 26 (groups included) or 0 to 24.
  static std::shared_ptr<book_info> getBookinfoFromSqlite3_stmt(const SqliteStatement& row,
                                                                bool withGroupColumns = true);

  bool createBookAysTable();
  // Queues shelf changes, dictionaries with "uid", "key", "src", "op" ("1" add
  // with the book's JSON under "content", "0" remove). Others are skipped. True
  // whenever the file opened.
  bool saveToBookAsyTableWithInfors(const Json& changes);
  // The queued changes in queue order; nothing when there is none.
  std::optional<Json> allAsyBookInfors();
  std::optional<Json> queryAsyBookInforWithCondition(const std::string& query, const SqlArgs& values = {});
  // Deletes the queued rows matching each dictionary's four keys.
  bool deleteAsyBookInfors(const Json& changes);
  bool deleteAsyBookInforWithCondition(const std::string& statement, const SqlArgs& values = {});

  // The last list a list operation built (shared with the caller).
  const std::shared_ptr<BookList>& array() const { return array_; }

 private:
  std::shared_ptr<BookList> readBooks(const std::string& query, const SqlArgs& values, bool withGroupColumns);
  std::optional<std::string> innerText(const std::string& query, const SqlArgs& values);
  bool runInner(const std::string& statement, const SqlArgs& values);

  sqliteObject store_;
  std::shared_ptr<BookList> array_;
};
