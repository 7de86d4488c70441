#pragma once

#include <cstdint>
#include <string>

// One row of the bookmark table `bookMark_book` as a record, columns 0 to 10 in
// the fields of the same names and column 11 (`bk_pagenum`) in `bk_currentPage`.
// `bk_pageType` is the page type of a new page bookmark, never stored.
class BookMarkCells {
 public:
  int32_t bk_id = 0;
  std::string bk_name;     // the book's id (fvid)
  std::string bk_title;    // chapter title of an EPUB or text bookmark
  std::string bk_content;  // excerpt of an EPUB or text bookmark
  int32_t bk_order = 0;    // page number of a page bookmark
  int32_t bk_isdefault = 0;  // 1: the book's last reading position
  std::string bk_pages;      // the position (page number, page file or "file,content,offset")
  std::string bk_time;       // "hh:mm:ss", hours on the 12-hour dial
  std::string bk_date;       // "yyyy-MM-dd"
  int32_t bk_fvid = 0;       // numeric value of the book's id
  int32_t bk_type = 0;       // 1: a last position kept as a page number
  int32_t bk_pageType = 0;
  int32_t bk_currentPage = 0;
};
