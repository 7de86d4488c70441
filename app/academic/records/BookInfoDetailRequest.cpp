/*
 * Builds the JSON arguments of a book detail screen from a book and two type values. toJson()
 * nests the record made by bookRecord(), which extends the reader's own book arguments.
 */
#include "app/academic/records/BookInfoDetailRequest.h"

#include "app/pagebook/records/ReaderScreens.h"
#include "app/pagebook/records/book_info.h"

Json BookInfoDetailRequest::bookRecord(const book_info& book) {
  Json record = ReaderScreens::bookArguments(book);
  record["bookAuth"] = book.m_book_auth;
  record["isbn"] = book.m_isbn;
  record["introduce"] = book.m_introduce;
  record["coverUrl"] = book.m_remote_cover_url;
  record["detailUrl"] = book.m_datail_url;
  record["uploader"] = book.m_uploader;
  record["unitid"] = book.m_unitid;
  record["hasDeliverurl"] = book.m_hasDeliverurl;
  return record;
}

Json BookInfoDetailRequest::toJson() const {
  const book_info empty;
  // Without a book, a default one stands in, so every key is still present in the result.
  const book_info& book = bookInfo ? *bookInfo : empty;
  return Json{{"m_title", book.m_book_name},
              {"m_bookInfo", bookRecord(book)},
              {"m_nType", type},
              {"languageType", languageType},
              {"m_remote_url", book.m_datail_url}};
}
