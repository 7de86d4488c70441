/*
 * Stores bookmarks and last reading positions in one table, told apart by bk_isdefault: 0 for a
 * bookmark, 1 for a position. Changes go through run, which opens a session and executes one bound
 * statement; reads use the store's row and count helpers. The position setters count first and
 * then update or insert, so an existing position row is reused. A position's page is held in
 * bk_pages as a file name or in bk_pagenum as a number.
 */
#include "app/shelf/data/bookmark/bookMark.h"

#include "app/foundation/SqliteSession.h"
#include "app/shelf/data/records/BookMarkCells.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"

void bookMark::fillFromRow(BookMarkCells& mark, const SqliteStatement& row) {
  // The column test guards short rows: one with ten columns is filled up to bk_fvid, and bk_type
  // and bk_currentPage become 0.
  auto integer = [&](int column) { return column < row.columnCount() ? static_cast<int32_t>(row.int64(column)) : 0; };
  auto text = [&](int column, std::string& field) {
    if (column < row.columnCount()) row.readText(column, field);
  };
  mark.bk_id = integer(0);
  text(1, mark.bk_name);
  text(2, mark.bk_title);
  text(3, mark.bk_content);
  mark.bk_order = integer(4);
  mark.bk_isdefault = integer(5);
  text(6, mark.bk_pages);
  text(7, mark.bk_time);
  text(8, mark.bk_date);
  mark.bk_fvid = integer(9);
  mark.bk_type = integer(10);
  mark.bk_currentPage = integer(11);
}

bookMark::bookMark() : store_(fvBookSQLite::kFileName) {}

bool bookMark::run(const std::string& statement, const SqlArgs& values) {
  // The session must outlive the statement. False from this method can mean that the file did not
  // open, the statement did not prepare or it did not run.
  const SqliteSession session(store_);
  if (!session) return false;
  bool ran = false;
  {
    // The inner block destroys the statement before the session ends, since SQLite will not fully
    // close a connection that still has unfinalized statements.
    SqliteStatement prepared = store_.prepare(statement);
    if (prepared) {
      bindArgs(prepared, values);
      ran = prepared.run();
    }
  }
  return ran;
}

// The record's bk_id, bk_content, bk_type and bk_currentPage are not written. bk_isdefault is
// taken from the record, so the caller decides which kind of row this becomes.
bool bookMark::setBookMark(const BookMarkCells& mark) {
  return run(
      "INSERT INTO bookMark_book (bk_name, bk_title, bk_pages, bk_date, bk_time, bk_fvid, bk_isdefault, bk_order) "
      "VALUES (?,?,?,?,?,?,?,?)",
      {textOrNull(mark.bk_name), textOrNull(mark.bk_title), textOrNull(mark.bk_pages), textOrNull(mark.bk_date),
       textOrNull(mark.bk_time), int64_t(mark.bk_fvid), int64_t(mark.bk_isdefault), int64_t(mark.bk_order)});
}

bool bookMark::isExistBookMarkByNameAndPage(const std::string& bookId, int64_t page) {
  return store_.countInTable(
             "SELECT count(*) FROM bookMark_book WHERE bk_name = ? AND bk_pages = ? AND bk_isdefault = 0",
             {bookId, std::to_string(page)}) > 0;
}

bool bookMark::deleteBookMarkByNameAndPage(const std::string& bookId, int64_t page) {
  // There is no bk_isdefault test, so a last position whose bk_pages holds the same text goes too.
  return run("DELETE FROM bookMark_book WHERE bk_name = ? AND bk_pages = ?", {bookId, std::to_string(page)});
}

std::shared_ptr<bookMark::Marks> bookMark::getAllBookMarkOfBook(const std::string& bookId) {
  auto marks = std::make_shared<Marks>();
  // All columns are selected because fillFromRow reads them by position; naming a subset here
  // would shift the fields.
  store_.forEachRow("SELECT * FROM bookMark_book WHERE bk_name = ? AND bk_isdefault = 0", {bookId},
                    [&](const SqliteStatement& row) {
                      auto mark = std::make_shared<BookMarkCells>();
                      fillFromRow(*mark, row);
                      marks->push_back(std::move(mark));
                    });
  if (marks->empty()) return nullptr;
  return marks;
}

int64_t bookMark::countDefaultRows(const std::string& bookId) {
  return store_.countInTable("SELECT count(*) FROM bookMark_book WHERE bk_name = ? AND bk_isdefault = 1", {bookId});
}

bool bookMark::setDefaultBookMark(const std::string& bookId, const std::string& pageFile) {
  if (pageFile.empty()) return false;
  if (countDefaultRows(bookId) > 0) {
    // Only bk_pages changes; a page number and type already in the row stay as they are.
    return run("UPDATE bookMark_book SET bk_pages = ? WHERE bk_name = ? AND bk_isdefault = 1", {pageFile, bookId});
  }
  return run("INSERT INTO bookMark_book (bk_name, bk_pages, bk_isdefault) VALUES (?,?,1)", {bookId, pageFile});
}

bool bookMark::setDefaultBookMark_text(const std::string& bookId, int64_t page) {
  if (countDefaultRows(bookId) > 0) {
    // Here bk_pages keeps what it had, and bk_type 1 is written together with the number.
    return run("UPDATE bookMark_book SET bk_pagenum = ?, bk_type = 1 WHERE bk_name = ? AND bk_isdefault = 1",
               {page, bookId});
  }
  return run("INSERT INTO bookMark_book (bk_name, bk_pagenum, bk_isdefault, bk_type) VALUES (?,?,1,1)",
             {bookId, page});
}

std::string bookMark::getDefaultBookMark(const std::string& bookId) {
  std::string page;
  bool found = false;
  store_.forEachRow("SELECT bk_pages FROM bookMark_book WHERE bk_isdefault = 1 AND bk_name = ? LIMIT 1", {bookId},
                    [&](const SqliteStatement& row) {
                      found = true;
                      // The row may exist with no page text, so both a missing row and an empty
                      // text lead to kNoPositionPage.
                      page = row.text(0);
                    });
  // A numbered last position has no page file: the reader starts at its first.
  return found && !page.empty() ? page : kNoPositionPage;
}

int32_t bookMark::getDefaultBookMark_text(const std::string& bookId) {
  int64_t page = 0;
  store_.forEachRow("SELECT bk_pagenum FROM bookMark_book WHERE bk_isdefault = 1 AND bk_name = ? LIMIT 1",
                    {bookId}, [&](const SqliteStatement& row) { page = row.int64(0); });
  // The stored number is read as 64 bits and narrowed to 32; without a row it is still the initial
  // 0.
  return static_cast<int32_t>(page);
}

bool bookMark::deleteBookMarkByName(const std::string& bookId) {
  return run("DELETE FROM bookMark_book WHERE bk_name = ?", {bookId});
}
