#include "app/webapp/screens/WebAppPageServices.h"

#include "app/foundation/state/AppState.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/webapp/screens/PageBookCommands.h"
#include "app/webapp/screens/PageMediaCommands.h"
#include "app/webapp/data/WebAppAlertAnswers.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppPageScanner.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/QueryBuilder.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

namespace web_app_services_detail {

constexpr const char* kUserSubscriptionsScreen = "UserSubscribedResViewController";
constexpr const char* kNewsDetailScreen = "NewsDetailViewController";
constexpr const char* kNewsItemPath = "/apis/rss/rssChannelItemInfo.jspx";
constexpr const char* kNewspaperItemPath = "/apis/newspaper/getDetailContent.jspx";
constexpr const char* kLoadingText = "正在载入数据，请稍候...";
constexpr const char* kFetchFailedText = "获取资源信息失败!";
constexpr double kNewsTimeout = 15;

std::string integerText(const Json& dict, const std::string& key) {
  return std::to_string(DictionaryValues::integer(dict, key));
}

// The item of a reply: "result" 1 and a "msg" dictionary, else nothing.
std::optional<rssNewsInfo> newsOfReply(const HttpResponse& response, bool newspaper, const std::string& source) {
  if (response.failed() || response.statusCode != 200 || response.body.empty()) return std::nullopt;
  const auto reply = parseJsonLenient(response.bodyText());
  if (!reply || !reply->is_object() || DictionaryValues::integer(*reply, "result") != 1) return std::nullopt;
  const Json* msg = DictionaryValues::present(*reply, "msg");
  if (!msg || !msg->is_object()) return std::nullopt;
  rssNewsInfo news;
  news.newsTitle = DictionaryValues::text(*msg, "title");
  news.newsCover = DictionaryValues::text(*msg, "iphcover");
  news.newsLink = DictionaryValues::text(*msg, "infoUrl");
  news.newsPubDate = DictionaryValues::text(*msg, "pubDate");
  if (newspaper) {
    news.newsAbastract = "　　" + Strings::trimWhitespaceAndNewlines(DictionaryValues::text(*msg, "description"));
    news.newsID = DictionaryValues::text(*msg, "id");
    news.siteID = integerText(*msg, "newsid");
    news.siteType = 1;
  } else {
    news.newsAbastract = DictionaryValues::text(*msg, "description");
    news.newsID = integerText(*msg, "id");
    news.siteID = DictionaryValues::text(*msg, "chnlUuid");
    news.newsOwner = DictionaryValues::text(*msg, "author");
    news.siteType = 0;
  }
  news.interfaceFlag = 0;
  news.type = 0;
  news.originateFrom = source;
  return news;
}

}  // namespace web_app_services_detail

namespace wasd = web_app_services_detail;

void WebAppPageServices::install() {
  static const bool installed = [] {
    reinstall();
    return true;
  }();
  (void)installed;
}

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
      ScreenMakers::make(wasd::kUserSubscriptionsScreen,
                         Json{{"showUserName", name}, {"showUserUID", DictionaryValues::text(*user, "uid")}}),
      true);
}

// --- news items ---

void WebAppPageServices::showRssDetailWithUserInfo(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const Json* kind = DictionaryValues::member(userInfo, "rssType");
  const int64_t rssType = kind ? DictionaryValues::integer(userInfo, "rssType") : 0;
  if (rssType != 0 && rssType != 1) return;
  const bool newspaper = rssType == 1;
  QueryBuilder query;
  if (newspaper) {
    query.add("rzid", DictionaryValues::text(userInfo, "rzid")).add("id", DictionaryValues::text(userInfo, "newsId"));
    query.addRaw("noContent", "true");
  } else {
    query.add("siteID", DictionaryValues::text(userInfo, "siteId")).add("id", DictionaryValues::text(userInfo, "newsId"));
  }
  const std::string url = "http://" + OpacUserConfigInfo::getWebDomain() +
                          (newspaper ? wasd::kNewspaperItemPath : wasd::kNewsItemPath) + "?" + query.text();
  host.rssSource = DictionaryValues::text(userInfo, "source");
  const std::string source = host.rssSource;
  host.showMessage(wasd::kLoadingText);
  HttpRequest request(url);
  request.setTimeout(wasd::kNewsTimeout);
  std::weak_ptr<WebAppViewController> weak = std::static_pointer_cast<WebAppViewController>(host.sharedController());
  host.addRequest(HttpClient::shared().sendAsync(request, [weak, newspaper, source](HttpResponse response) {
    auto page = weak.lock();
    if (!page) return;
    page->dismissMessageWithNoAnimate();
    const auto news = wasd::newsOfReply(response, newspaper, source);
    if (!news) {
      UIAlertView::create("", wasd::kFetchFailedText, {}, std::string("确定"))->show();
      return;
    }
    const bool subscribed = rssSqlite().rssExist(news->siteID, rssSqlite::kSourceTable, "siteUUID");
    page->customPushStyleShowViewController(
        ScreenMakers::make(wasd::kNewsDetailScreen, Json{{"listStyle", 3},
                                                         {"newsID", news->newsID},
                                                         {"siteID", news->siteID},
                                                         {"siteType", news->siteType},
                                                         {"newsTitle", news->newsTitle},
                                                         {"newsAbastract", news->newsAbastract},
                                                         {"newsCover", news->newsCover},
                                                         {"newsLink", news->newsLink},
                                                         {"newsPubDate", news->newsPubDate},
                                                         {"newsOwner", news->newsOwner},
                                                         {"originateFrom", news->originateFrom},
                                                         {"currentNewsIndex", 0},
                                                         {"totalNewsCount", 1},
                                                         {"subscribeStatus", subscribed}}),
        true);
  }));
}
