#pragma once

#include "app/webapp/data/WebAppPageRequests.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/pagebook/screens/entry/CommonReaderController.h"
#include "app/webapp/screens/CommonOfficeController.h"
#include "platform/core/Json.h"

class book_info;
class WebAppViewController;

// The web-app host's book, video and document services for its page:
// "CLIENT_DOWNLOAD_BOOK" (a new book on the global shelf, or the alert that it is
// there), "CLIENT_READ_BOOK" (online through the reader entry),
// "CLIENT_BOOKS_ON_SHELF", "CLIENT_OPEN_BOOK_DETAIL" (the store's detail, or the
// academic detail page on a fetched record), "CLIENT_VIDEO_PLAYER" (the player, by name) and
// "CLIENT_PROJECTOR_FILE" (the document opener downloads the file, the projector
// screen, by name, shows it). Book ids from a page ("uniqueID") must be usable as
// one path component; a page's id that is not is refused. Made by the host (held
// weakly); main thread.
class PageBookCommands : public CommonReaderControllerDelegate,
                         public CommonOfficeControllerDelegate,
                         public std::enable_shared_from_this<PageBookCommands> {
  struct Passkey {};

 public:
  static constexpr const char* kOnShelfText = "图书已放到书架了，\n快去看看吧";
  static constexpr const char* kUnsupportedText = "暂不支持的资源类型!";
  static constexpr const char* kToShelfTitle = "去书架";
  static constexpr const char* kKnownTitle = "知道了";
  static constexpr const char* kOkTitle = "确定";
  static constexpr const char* kDownloadBookNotification = "downloadBook";
  static constexpr const char* kDetailFailedText = "获取资源信息失败!";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kForeignDetailPage = "FBookDetailbyjson.jsp";
  static constexpr double kDetailTimeout = WebAppPageRequests::kDetailTimeout;
  static constexpr int32_t kPageBookSource = 4;

  static std::shared_ptr<PageBookCommands> create(std::weak_ptr<WebAppViewController> host);
  PageBookCommands(Passkey, std::weak_ptr<WebAppViewController> host);

  void enumAllLocalBookFVID();
  void downloadBookWithUserInfor(const Json& userInfo);
  void readBookWithUserInfo(const Json& userInfo);
  // "bookuid", else "rzNumber"; "source" 1, 6, 7, 8 and 10 open the store's detail
  // on the id, 2 fetches "interfdetailurl" and opens the academic detail page on
  // the record; other sources do nothing.
  void showBookDetailViewWithUserInfor(const Json& userInfo);
  void openVideoOnlineWithUserInfor(const Json& userInfo);
  void projectorPPT(const Json& userInfo);

  // The book type of a page's "type" and the address it reads from: the first of
  // the table's words found in the type (ignoring case) decides; "pdz/path" and
  // "pdzx/path" turn a leading "http://" into "book://". `fromText` starts the table
  // at "txt" (the projector's files). Nothing when no word is found.
  struct TypedAddress {
    int32_t type = 0;
    std::string url;
  };
  static std::optional<TypedAddress> bookTypeOf(const std::string& type, const std::string& url,
                                                bool fromText = false);
  // "uniqueID", else the lower-hex MD5 of the address; nothing when the page's
  // id is not usable as a path component.
  static std::optional<std::string> bookIdOf(const Json& userInfo, const std::string& url);
  // 0 not on the shelf, 1 downloaded, 2 any other state.
  static int bookExist(const std::string& fvid);
  // <Library>/private_document/onlinecache_<id>/<id><extension>; nothing for an
  // id that is no path component.
  static std::optional<std::string> getFilePathByFVID(const std::string& fvid, const std::string& extension);
  static Json getBookDictWithBookInfor(const book_info& book);
  void putBookToGlobalShelf(const std::shared_ptr<book_info>& book);

  // CommonReaderControllerDelegate
  void commonReaderControllerDidPrepparedReaderViewController(const std::shared_ptr<UIViewController>& reader) override;
  void commonReaderControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(const std::string& message) override;
  // CommonOfficeControllerDelegate
  void CommonOfficeControllerDidPrepparedReaderViewController(const std::shared_ptr<UIViewController>& reader) override;
  void CommonOfficeControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(const std::string& message) override;
  void CommonOfficeControllerDidFinishedDownloadResource(const Json& resource) override;

 private:
  void showReader(const std::shared_ptr<UIViewController>& reader);
  void fetchBookDetail(const std::string& url);
  std::weak_ptr<WebAppViewController> host_;
};
