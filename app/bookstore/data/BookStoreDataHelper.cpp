#include "app/bookstore/data/BookStoreDataHelper.h"

#include <string>
#include <utility>

#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/QMBookInfoParser.h"
#include "app/foundation/ServiceHosts.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/core/TextEncoding.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpUrl.h"
#include "platform/net/NetError.h"
#include "app/foundation/GlobalEncoder.h"

namespace book_store_client_detail {

// One GET with the client's time-out, sent again once when it timed out.
HttpResponse sendWithOneRetry(const HttpRequest& request) {
  HttpResponse response = HttpClient::shared().send(request);
  if (response.errorCode == NetError::kTimedOut) response = HttpClient::shared().send(request);
  return response;
}

// Whether a 401's challenges name Basic and no stronger scheme.
bool asksForBasicOnly(const HttpResponse& response) {
  const std::string challenge = Strings::asciiLowercase(response.headers.value("WWW-Authenticate"));
  return Strings::hasPrefix(Strings::trimWhitespace(challenge), "basic") &&
         !Strings::contains(challenge, "digest") && !Strings::contains(challenge, "negotiate");
}

std::string decodedBody(const HttpResponse& response) {
  std::string text = response.bodyText();
  const std::string charset = response.textEncodingName();
  if (charset.empty() || charset == "utf-8" || charset == "utf8") return text;
  if (auto converted = TextEncoding::convert(text, charset.c_str(), TextEncoding::kUTF8)) return *converted;
  return text;
}

bool isSuccessCode(const Json& reply) {
  const auto found = reply.find("result");
  if (found == reply.end()) return false;
  return DictionaryValues::integer(reply, "result") == 1;
}

std::shared_ptr<book_info> storeBook(const Json& item) {
  if (!item.is_object() || item.empty()) return nullptr;
  return QMBookInfoParser::parserBookInfoInDict(item, QMBookInfoParser::kStoreItem);
}

BookStoreDataHelper::Books storeBooks(const Json& list) {
  BookStoreDataHelper::Books books;
  for (const Json& item : list) {
    if (auto book = storeBook(item)) books.push_back(std::move(book));
  }
  return books;
}

std::optional<std::string> presentText(const Json& dict, const char* key) {
  if (!dict.contains(key) || dict[key].is_null()) return std::nullopt;
  return DictionaryValues::text(dict, key);
}

std::string pageQuery(int32_t page, int32_t pageSize) {
  return "&page=" + std::to_string(page) + "&pageSize=" + std::to_string(pageSize);
}

}  // namespace book_store_client_detail

std::string BookStoreDataHelper::serviceAddress(const std::string& pathAndQuery) {
  return ServiceHosts::hostForKey(kHostKey) + pathAndQuery;
}

std::string BookStoreDataHelper::queryValue(const std::string& text) { return GlobalEncoder::URLEncodedBytes(text); }

// Requests.

std::optional<std::string> BookStoreDataHelper::getResponseString(const std::string& address) {
  requestResult_ = false;
  if (address.empty()) return std::nullopt;
  HttpRequest request(address);
  request.setTimeout(kTimeout);
  const HttpResponse response = book_store_client_detail::sendWithOneRetry(request);
  statusCode_ = response.statusCode;
  if (response.failed()) return std::nullopt;
  return book_store_client_detail::decodedBody(response);
}

bool BookStoreDataHelper::credentialsApplyTo(const std::string& address) const {
  if (username_.empty() || password_.empty()) return false;
  const auto target = HttpUrl::parse(address);
  const auto catalogue = HttpUrl::parse(catalogueLink_);
  return target && catalogue && target->sameOrigin(*catalogue);
}

std::optional<std::vector<uint8_t>> BookStoreDataHelper::getResponseData(const std::string& address) {
  if (address.empty()) return std::nullopt;
  HttpRequest request(address);
  request.setTimeout(kTimeout);
  const std::string marker = ConfigUtil::StringWithKey(kCatalogueMarkerKey, kOptionParentKey);
  if (!marker.empty() && Strings::contains(address, marker, Strings::kCaseInsensitive)) {
    request.setUserAgent(kCatalogueUserAgent);
  }
  // The catalogue's own server gets its login in answer to its challenge (Basic,
  // Digest or another scheme the transport knows), or with the first request where
  // it asked for Basic before.
  if (credentialsApplyTo(address)) request.setCredential(username_, password_, preemptiveBasic_);
  HttpResponse response = book_store_client_detail::sendWithOneRetry(request);
  statusCode_ = response.statusCode;
  challengedBasic_ = response.statusCode == 401 && book_store_client_detail::asksForBasicOnly(response);
  // A login the request could not give ends it as a failure; the caller asks for one on 401.
  if (response.failed() || response.statusCode == 401) return std::nullopt;
  return std::move(response.body);
}

std::optional<std::vector<uint8_t>> BookStoreDataHelper::dataWithContentAddress(const std::string& address) {
  return getResponseData(address);
}

