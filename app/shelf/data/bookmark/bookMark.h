#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/sqliteObject.h"

class BookMarkCells;

// The readers' bookmarks and last reading positions, in the table
// `bookMark_book` of the shelf database. Every operation opens and closes the
// file (a private cache, 2,000 ms for another writer's lock) and keeps nothing
// between operations; a missing file answers like a book without rows. Page
// numbers are the reader's 0-based page indexes and are compared with `bk_pages`
// as decimal text.
class bookMark {
 public:
  using Marks = std::vector<std::shared_ptr<BookMarkCells>>;

  static constexpr const char* kTableName = "bookMark_book";
  static constexpr const char* kNoPositionPage = "1";

  bookMark();

  // Fills a record from a row's first twelve columns by position (the table's own
  // column order); columns the row lacks leave their fields empty or 0.
  static void fillFromRow(BookMarkCells& mark, const SqliteStatement& row);

  // Adds a bookmark row from the record (no test for an existing one).
  bool setBookMark(const BookMarkCells& mark);
  // A bookmark (not a last position) of the book on that page.
  bool isExistBookMarkByNameAndPage(const std::string& bookId, int64_t page);
  // Deletes every row of the book on that page.
  bool deleteBookMarkByNameAndPage(const std::string& bookId, int64_t page);
  // The book's bookmarks in table order; nullptr when it has none.
  std::shared_ptr<Marks> getAllBookMarkOfBook(const std::string& bookId);
  // The last position as a page file name (updated in place when there is one);
  // false without a name.
  bool setDefaultBookMark(const std::string& bookId, const std::string& pageFile);
  // The last position as a page number.
  bool setDefaultBookMark_text(const std::string& bookId, int64_t page);
  // The page file of the last position; "1" when none.
  std::string getDefaultBookMark(const std::string& bookId);
  // The page number of the last position; 0 when none.
  int32_t getDefaultBookMark_text(const std::string& bookId);
  // Deletes every row of the book, its last position included.
  bool deleteBookMarkByName(const std::string& bookId);

 private:
  int64_t countDefaultRows(const std::string& bookId);
  bool run(const std::string& statement, const SqlArgs& values);

  sqliteObject store_;
};
