#pragma once

#include <memory>
#include <optional>

#include "app/pagebook/data/SectionRange.h"

class DocumentManager;
class book_info;
class bookMark;

// Where the page reader opens a book and what it keeps when the user lands on a page:
// the book's default bookmark, a page file's name for books of named page files, a
// page number for books of numbered pages (others keep none).
class ReaderDefaultBookmark {
 public:
  static bool pagesAreFileNamed(const book_info& book);
  static bool pagesAreNumbered(const book_info& book);

  ReaderDefaultBookmark();
  // Sets the book's current page (and file name) from its default bookmark; a reading
  // window is centred on the current page type's first page and clamped to the book.
  void createbookMarkManager(book_info& book, const DocumentManager* manager, std::optional<SectionRange>& range) const;
  void setDefaultBookMark(const book_info& book) const;

 private:
  std::shared_ptr<bookMark> bookMarkManager_;
};
