#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/bookstore/data/records/BookScanRequest.h"
#include "platform/core/Json.h"
#include "platform/kits/share/WXApi.h"
#include "platform/ui/UIAlertView.h"

class RootHintBox;
class UIView;
class UIViewController;
class book_info;

// Shared links of the client's own scheme and kiosk books, opened for the root tab
// bar. A link names an item by its "shareMediaType": 0 a book, 2 a journal article
// and 6 a newspaper article of the unit's academic search, 1 a news item of a
// subscribed source, 4 an article of the bound newspaper web app, 3 a book of the
// book store. Items that need a library login the user lacks are parked, the login
// screen opens, and the next user change opens the link. A kiosk link's book is
// looked up on a thread of its own and put on the shelf for download. Answers
// WeChat's requests and replies too. The hints go to the root's hint box; the root
// lends its push and present operations, its login and its view through a `Host`;
// the scanner it opens after a kiosk book reports to it. Main thread.
class RootShareLinks : public UIAlertViewDelegate,
                       public WXApiDelegate,
                       public ScanResultDelegate,
                       public std::enable_shared_from_this<RootShareLinks> {
 public:
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kShareInforFailedText = "获取资源信息失败!";
  static constexpr const char* kKioskBookNotFoundText = "抱歉，没有查到此书!";
  static constexpr const char* kBookOnShelfFormat = "《%@》已在本地书架中";
  static constexpr const char* kBookPutOnShelfText = "图书已放到书架了，快去看看吧";
  static constexpr const char* kShareSucceededText = "分享成功";
  static constexpr const char* kNoNetworkText = "亲，您的网络出错了哦";
  static constexpr double kShareRequestTimeout = 15;
  static constexpr double kStoreBookDelay = 0.5;
  static constexpr long kPutOnShelfAlertTag = 1501;

  struct Host {
    std::function<void(const std::shared_ptr<UIViewController>& screen)> push;
    std::function<void(const std::shared_ptr<UIViewController>& screen)> present;
    std::function<void()> presentLogin;                          // a parked link waits for it
    std::function<UIView*()> view;                               // the root's view
    std::function<void(const std::string& link)> openClearing;   // clears the way, then opens
  };

  // A kiosk lookup's outcome: the book, or the lookup's text (may be empty).
  struct DudaBookResult {
    std::shared_ptr<book_info> book;
    std::string message;
  };
  // The book store's kiosk lookup (blocking; run on the lookup thread). Until the
  // book store installs its own, every lookup fails without a text.
  using DudaBookLookup = std::function<DudaBookResult(const std::string& address)>;
  static void setDudaBookLookup(DudaBookLookup lookup);

  RootShareLinks(std::weak_ptr<RootHintBox> hints, Host host) : hints_(std::move(hints)), host_(std::move(host)) {}

  void openShareMediaWithURLString(const std::string& link);
  // The value of `key` in the address's query: the part after the first "?", pairs
  // split at "&", a pair counting only when it splits into exactly two at "=";
  // the first pair with the key wins.
  static std::optional<std::string> parseUrl(const std::string& address, const std::string& key);
  const std::string& shareOriginateFrom() const { return shareOriginateFrom_; }
  const Json& pendingShareLinks() const { return arrShareRequestInfor_; }
  // With a registered user, the parked link opens; parked or not, it is forgotten.
  void doTheNextShareEvent();
  // The parked link is forgotten (the login it waited for was cancelled).
  void forgetPendingShareLinks() { arrShareRequestInfor_ = Json::array(); }
  void showSharedShuChengBook(const Json& description);
  void showAlertViewOnGetShareInforFaild();
  void downloadDuDaBook(const std::string& address);
  void putBookToGlobalShelf(const std::shared_ptr<book_info>& book);
  void getBookInfoFailedWithMessage(const std::string& text);
  void scanButtonPressed();
  // The scanner closed for want of the network.
  void showInternetErrorMsg() override;
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;
  void onReq(const BaseReq& request) override;
  void onResp(const BaseResp& response) override;

 private:
  void parkShareLink(const std::string& decodedLink);
  void openAcademicLink(const std::string& link, int64_t type);
  void openNewspaperLink(const std::string& link);
  void openNewsLink(const std::string& link, bool newspaperApp);
  void openStoreBookLink(const std::string& link);
  void requestShareInfor(const std::string& address, std::function<void(const Json& object)> answer);
  void didFinishBookNetRequest(const Json& object, int64_t languageType);
  void didFinishJourNetRequest(const Json& object, int64_t languageType);
  void didFinishNpNetRequest(const Json& object);
  void didFinishRssNewsNetRequest(const Json& object, bool newspaperApp);
  void showFailureAlert(const std::string& message);

  std::weak_ptr<RootHintBox> hints_;
  Host host_;
  Json arrShareRequestInfor_ = Json::array();
  std::string shareOriginateFrom_;
  std::shared_ptr<std::atomic<bool>> dudaLookupCancelled_;
  std::shared_ptr<UIAlertView> shareAlert_;
};
