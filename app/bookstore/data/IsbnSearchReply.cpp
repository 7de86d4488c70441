#include "app/bookstore/data/IsbnSearchReply.h"

#include <string>
#include <utility>

#include "app/pagebook/data/records/book_info.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace isbn_search_reply_detail {

void copySharedLinks(const Json& reply, book_info& book) {
  const std::pair<const char*, std::string book_info::*> links[] = {
      {"commenturl", &book_info::m_commenturl}, {"wenzhaiurl", &book_info::m_wenzhaiurl},
      {"downurl", &book_info::m_downurl},       {"epuburl", &book_info::m_epuburl},
      {"othergcurl", &book_info::m_othergcurl}, {"readurl", &book_info::m_readurl},
      {"recommendbuy", &book_info::m_purchaseUrl}, {"firsturl", &book_info::m_deliverurl},
      {"gcurl", &book_info::m_gcUrl},
  };
  for (const auto& [key, field] : links) book.*field = DictionaryValues::text(reply, key);
}

std::shared_ptr<book_info> bookOf(const Json& item) {
  auto book = std::make_shared<book_info>();
  if (!item.is_object()) return book;
  book->m_introduce = DictionaryValues::text(item, "introduce");
  book->m_book_name = DictionaryValues::text(item, "title");
  book->m_book_auth = DictionaryValues::text(item, "author");
  book->m_author = book->m_book_auth;
  book->m_remote_cover_url = DictionaryValues::text(item, "coverurl");
  book->m_fvid = DictionaryValues::text(item, "fvnum");
  book->m_publish_date = DictionaryValues::text(item, "publishdate");
  book->m_publisher = DictionaryValues::text(item, "publisher");
  book->m_datail_url = DictionaryValues::text(item, "interfdetailurl");
  if (const Json* pages = DictionaryValues::member(item, "pages")) book->m_n_pages = static_cast<int32_t>(JsonValues::integer(*pages));
  if (const Json* first = DictionaryValues::member(item, "hasfirst")) book->m_hasDeliverurl = JsonValues::flag(*first);
  book->m_isbn = DictionaryValues::text(item, "isbn");
  book->m_rzid = DictionaryValues::text(item, "rzid");
  return book;
}

}  // namespace isbn_search_reply_detail

namespace IsbnSearchReply {

std::vector<std::shared_ptr<book_info>> records(const Json& reply) {
  namespace d = isbn_search_reply_detail;
  std::vector<std::shared_ptr<book_info>> list;
  if (!reply.is_object()) return list;
  const std::string content = jsonCompact(reply);
  for (const char* key : {"bookinfo", "others"}) {
    const Json* items = DictionaryValues::member(reply, key);
    if (!items || !items->is_array()) continue;
    for (const Json& item : *items) {
      auto book = d::bookOf(item);
      d::copySharedLinks(reply, *book);
      book->m_jsonContent = content;
      book->m_n_bookSource = kScannedBookSource;
      list.push_back(std::move(book));
    }
  }
  return list;
}

std::shared_ptr<book_info> sharedLinksRecord(const Json& reply) {
  auto book = std::make_shared<book_info>();
  if (reply.is_object()) isbn_search_reply_detail::copySharedLinks(reply, *book);
  return book;
}

}  // namespace IsbnSearchReply
