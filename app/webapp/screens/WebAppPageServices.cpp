#include "app/webapp/screens/WebAppPageServices.h"

#include "app/news/data/records/NewsScreenRequests.h"
#include "app/foundation/state/AppState.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/webapp/screens/PageBookCommands.h"
#include "app/webapp/screens/PageMediaCommands.h"
#include "app/webapp/data/WebAppAlertAnswers.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/data/WebAppPageRequests.h"
#include "app/webapp/screens/WebAppPageScanner.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/subscriptions/data/records/UserScreenRequests.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

namespace web_app_services_detail {

// The reader on one fetched item (list style 3).
NewsDetailRequest newsDetailOf(const rssNewsInfo& news, bool subscribed) {
  NewsDetailRequest request;
  request.sharedNews = std::make_shared<rssNewsInfo>(news);
  request.sharedNews->newsFullText.clear();
  request.subscribed = subscribed;
  return request;
}

constexpr const char* kLoadingText = "正在载入数据，请稍候...";
constexpr const char* kFetchFailedText = "获取资源信息失败!";

}  // namespace web_app_services_detail

namespace wasd = web_app_services_detail;

void WebAppPageServices::install() { WebAppCommandTable::installOnce<&WebAppPageServices::reinstall>(); }

void WebAppPageServices::reinstall() {
  using T = WebAppCommandTable;
  using H = WebAppViewController;
  T::setHandler(T::kChooseImage, [](H& h, const Json& u) { h.parts().mediaCommands().showChooseImageUserInfor(u); });
  T::setHandler(T::kPreviewImages, [](H& h, const Json& u) { h.parts().mediaCommands().showImagePreviewWithUserInfor(u); });
  T::setHandler(T::kVoiceRecord, [](H& h, const Json&) { h.parts().mediaCommands().setUpRecordVoice(); });
  T::setHandler(T::kSpeechRecognizer, [](H& h, const Json&) { h.parts().mediaCommands().showVoiceRecognizer(); });
  T::setHandler(T::kBooksOnShelf, [](H& h, const Json&) { h.parts().bookCommands().enumAllLocalBookFVID(); });
  T::setHandler(T::kDownloadBook, [](H& h, const Json& u) { h.parts().bookCommands().downloadBookWithUserInfor(u); });
  T::setHandler(T::kReadBook, [](H& h, const Json& u) { h.parts().bookCommands().readBookWithUserInfo(u); });
  T::setHandler(T::kOpenBookDetail, [](H& h, const Json& u) { h.parts().bookCommands().showBookDetailViewWithUserInfor(u); });
  T::setHandler(T::kVideoPlayer, [](H& h, const Json& u) { h.parts().bookCommands().openVideoOnlineWithUserInfor(u); });
  T::setHandler(T::kProjectorFile, [](H& h, const Json& u) { h.parts().bookCommands().projectorPPT(u); });
  T::setHandler(T::kBarcodeScanner, [](H& h, const Json& u) { h.parts().scanner().showScannerWithUserInfor(u); });
  T::setHandler(T::kUserSubscribes, &WebAppPageServices::openUserResWithUserInfo);
  // "去书架" of the alert after a book went to the shelf: the shelf in this stack, else the global one.
  WebAppAlertAnswers::set(WebAppViewController::kShelfAlertTag, [](H& host, long buttonIndex) {
    if (buttonIndex != 0) return;
    auto shelf = AppState::shared().globalShelf();
    auto* nav = host.navigationController();
    if (!shelf || !nav) return;
    for (const auto& screen : nav->viewControllers()) {
      if (screen == shelf) {
        nav->popToViewController(shelf.get(), true);
        return;
      }
    }
    host.customPushStyleShowViewController(shelf, true);
  });
}

// --- another user's subscriptions ---

void WebAppPageServices::openUserResWithUserInfo(WebAppViewController& host, const Json& userInfo) {
  const Json* user = userInfo.is_object() ? DictionaryValues::present(userInfo, "userInfo") : nullptr;
  if (!user || !user->is_object()) return;
  std::string name = DictionaryValues::text(*user, "realName");
  if (name.empty()) name = DictionaryValues::text(*user, "nickName");
  host.customPushStyleShowViewController(
      ScreenMakers::make(UserSubscribedResRequest{name, DictionaryValues::text(*user, "uid")}),
      true);
}

// --- news items ---

void WebAppPageServices::showRssDetailWithUserInfo(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const Json* kind = DictionaryValues::member(userInfo, "rssType");
  const int64_t rssType = kind ? DictionaryValues::integer(userInfo, "rssType") : 0;
  if (rssType != 0 && rssType != 1) return;
  const bool newspaper = rssType == 1;
  host.rssSource = DictionaryValues::text(userInfo, "source");
  const std::string source = host.rssSource;
  host.showMessage(wasd::kLoadingText);
  std::weak_ptr<WebAppViewController> weak = std::static_pointer_cast<WebAppViewController>(host.sharedController());
  host.addRequest(WebAppPageRequests::fetchNewsItem(userInfo, newspaper, source,
                                                    [weak](std::optional<rssNewsInfo> news) {
    auto page = weak.lock();
    if (!page) return;
    page->dismissMessageWithNoAnimate();
    if (!news) {
      UIAlertView::create("", wasd::kFetchFailedText, {}, std::string("确定"))->show();
      return;
    }
    const bool subscribed = rssSqlite().rssExist(news->siteID, rssSqlite::kSourceTable, "siteUUID");
    page->customPushStyleShowViewController(
        ScreenMakers::make(wasd::newsDetailOf(*news, subscribed)), true);
  }));
}
