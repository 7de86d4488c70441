/*
 * Checks, adds and removes page bookmarks by building a row from the book's current state and
 * passing it to the bookmark store.
 */
#include "app/pagebook/screens/reader/BookMarkManager.h"

#include <cstdlib>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/records/BookMarkCells.h"
#include "app/shelf/data/bookmark/bookMark.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"

bool BookMarkManager::bookMarkExist(const std::string& fvid, int64_t page) {
  return bookMark().isExistBookMarkByNameAndPage(fvid, page);
}

bool BookMarkManager::deleteBookMark(const std::string& fvid, int64_t page) {
  return bookMark().deleteBookMarkByNameAndPage(fvid, page);
}

BookMarkCells BookMarkManager::markForCurrentPage(const book_info& book) {
  // Read once, so that date and time describe the same moment, even around midnight.
  const double now = Clock::nowSeconds();
  BookMarkCells mark;
  mark.bk_name = book.m_fvid;
  mark.bk_pages = std::to_string(book.m_n_current_page);
  mark.bk_date = DateFormatter::format(now, "yyyy-MM-dd");
  mark.bk_time = DateFormatter::format(now, "hh:mm:ss");
  // strtol reads leading digits only: "123" gives 123, and an id without any gives 0. The full
  // text stays in bk_name.
  mark.bk_fvid = static_cast<int32_t>(std::strtol(book.m_fvid.c_str(), nullptr, 10));
  mark.bk_pageType = book.m_n_current_page_type;
  mark.bk_isdefault = 0;
  // The page is kept twice, as text in bk_pages and here as a number: page 7 is "7" and 7.
  mark.bk_order = book.m_n_current_page;
  return mark;
}

bool BookMarkManager::addBookMark(const book_info& book) {
  return bookMark().setBookMark(markForCurrentPage(book));
}
