/*
 * Converts between a book's stored default bookmark and the page fields of its book_info. Two type
 * checks choose the form of the bookmark, and both loading and saving follow the same choice, so a
 * bookmark is read back in the form it was written. A type that matches neither check opens with
 * page 0 and an empty name, and saves nothing.
 */
#include "app/pagebook/screens/content/ReaderDefaultBookmark.h"

#include "app/pagebook/data/DocumentManager.h"
#include "app/pagebook/screens/content/ReaderPageGeometry.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/category_info.h"
#include "app/shelf/data/bookmark/bookMark.h"

namespace {
// The stored page name of a book without a position.
constexpr const char* kReaderContentFirstPageName = "1";
constexpr const char* kReaderContentFirstPageFile = "000001.pdg";
}  // namespace

bool ReaderDefaultBookmark::pagesAreFileNamed(const book_info& book) {
  const int32_t type = book.m_n_bookType;
  return type == book_info::kTypePageFolder || type == book_info::kTypePdzStandard;
}

bool ReaderDefaultBookmark::pagesAreNumbered(const book_info& book) {
  const int32_t type = book.m_n_bookType;
  return type == book_info::kTypeRuleNamedFolder || type == book_info::kTypePdzRuleNamed || type == book_info::kTypePdf;
}

ReaderDefaultBookmark::ReaderDefaultBookmark() : bookMarkManager_(std::make_shared<bookMark>()) {}

void ReaderDefaultBookmark::createbookMarkManager(book_info& book, const DocumentManager* manager,
                                                  std::optional<SectionRange>& sectionRange) const {
  int64_t page = 0;
  std::string name;
  if (pagesAreFileNamed(book)) {
    name = bookMarkManager_->getDefaultBookMark(book.m_fvid);
    // The placeholder has to become a file name before the lookup below, because localPageNum
    // searches by page file name.
    if (name == kReaderContentFirstPageName) name = kReaderContentFirstPageFile;
    page = manager ? manager->localPageNum(name) : 0;
  } else if (pagesAreNumbered(book)) {
    page = bookMarkManager_->getDefaultBookMark_text(book.m_fvid);
  }
  if (!sectionRange) {
    book.m_n_current_page = static_cast<int32_t>(page < 0 ? 0 : page);
  } else {
    // With a window, the opening page comes from the page type rather than the bookmark. With
    // startPage 1 and types of 2 and 6 pages ahead of the current one, the centre is 1 + 2 + 6 - 1
    // = 8. A null category ends the sum early.
    int64_t centre = sectionRange->startPage();
    if (book.m_n_current_page_type != 0) {
      for (const auto& category : book.m_page_type) {
        if (!category || category->m_n_page_type == book.m_n_current_page_type) break;
        centre += category->m_n_page_type_pages;
      }
    }
    centre -= 1;
    sectionRange = ReaderPageGeometry::clampedWindow(centre, sectionRange->pageRange(), book.m_n_pages);
    // Clamping may have moved the centre, so the page is read back from the window.
    book.m_n_current_page = static_cast<int32_t>(sectionRange->startPage());
  }
  book.m_current_file_name = name;
}

// Reads the field that matches the book's type, so m_current_file_name or m_n_current_page must be
// up to date before the call.
void ReaderDefaultBookmark::setDefaultBookMark(const book_info& book) const {
  if (pagesAreFileNamed(book)) {
    bookMarkManager_->setDefaultBookMark(book.m_fvid, book.m_current_file_name);
  } else if (pagesAreNumbered(book)) {
    bookMarkManager_->setDefaultBookMark_text(book.m_fvid, book.m_n_current_page);
  }
}
