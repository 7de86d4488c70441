/*
 * Turns the store's screen requests into JSON and back, so that a screen can be opened from plain
 * arguments. Reading is lenient: a missing member or one of the wrong type does not fail. A wrong
 * flag leaves the default of the struct, and a wrong text reads as empty. The book detail builds
 * on the reader's book arguments and adds the store's own fields on top, in the same order both
 * ways.
 */
#include "app/bookstore/data/records/BookStoreScreenRequests.h"

#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/pagebook/data/records/book_info.h"

namespace {

// Checks the type before reading, so a number or null under `key` gives an empty string instead of
// the exception a direct `get` would throw.
std::string textMember(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Json BookStoreHomeRequest::toJson() const {
  return Json{{"title", title}, {"isShowUpLoad", isShowUpLoad}, {"isUseGrayToolBar", isUseGrayToolBar}};
}

BookStoreHomeRequest BookStoreHomeRequest::fromJson(const Json& arguments) {
  BookStoreHomeRequest request;
  request.title = textMember(arguments, "title");
  // `find` is used below only on an object; other input returns the defaults, with the upload
  // entry shown and the gray toolbar off.
  if (!arguments.is_object()) return request;
  if (const auto it = arguments.find("isShowUpLoad"); it != arguments.end() && it->is_boolean())
    request.isShowUpLoad = it->get<bool>();
  if (const auto it = arguments.find("isUseGrayToolBar"); it != arguments.end() && it->is_boolean())
    request.isUseGrayToolBar = it->get<bool>();
  return request;
}

Json BookListRequest::toJson() const {
  return Json{{"title", title}, {"listType", listType}, {"seriesID", seriesID}, {"cateID", cateID},
              {"searchWord", searchWord}};
}

Json BookDetailRequest::toJson() const {
  Json arguments = Json::object();
  if (bookInfo) {
    // The reader's arguments come first and the store's extras are added to the same object, so a
    // field added here needs its counterpart in `fromJson`.
    Json record = ReaderScreens::bookArguments(*bookInfo);
    record["bookAuth"] = bookInfo->m_book_auth;
    record["isbn"] = bookInfo->m_isbn;
    record["introduce"] = bookInfo->m_introduce;
    record["coverUrl"] = bookInfo->m_remote_cover_url;
    record["detailUrl"] = bookInfo->m_datail_url;
    record["uploader"] = bookInfo->m_uploader;
    record["storeSource"] = bookInfo->m_n_bookSource;
    arguments["bookInfo"] = record;
  }
  if (!bookRzid.empty()) arguments["bookRzid"] = bookRzid;
  if (!bookInterfdetailurl.empty()) arguments["bookInterfdetailurl"] = bookInterfdetailurl;
  // Written only when set, because an explicit false differs from no value, which leaves the
  // choice to the screen.
  if (canPopToBookShelf) arguments["canPopToBookShelf"] = *canPopToBookShelf;
  return arguments;
}

BookDetailRequest BookDetailRequest::fromJson(const Json& arguments) {
  BookDetailRequest request;
  if (!arguments.is_object()) return request;
  if (const auto it = arguments.find("bookInfo"); it != arguments.end() && it->is_object()) {
    const Json& record = *it;
    request.bookInfo = ReaderScreens::bookFromArguments(record);
    book_info& book = *request.bookInfo;
    // These texts are assigned even when their key is missing, which empties the field, whereas
    // `storeSource` below changes the record only when an integer is present.
    book.m_book_auth = textMember(record, "bookAuth");
    book.m_isbn = textMember(record, "isbn");
    book.m_introduce = textMember(record, "introduce");
    book.m_remote_cover_url = textMember(record, "coverUrl");
    book.m_datail_url = textMember(record, "detailUrl");
    book.m_uploader = textMember(record, "uploader");
    if (const auto source = record.find("storeSource"); source != record.end() && source->is_number_integer())
      book.m_n_bookSource = source->get<int32_t>();
  }
  request.bookRzid = textMember(arguments, "bookRzid");
  request.bookInterfdetailurl = textMember(arguments, "bookInterfdetailurl");
  if (const auto it = arguments.find("canPopToBookShelf"); it != arguments.end() && it->is_boolean())
    request.canPopToBookShelf = it->get<bool>();
  return request;
}