std::optional<Json> BookStoreDataHelper::replyMessage(const std::string& address, const char* formatLine) {
  const auto text = getResponseString(address);
  if (!text) return std::nullopt;
  return messageOfReply(*text, formatLine);
}

std::optional<Json> BookStoreDataHelper::messageOfReply(std::string_view text, const char* formatLine) {
  auto reply = parseJsonLenient(text);
  if (!reply || !reply->is_object()) return std::nullopt;
  requestResult_ = true;
  if (!book_store_client_detail::isSuccessCode(*reply)) {
    Log::info(kFailedLine);
    return std::nullopt;
  }
  const auto msg = reply->find("msg");
  if (msg == reply->end() || !msg->is_object()) {
    if (formatLine) Log::info(formatLine);
    return std::nullopt;
  }
  return std::move(*msg);
}

// Replies.

BookStoreDataHelper::Books BookStoreDataHelper::getBookList(const std::string& address) {
  const auto text = getResponseString(address);
  return text ? readBookList(*text) : Books();
}

BookStoreDataHelper::Books BookStoreDataHelper::readBookList(std::string_view text) {
  const auto msg = messageOfReply(text, kListFormatLine);
  if (!msg) return {};
  totalBookCount_ = static_cast<int32_t>(DictionaryValues::integer(*msg, "allCount"));
  totalPageCount_ = static_cast<int32_t>(DictionaryValues::integer(*msg, "pageCount"));
  const auto list = msg->find("list");
  if (list == msg->end() || !list->is_array()) return {};
  return book_store_client_detail::storeBooks(*list);
}

std::vector<std::string> BookStoreDataHelper::getCategory(const std::string& address) {
  const auto msg = replyMessage(address, kListFormatLine);
  if (!msg) return {};
  const auto list = msg->find("list");
  if (list == msg->end() || !list->is_array()) return {};
  std::vector<std::string> names;
  for (const Json& name : *list) {
    if (name.is_string()) names.push_back(name.get<std::string>());
  }
  return names;
}

