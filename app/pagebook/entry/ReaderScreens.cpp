/*
 * Makes the reader screens for a book. The record is turned into JSON and handed to ScreenMakers
 * under the screen's name, and the screen made there goes straight back to the caller. Both makers
 * use bookArguments, so the two readers find the book under the same keys.
 */
#include "app/pagebook/entry/ReaderScreens.h"

#include <cstdlib>

#include "app/pagebook/book_info.h"
#include "app/shell/ScreenMakers.h"

// The JSON holds copies, so later changes to the record do not reach it. The page list and page
// types are not included.
Json ReaderScreens::bookArguments(const book_info& book) {
  return Json{{"bookName", book.m_book_name},
              {"author", book.m_author},
              {"publisher", book.m_publisher},
              {"publishDate", book.m_publish_date},
              {"fvid", book.m_fvid},
              {"rzid", book.m_rzid},
              {"fileDir", book.m_file_dir},
              {"remotePdgUrl", book.m_remote_pdg_url},
              {"remoteBookUrl", book.m_remote_book_url},
              {"bookType", book.m_n_bookType},
              {"bookSource", book.m_n_book_source},
              {"pages", book.m_n_pages},
              {"currentPage", book.m_n_current_page},
              {"currentPageType", book.m_n_current_page_type},
              {"startPage", book.m_start_page},
              {"status", book.m_n_status},
              {"progress", book.m_f_progress}};
}

std::shared_ptr<UIViewController> ReaderScreens::makePageReader(const book_info& book, bool rangeLimited,
                                                                const std::string& userUUID, bool loginStatus) {
  Json arguments{{"bookInfo", bookArguments(book)}, {"user", {{"uuid", userUUID}, {"status", loginStatus}}}};
  if (rangeLimited) {
    // The start page is sent twice for a limited book: as text inside bookInfo and here as a
    // number, where "12" becomes 12 and empty text 0.
    arguments["sectionRange"] = {{"startPage", std::atoi(book.m_start_page.c_str())}, {"range", kSectionRange}};
  }
  return ScreenMakers::make(kReaderViewController, arguments);
}

std::shared_ptr<UIViewController> ReaderScreens::makeEpubReader(const book_info& book,
                                                                const std::string& delegateName) {
  // JSON holds plain values, so the opener is given by name rather than by pointer.
  return ScreenMakers::make(kEpubController, Json{{"bookInfo", bookArguments(book)}, {"delegate", delegateName}});
}
