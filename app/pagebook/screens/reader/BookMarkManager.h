#pragma once

#include <string>

class BookMarkCells;
class book_info;

// The page reader's bookmark toggle for the current page, over the bookmark store of
// the shelf database. A book is named by its fvid.
class BookMarkManager {
 public:
  static bool bookMarkExist(const std::string& fvid, int64_t page);
  static bool deleteBookMark(const std::string& fvid, int64_t page);
  // A bookmark of the book's current page, dated now ("yyyy-MM-dd", and the time on
  // the 12-hour dial without a day-half marker, "hh:mm:ss").
  static bool addBookMark(const book_info& book);
  // The row addBookMark stores.
  static BookMarkCells markForCurrentPage(const book_info& book);
};