std::vector<BookStoreItemModel> BookStoreDataHelper::recommendBookList() {
  const auto msg = replyMessage(serviceAddress("/apis/bookrack/recommendBooks.jspx"), kSetFormatLine);
  if (!msg) return {};
  const auto list = msg->find("list");
  if (list == msg->end() || !list->is_array()) return {};
  std::vector<BookStoreItemModel> items;
  for (const Json& element : *list) {
    if (!element.is_object()) continue;
    BookStoreItemModel item;
    if (DictionaryValues::integer(element, "type") == 1) {
      item.itemType = BookStoreItemModel::kTypeBook;
      item.itemCoverAddress = DictionaryValues::text(element, "bookCover");
      item.itemDetailInfo = DictionaryValues::text(element, "summary");
      item.itemTitle = DictionaryValues::text(element, "title");
      item.itemDownloadAddress = DictionaryValues::text(element, "bookPath");
      item.itemAuthor = DictionaryValues::text(element, "author");
      item.itemRzid = DictionaryValues::text(element, "rzid");
    } else {
      item.itemType = BookStoreItemModel::kTypeSeries;
      const auto series = element.find("series");
      if (series != element.end() && series->is_object()) {
        const auto id = series->find("id");
        if (id != series->end() && (id->is_number() || id->is_string())) {
          item.itemSeriesID = DictionaryValues::text(*series, "id");
        }
        item.itemCoverAddress = DictionaryValues::text(*series, "image2");
        item.itemTitle = DictionaryValues::text(*series, "name");
      }
      item.cateTitle = DictionaryValues::text(*msg, "name");
      item.cateImage = DictionaryValues::text(*msg, "image");
    }
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<HotBookCategory> BookStoreDataHelper::hotBookList() {
  const auto msg = replyMessage(serviceAddress("/apis/bookrack/hotBooks.jspx"), kSetFormatLine);
  if (!msg) return {};
  const auto list = msg->find("list");
  if (list == msg->end() || !list->is_array()) return {};
  std::vector<HotBookCategory> categories;
  for (const Json& element : *list) {
    if (!element.is_object()) continue;
    HotBookCategory category;
    category.name = book_store_client_detail::presentText(element, "name");
    category.description = book_store_client_detail::presentText(element, "description");
    category.logoUrl = book_store_client_detail::presentText(element, "image");
    category.cataID = DictionaryValues::integer(element, "cataId");
    const auto books = element.find("list");
    if (books != element.end() && books->is_array()) category.list = book_store_client_detail::storeBooks(*books);
    categories.push_back(std::move(category));
  }
  return categories;
}

std::shared_ptr<book_info> BookStoreDataHelper::getBookDetailInfoByInterfdetailurl(const std::string& detailAddress) {
  const auto msg = replyMessage(detailAddress, nullptr);
  return msg ? book_store_client_detail::storeBook(*msg) : nullptr;
}

std::shared_ptr<book_info> BookStoreDataHelper::getBookDetailInfoByRzid(const std::string& rzid) {
  return getBookDetailInfoByInterfdetailurl(serviceAddress("/apis/bookrack/epubBookDetail.jspx?rzid=" + queryValue(rzid)));
}

// Addresses.

BookStoreDataHelper::Books BookStoreDataHelper::booksInSeries(const std::string& seriesID, int32_t page,
                                                               int32_t pageSize) {
  return getBookList(serviceAddress("/apis/bookrack/seriesBooks.jspx?seriesId=" + queryValue(seriesID) +
                                    book_store_client_detail::pageQuery(page, pageSize)));
}

BookStoreDataHelper::Books BookStoreDataHelper::hotBooksBycataID(int32_t cataID, int32_t page, int32_t pageSize) {
  return getBookList(serviceAddress("/apis/bookrack/hotBooks.jspx?cataId=" + std::to_string(cataID) +
                                    book_store_client_detail::pageQuery(page, pageSize)));
}

std::vector<std::string> BookStoreDataHelper::getVevAvovCategory() {
  return getCategory(serviceAddress("/apis/bookrack/epubBookCategory.jspx"));
}

std::vector<std::string> BookStoreDataHelper::getShuKuCategory() { return getVevAvovCategory(); }

std::vector<std::string> BookStoreDataHelper::getCategoryWithContentType(int32_t contentType) {
  return getCategory(serviceAddress("/apis/bookrack/epubBookCategory.jspx?bookType=" + std::to_string(contentType) +
                                    "&category=" + book_store_client_detail::pageQuery(1, 20)));
}

BookStoreDataHelper::Books BookStoreDataHelper::getBookListWithCategory(const std::string& category,
                                                                         int32_t contentType, int32_t page,
                                                                         int32_t pageSize) {
  return getBookList(serviceAddress("/apis/bookrack/epubBookCateSearch.jspx?bookType=" + std::to_string(contentType) +
                                    "&category=" + queryValue(category) +
                                    book_store_client_detail::pageQuery(page, pageSize)));
}

BookStoreDataHelper::Books BookStoreDataHelper::getVevAvovBookListWithCategory(const std::string& category,
                                                                                int32_t page, int32_t pageSize) {
  return getBookList(serviceAddress("/apis/bookrack/vevavovBookCateSearch.jspx?category=" + queryValue(category) +
                                    book_store_client_detail::pageQuery(page, pageSize)));
}

BookStoreDataHelper::Books BookStoreDataHelper::getShuKuBookListWithCategory(const std::string& category,
                                                                              int32_t page, int32_t pageSize) {
  return getBookList(serviceAddress("/apis/bookrack/epubBookCateSearch.jspx?category=" + queryValue(category) +
                                    book_store_client_detail::pageQuery(page, pageSize)));
}

BookStoreDataHelper::Books BookStoreDataHelper::getVevAvovBookWithSearchWord(const std::string& word, int32_t page,
                                                                              int32_t pageSize) {
  return getBookList(serviceAddress("/apis/bookrack/vevavovBookSearch.jspx?kw=" + queryValue(word) +
                                    book_store_client_detail::pageQuery(page, pageSize)));
}

BookStoreDataHelper::Books BookStoreDataHelper::getShuKuBookWithSearchWord(const std::string& word, int32_t page,
                                                                            int32_t pageSize) {
  return getBookList(serviceAddress("/apis/bookrack/epubBookSearch.jspx?kw=" + queryValue(word) +
                                    book_store_client_detail::pageQuery(page, pageSize)));
}

BookStoreDataHelper::Books BookStoreDataHelper::getBookListWithSearchWord(const std::string& word,
                                                                           int32_t contentType, int32_t page,
                                                                           int32_t pageSize) {
  return getBookList(serviceAddress("/apis/bookrack/epubBookSearch.jspx?bookType=" + std::to_string(contentType) +
                                    "&kw=" + queryValue(word) + book_store_client_detail::pageQuery(page, pageSize)));
}

BookStoreDataHelper::Feed BookStoreDataHelper::feedWithLogin(const std::string& address,
                                                             const CatalogueLogins::Login& login,
                                                             const std::string& catalogueLink) {
  BookStoreDataHelper helper;
  helper.useLogin(login, catalogueLink);
  Feed feed;
  feed.bytes = helper.dataWithContentAddress(address);
  feed.statusCode = helper.statusCode();
  feed.challengedBasic = helper.challengedBasic();
  return feed;
}

void BookStoreDataHelper::useLogin(const CatalogueLogins::Login& login, std::string catalogueLink) {
  if (login.user.empty() || login.password.empty()) return;
  setUsername(login.user);
  setPassword(login.password);
  setCatalogueLink(std::move(catalogueLink));
  setPreemptiveBasic(login.basic);
}
