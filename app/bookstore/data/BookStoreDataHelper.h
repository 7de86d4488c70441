#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/bookstore/data/records/BookStoreItemModel.h"
#include "app/bookstore/data/records/HotBookCategory.h"
#include "app/foundation/CatalogueLogins.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/core/Json.h"

// The book store's client of the book service's JSON interface under
// "/apis/bookrack/", and the fetcher of catalogue feeds. Every operation blocks the
// calling thread (a background queue) until the reply is in or the request
// failed; one object serves one load, and its status fields describe the last
// request it made. An empty list stands for "nothing".
class BookStoreDataHelper {
 public:
  using Books = std::vector<std::shared_ptr<book_info>>;

  // The service host is the setting bookStoreHost of "serviceHosts"; the marker
  // word of the reader's own catalogues is readerCatalogueMarker of
  // "bookStoreOption".
  static constexpr const char* kHostKey = "bookStoreHost";
  static constexpr const char* kOptionParentKey = "bookStoreOption";
  static constexpr const char* kCatalogueMarkerKey = "readerCatalogueMarker";
  static constexpr const char* kCatalogueUserAgent = "FOLIVANT/IOS";
  static constexpr double kTimeout = 20;
  static constexpr const char* kFailedLine = "获取数据失败";
  static constexpr const char* kListFormatLine = "数据格式出错";
  static constexpr const char* kSetFormatLine = "数据格式有误";

  // Content types sent as bookType.
  static constexpr int32_t kContentShuKu = 1;
  static constexpr int32_t kContentVevAvov = 2;
  static constexpr int32_t kContentQingRuo = 3;

  std::vector<BookStoreItemModel> recommendBookList();
  Books booksInSeries(const std::string& seriesID, int32_t page, int32_t pageSize);
  std::vector<HotBookCategory> hotBookList();
  Books hotBooksBycataID(int32_t cataID, int32_t page, int32_t pageSize);
  std::vector<std::string> getVevAvovCategory();
  std::vector<std::string> getShuKuCategory();
  std::vector<std::string> getCategoryWithContentType(int32_t contentType);
  Books getBookListWithCategory(const std::string& category, int32_t contentType, int32_t page, int32_t pageSize);
  Books getVevAvovBookListWithCategory(const std::string& category, int32_t page, int32_t pageSize);
  Books getShuKuBookListWithCategory(const std::string& category, int32_t page, int32_t pageSize);
  Books getVevAvovBookWithSearchWord(const std::string& word, int32_t page, int32_t pageSize);
  Books getShuKuBookWithSearchWord(const std::string& word, int32_t page, int32_t pageSize);
  Books getBookListWithSearchWord(const std::string& word, int32_t contentType, int32_t page, int32_t pageSize);
  // The bytes at any address (catalogue feeds), with the catalogue's credentials
  // where they belong.
  std::optional<std::vector<uint8_t>> dataWithContentAddress(const std::string& address);
  std::shared_ptr<book_info> getBookDetailInfoByInterfdetailurl(const std::string& detailAddress);
  std::shared_ptr<book_info> getBookDetailInfoByRzid(const std::string& rzid);

  // The steps behind the operations.
  std::optional<std::string> getResponseString(const std::string& address);
  std::optional<std::vector<uint8_t>> getResponseData(const std::string& address);
  std::vector<std::string> getCategory(const std::string& address);
  Books getBookList(const std::string& address);
  // The book-list reply's reading on a text already fetched (getBookList's second half).
  Books readBookList(std::string_view text);

  // The address of a request path on the service host.
  static std::string serviceAddress(const std::string& pathAndQuery);
  // A text as one query value: every byte but letters, digits and "-._~" escaped.
  static std::string queryValue(const std::string& text);

  int32_t totalBookCount() const { return totalBookCount_; }
  int32_t totalPageCount() const { return totalPageCount_; }
  bool requestResult() const { return requestResult_; }
  int32_t statusCode() const { return statusCode_; }
  const std::string& username() const { return username_; }
  void setUsername(std::string name) { username_ = std::move(name); }
  const std::string& password() const { return password_; }
  void setPassword(std::string password) { password_ = std::move(password); }
  // The catalogue the credentials belong to: they go only to addresses of its
  // origin (scheme, host and port), never to a link that leads elsewhere.
  const std::string& catalogueLink() const { return catalogueLink_; }
  void setCatalogueLink(std::string link) { catalogueLink_ = std::move(link); }
  // Sends the credentials as Basic with the first request, for a server that asked
  // for Basic before; otherwise they answer the server's challenge.
  bool preemptiveBasic() const { return preemptiveBasic_; }
  void setPreemptiveBasic(bool on) { preemptiveBasic_ = on; }
  // A catalogue's kept login for its requests (nothing when the login is incomplete).
  void useLogin(const CatalogueLogins::Login& login, std::string catalogueLink);
  // The last data request ended in a 401 that asked for Basic only.
  bool challengedBasic() const { return challengedBasic_; }

  // A feed of a catalogue fetched with the catalogue's login (the catalogue's root
  // at `catalogueLink` tells whose): its bytes when it came, the status and whether
  // the server asked for Basic.
  struct Feed {
    std::optional<std::vector<uint8_t>> bytes;
    int32_t statusCode = 0;
    bool challengedBasic = false;
  };
  static Feed feedWithLogin(const std::string& address, const CatalogueLogins::Login& login,
                            const std::string& catalogueLink);

 private:
  // The reply's "msg" object after the checks every JSON reply goes through, or
  // nothing (with the reply kind's console line where one is due).
  std::optional<Json> replyMessage(const std::string& address, const char* formatLine);
  std::optional<Json> messageOfReply(std::string_view text, const char* formatLine);
  bool credentialsApplyTo(const std::string& address) const;

  int32_t totalBookCount_ = 0;
  int32_t totalPageCount_ = 0;
  bool requestResult_ = false;
  std::string username_;
  std::string password_;
  std::string catalogueLink_;
  bool preemptiveBasic_ = false;
  bool challengedBasic_ = false;
  int32_t statusCode_ = 0;
};
