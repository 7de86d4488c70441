/*
 * Builds the JSON of a book detail page and reads it back. A book record is the reader's book
 * arguments from ReaderScreens plus the extras listed in one table, which bookRecord writes and
 * bookFromRecord reads. The request adds the title, address and kind around that record.
 */
#include "app/academic/data/records/BookInfoDetailRequest.h"

#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/core/RequestFields.h"

namespace {

// The text fields of the detail pages' record beyond the reader's book arguments.
struct BookInfoDetailTextField {
  const char* key;
  std::string book_info::*field;
};
// Keys here differ from the member names ("detailUrl" is m_datail_url), so a row must pair them
// exactly. Adding a row extends both writing and reading.
constexpr BookInfoDetailTextField kBookInfoDetailTexts[] = {
    {"bookAuth", &book_info::m_book_auth},       {"isbn", &book_info::m_isbn},
    {"introduce", &book_info::m_introduce},      {"coverUrl", &book_info::m_remote_cover_url},
    {"detailUrl", &book_info::m_datail_url},     {"uploader", &book_info::m_uploader},
    {"readUrl", &book_info::m_readurl},          {"downUrl", &book_info::m_downurl},
    {"epubUrl", &book_info::m_epuburl},          {"deliverUrl", &book_info::m_deliverurl},
    {"gcUrl", &book_info::m_gcUrl},              {"otherGcUrl", &book_info::m_othergcurl},
    {"commentUrl", &book_info::m_commenturl},    {"purchaseUrl", &book_info::m_purchaseUrl}};

}  // namespace

Json BookInfoDetailRequest::bookRecord(const book_info& book) {
  // The reader's arguments come first; an extra with the same key would replace the reader's
  // value.
  Json record = ReaderScreens::bookArguments(book);
  for (const auto& [key, field] : kBookInfoDetailTexts) record[key] = book.*field;
  record["unitid"] = book.m_unitid;
  record["hasDeliverurl"] = book.m_hasDeliverurl;
  return record;
}

Json BookInfoDetailRequest::toJson() const {
  // Stands in for a missing book so that the same keys are written either way. It must live until
  // the return, because `book` may refer to it.
  const book_info empty;
  const book_info& book = bookInfo ? *bookInfo : empty;
  return Json{{"m_title", title.empty() ? book.m_book_name : title},
              {"m_bookInfo", bookRecord(book)},
              {"m_nType", type},
              {"languageType", languageType},
              {"m_remote_url", remoteUrl.empty() ? book.m_datail_url : remoteUrl}};
}

BookInfoDetailRequest BookInfoDetailRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  BookInfoDetailRequest request;
  const Json record = fields.optionalObject("m_bookInfo");
  // An absent record gives an empty book instead of a null pointer.
  request.bookInfo = record.is_object() ? bookFromRecord(record) : std::make_shared<book_info>();
  request.title = fields.optionalText("m_title");
  request.remoteUrl = fields.optionalText("m_remote_url");
  request.type = fields.optionalInteger("m_nType");
  request.languageType = fields.optionalInteger("languageType");
  request.faulty = !fields.logFaults();
  return request;
}

std::shared_ptr<book_info> BookInfoDetailRequest::bookFromRecord(const Json& record) {
  auto book = ReaderScreens::bookFromArguments(record);
  if (!record.is_object()) return book;
  for (const auto& [key, field] : kBookInfoDetailTexts) {
    const auto it = record.find(key);
    // A value of another type is passed over and records no fault here: with "isbn": 123 the book
    // keeps the m_isbn it had.
    if (it != record.end() && it->is_string()) (*book).*field = it->get<std::string>();
  }
  // Only a JSON integer counts; the text "12" leaves m_unitid unchanged.
  if (const auto it = record.find("unitid"); it != record.end() && it->is_number_integer()) book->m_unitid = it->get<int64_t>();
  if (const auto it = record.find("hasDeliverurl"); it != record.end() && it->is_boolean()) book->m_hasDeliverurl = it->get<bool>();
  return book;
}
