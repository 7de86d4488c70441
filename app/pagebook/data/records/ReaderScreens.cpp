/*
 * Carries a book record to the readers, either as JSON or as a reduced copy. Two tables pair JSON
 * keys with book_info members and drive both bookFromArguments and readerRecord, while
 * bookArguments writes the same keys by hand. A new field therefore has to go into a table and
 * into bookArguments. The request types wrap that JSON and add what their own reader needs.
 */
#include "app/pagebook/data/records/ReaderScreens.h"

#include <cstdlib>

#include "app/pagebook/data/records/book_info.h"

namespace {

// The members bookArguments writes, by their keys (readerRecord copies the same).
struct ReaderScreensTextField {
  const char* key;
  std::string book_info::*field;
};
// Pointers to members let one loop fill these fields on whichever record it is given. A key must
// match the one in bookArguments letter for letter, or the value is silently left out when the
// JSON is read back. The start page is listed here because the record keeps it as text.
constexpr ReaderScreensTextField kReaderScreensTexts[] = {
    {"bookName", &book_info::m_book_name},         {"author", &book_info::m_author},
    {"publisher", &book_info::m_publisher},        {"publishDate", &book_info::m_publish_date},
    {"fvid", &book_info::m_fvid},                  {"rzid", &book_info::m_rzid},
    {"fileDir", &book_info::m_file_dir},           {"remotePdgUrl", &book_info::m_remote_pdg_url},
    {"remoteBookUrl", &book_info::m_remote_book_url}, {"startPage", &book_info::m_start_page}};
struct ReaderScreensNumberField {
  const char* key;
  int32_t book_info::*field;
};
constexpr ReaderScreensNumberField kReaderScreensNumbers[] = {
    {"bookType", &book_info::m_n_bookType},        {"bookSource", &book_info::m_n_book_source},
    {"pages", &book_info::m_n_pages},              {"currentPage", &book_info::m_n_current_page},
    {"currentPageType", &book_info::m_n_current_page_type}, {"status", &book_info::m_n_status}};

}  // namespace

// The result is never null: arguments that are no object give a record with its default values.
std::shared_ptr<book_info> ReaderScreens::bookFromArguments(const Json& arguments) {
  auto book = std::make_shared<book_info>();
  if (!arguments.is_object()) return book;
  for (const auto& [key, field] : kReaderScreensTexts) {
    const auto it = arguments.find(key);
    if (it != arguments.end() && it->is_string()) (*book).*field = it->get<std::string>();
  }
  for (const auto& [key, field] : kReaderScreensNumbers) {
    const auto it = arguments.find(key);
    // The type is tested before get, which throws on a value it cannot convert. A number written
    // as 12.0 is a float, so it fails this test and the field keeps its default.
    if (it != arguments.end() && it->is_number_integer()) (*book).*field = it->get<int32_t>();
  }
  // Progress is the one float field and so stands outside both tables. Whole numbers pass this
  // test too, so a progress of 1 is read as 1.0.
  if (const auto it = arguments.find("progress"); it != arguments.end() && it->is_number()) {
    book->m_f_progress = it->get<float>();
  }
  return book;
}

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

std::shared_ptr<book_info> ReaderScreens::readerRecord(const book_info& book) {
  // The fields bookArguments holds, copied member by member (no trip through JSON).
  auto record = std::make_shared<book_info>();
  // Fields outside the tables, such as the cover address, keep their defaults in the copy.
  for (const auto& [key, field] : kReaderScreensTexts) (*record).*field = book.*field;
  for (const auto& [key, field] : kReaderScreensNumbers) (*record).*field = book.*field;
  record->m_f_progress = book.m_f_progress;
  // An online book's page names come from the page-type guide of its book-path reply
  // (and a listed book's from its page list): without them the reader asked for
  // pages without a name.
  record->m_page_type = book.m_page_type;
  // The names are copied, whereas the page types above are shared pointers: a category_info
  // changed through one record changes for the other as well.
  record->m_page_list = book.m_page_list;
  return record;
}

// atoi stops at the first character that is no digit, so "12a" gives 12, and empty text gives 0,
// as does a request without a book.
int64_t PageReaderRequest::sectionStart() const { return book ? std::atoi(book->m_start_page.c_str()) : 0; }

Json PageReaderRequest::toJson() const {
  Json arguments{{"bookInfo", book ? ReaderScreens::bookArguments(*book) : Json::object()},
                 {"user", {{"uuid", userUUID}, {"status", loginStatus}}}};
  // The member is present only for a limited book; a start page of "12" gives startPage 12 and
  // range 5.
  if (rangeLimited) arguments["sectionRange"] = {{"startPage", sectionStart()}, {"range", ReaderScreens::kSectionRange}};
  return arguments;
}

Json EpubReaderRequest::toJson() const {
  return Json{{"bookInfo", book ? ReaderScreens::bookArguments(*book) : Json::object()}, {"delegate", delegateName}};
}

Json OfficePreviewRequest::toJson() const {
  return Json{{"bookInfo", book ? ReaderScreens::bookArguments(*book) : Json::object()}};
}
