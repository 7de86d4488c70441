// The home page's subscription commands: opening a resource natively, asking
// whether it is subscribed, subscribing it into a folder and removing it (on the
// server and in the local subscription store), the markets and another user's
// subscriptions.

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseAppConfigInfo.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/rssSqlite.h"
#include "app/resource/records/QMResInfo.h"
#include "app/resource/records/QMResParser.h"
#include "app/resource/records/ResControlInfo.h"
#include "app/webapp/records/RssAppInfo.h"
#include "app/resource/records/rssSiteInfo.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/webapp/WebAppViewController.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/QueryBuilder.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

namespace homepage_res_detail {

constexpr const char* kCataListPath = "/apis/subscribe/getCataList.jspx";
constexpr const char* kAddSubscribePath = "/apis/app/addExternalSubscribe.jspx";
constexpr const char* kCancelSubscribePath = "/apis/subscribe/cancelSubscribe.jspx";
constexpr const char* kStatusAnswer = "CLIENT_RES_SUBSCRIPTION_STATUS";
constexpr const char* kSubscribeAnswer = "CLIENT_SUBSCRIBE_RES";
constexpr const char* kRemoveAnswer = "CLIENT_REMOVE_RES";
constexpr const char* kWaitText = "请稍候";
constexpr const char* kAddingText = "正在添加";
constexpr const char* kRemovingText = "正在删除";
constexpr const char* kControlFetchFailedText = "权限认证失败！";
constexpr const char* kMarketTitle = "资源市场";
constexpr double kCataListTimeout = 15;
constexpr double kChangeTimeout = 20;

std::string text(const Json& dict, const std::string& key) {
  return dict.is_object() ? NSStringValueForKey(dict, key).value_or("") : "";
}

// The signed address of the apps service.
std::string signedUrl(const std::string& path, const Json& params) {
  return BaseAppConfigInfo::getApiURLWithBaseURLString(ServiceHosts::appsHost() + path, params, BaseApi::requestToken(),
                                                       BaseApi::requestKey(), true)
      .value_or("");
}

// The reply of one request: a dictionary with "result" 1, else nothing.
std::optional<Json> countedReply(const HttpResponse& response) {
  if (response.failed() || response.statusCode != 200 || response.body.empty()) return std::nullopt;
  auto reply = parseJsonLenient(response.bodyText());
  if (!reply || !reply->is_object()) return std::nullopt;
  const auto result = NSNumberValueForKey(*reply, "result");
  if (!result || JsonValues::integer(*result) != 1) return std::nullopt;
  return reply;
}

Json statusAnswer(bool ok, const Json& userInfo) {
  return Json{{"status", ok ? "1" : "0"}, {"cataid", text(userInfo, "cataid")}, {"key", text(userInfo, "key")}};
}

HttpResponse post(const std::string& url, const std::string& body, double timeout) {
  HttpRequest request(url);
  request.setMethod("POST");
  request.setBody(body, "application/x-www-form-urlencoded");
  request.setTimeout(timeout);
  return HttpClient::shared().send(request);
}

// The local row of a new subscription: apps first in the bound-app table,
// sources first in the source table; other kinds keep no row.
bool storeSubscription(const QMResInfo& resource) {
  if (resource.cateIdStr.empty()) return false;
  const ResModel model = QMResParser::getItemInfoInResInfo(ResModel(std::make_shared<QMResInfo>(resource)));
  rssSqlite store;
  if (auto app = resModelAs<RssAppInfo>(model)) {
    app->siteOrder = store.getMinOrderInAllRssInfoInTable(rssSqlite::kBoundAppTable) - 1;
    return store.addToRssAppSubscription(*app, rssSqlite::kBoundAppTable);
  }
  if (auto site = resModelAs<rssSiteInfo>(model)) {
    site->siteOrder = store.getMinOrderInAllRssInfoInTable(rssSqlite::kSourceTable) - 1;
    return store.addToRssSiteSubscription(*site);
  }
  return true;
}

}  // namespace homepage_res_detail

// --- CLIENT_OPEN_RES ---

void MyHomepageViewController::openResSubscriptionWithUserInfor(const Json& userInfo) {
  namespace d = homepage_res_detail;
  if (!userInfo.is_object() || d::text(userInfo, "key").empty() || d::text(userInfo, "cataid").empty()) return;
  auto resource = QMResParser::parserQMRexInfoInDictInfo(userInfo);
  auto control = resource ? QMResParser::getControlInfoWithResInfo(*resource) : nullptr;
  if (control) {
    controlTableRefetched_ = false;
    dispatcher_->functionItemSelectedWithDataInfo(resource, control);
    return;
  }
  // One fetch of the control table per command: a table that still lacks the
  // category ends in the refusal text instead of fetching for ever.
  if (controlTableRefetched_) {
    controlTableRefetched_ = false;
    displayMessageAtBottom(d::kControlFetchFailedText);
    return;
  }
  showMessage(d::kWaitText);
  const std::string url = d::signedUrl(d::kCataListPath, Json::object());
  std::weak_ptr<MyHomepageViewController> weak = self();
  DispatchQueue::global(DispatchQueue::Priority::High).async([weak, url, userInfo] {
    HttpRequest request(url);
    request.setTimeout(d::kCataListTimeout);
    const HttpResponse response = HttpClient::shared().send(request);
    std::vector<std::shared_ptr<ResControlInfo>> entries;
    Json reply;
    if (!response.failed() && response.statusCode == 200 && !response.body.empty()) {
      entries = QMResParser::parserControlInfoInJsonString(response.bodyText());
      reply = parseJsonLenient(response.bodyText()).value_or(Json());
    }
    DispatchQueue::main().async([weak, entries = std::move(entries), reply, userInfo] {
      auto home = weak.lock();
      if (!home) return;
      if (!entries.empty()) {
        home->dismissMessageWithNoAnimate();
        QMResParser::saveResControlInfors(entries);
        home->controlTableRefetched_ = true;
        home->openResSubscriptionWithUserInfor(userInfo);
        return;
      }
      std::string message = reply.is_object() ? NSStringValueForKey(reply, "errorMsg").value_or("") : "";
      if (message.empty()) message = d::kControlFetchFailedText;
      home->displayMessageAtBottom(message);
    });
  });
}

// --- CLIENT_RES_SUBSCRIPTION_STATUS ---

void MyHomepageViewController::feedBackSubscripedResWithUserInfor(const Json& userInfo) {
  namespace d = homepage_res_detail;
  const std::string key = d::text(userInfo, "key");
  const std::string cataid = d::text(userInfo, "cataid");
  const bool stored = (!key.empty() || !cataid.empty()) && rssSqlite().resExistInTableWithResUID(key, cataid);
  postToPage(d::kStatusAnswer, d::statusAnswer(stored, userInfo));
}

// --- CLIENT_SUBSCRIBE_RES ---

void MyHomepageViewController::addToResSubscriptionWithUserInfor(const Json& userInfo) {
  needPostRefresh_ = false;
  customPushStyleShowViewController(
      ScreenMakers::make("MoveToFolderViewController", Json{{"dataInfor", userInfo}, {"eventType", 1}}), true);
}

void MyHomepageViewController::moveToFolderViewDidTriggerMoveEvent(const Json& dataInfo, int64_t eventType,
                                                                   int64_t parentFid) {
  namespace d = homepage_res_detail;
  if (eventType != 1) return;
  std::string loading = d::text(dataInfo, "loadingMsg");
  showMessage(loading.empty() ? d::kAddingText : loading);
  Json params = Json::object();
  params["version"] = BaseAppConfigInfo::getProductVersion();
  params["cfid"] = std::to_string(parentFid);
  params["productId"] = BaseAppConfigInfo::getProductIDString();
  params["uid"] = BaseUserConfigInfo::getUserUID();
  const std::string url = d::signedUrl(d::kAddSubscribePath, params);
  const std::string body = QueryBuilder().add("resinfo", jsonCompact(dataInfo)).text();
  std::weak_ptr<MyHomepageViewController> weak = self();
  DispatchQueue::global(DispatchQueue::Priority::High).async([weak, url, body, dataInfo] {
    const auto reply = d::countedReply(d::post(url, body, d::kChangeTimeout));
    std::shared_ptr<QMResInfo> resource;
    if (reply) {
      const Json* msg = verifiedObjectForKey(*reply, "msg");
      if (msg && msg->is_object()) resource = QMResParser::parserQMRexInfoInDictInfo(*msg);
    }
    DispatchQueue::main().async([weak, resource, dataInfo] {
      // The store is written on the main queue, after the request.
      const bool ok = resource && d::storeSubscription(*resource);
      auto home = weak.lock();
      if (ok) NSNotificationCenter::defaultCenter().postNotificationName(kDidCreateResSite, resource.get());
      if (!home) return;
      if (ok) home->needPostRefresh_ = false;
      home->dismissMessageWithNoAnimate();
      home->postToPage(d::kSubscribeAnswer, d::statusAnswer(ok, dataInfo));
    });
  });
}

// --- CLIENT_REMOVE_RES ---

void MyHomepageViewController::removeResSubscriptionWithUserInfor(const Json& userInfo, bool withConfirm) {
  if (!withConfirm) {
    removeResSubscription(userInfo);
    return;
  }
  userInfoDict_ = userInfo;
  auto alert = UIAlertView::create("提示", "真的要取消订阅吗(>﹏<)",
                                   std::static_pointer_cast<UIAlertViewDelegate>(self()), std::string("取消"),
                                   {"确认"});
  alert->setTag(WebAppViewController::kRemoveSubscriptionAlertTag);
  alert->show();
}

void MyHomepageViewController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  if (alert.tag() != WebAppViewController::kRemoveSubscriptionAlertTag) return;
  const Json kept = userInfoDict_;
  userInfoDict_ = Json();
  if (buttonIndex == 1) removeResSubscription(kept);
}

void MyHomepageViewController::removeResSubscription(const Json& userInfo) {
  namespace d = homepage_res_detail;
  std::string loading = d::text(userInfo, "loadingMsg");
  showMessage(loading.empty() ? d::kRemovingText : loading);
  Json params = Json::object();
  params["version"] = BaseAppConfigInfo::getProductVersion();
  params["productId"] = BaseAppConfigInfo::getProductIDString();
  params["uid"] = BaseUserConfigInfo::getUserUID();
  params["cataid"] = d::text(userInfo, "cataid");
  params["key"] = d::text(userInfo, "key");
  const std::string url = d::signedUrl(d::kCancelSubscribePath, params);
  std::weak_ptr<MyHomepageViewController> weak = self();
  DispatchQueue::global(DispatchQueue::Priority::High).async([weak, url, userInfo] {
    const bool ok = d::countedReply(d::post(url, "", d::kChangeTimeout)).has_value();
    DispatchQueue::main().async([weak, ok, userInfo] {
      auto home = weak.lock();
      if (home) home->dismissMessageWithNoAnimate();
      if (ok) {
        const std::string key = d::text(userInfo, "key");
        rssSqlite store;
        store.deleteRssSiteWithArrSiteID({key}, rssSqlite::kBoundAppTable);
        store.deleteRssSiteSubscriptionWithSiteUUID(key);
        auto resource = QMResParser::parserQMRexInfoInDictInfo(userInfo);
        NSNotificationCenter::defaultCenter().postNotificationName(kDidRemoveResSite, resource.get());
        if (home) home->needPostRefresh_ = false;
      }
      if (home) home->postToPage(d::kRemoveAnswer, d::statusAnswer(ok, userInfo));
    });
  });
}

// --- markets and another user's subscriptions ---

void MyHomepageViewController::toggleSubscribeMarketWithUserInfor(const Json& userInfo) {
  namespace d = homepage_res_detail;
  if (!userInfo.is_object()) return;
  const std::string folderId = d::text(userInfo, "folderId");
  const auto hasSubItem = NSNumberValueForKey(userInfo, "hasSubItem");
  Json arguments;
  if (!folderId.empty() && hasSubItem && JsonValues::flag(*hasSubItem))
    arguments = Json{{"resTitle", d::text(userInfo, "folderName")}, {"resPID", folderId}};
  else
    arguments = Json{{"resTitle", d::kMarketTitle}};
  if (auto* nav = navigationController()) nav->pushViewController(ScreenMakers::make("MySubscribeMarket", arguments), true);
}

void MyHomepageViewController::openUserResWithUserInfo(const Json& userInfo) {
  namespace d = homepage_res_detail;
  if (!userInfo.is_object()) return;
  const Json* user = verifiedObjectForKey(userInfo, "userInfo");
  if (!user || !user->is_object()) return;
  std::string name = d::text(*user, "realName");
  if (name.empty()) name = d::text(*user, "nickName");
  customPushStyleShowViewController(
      ScreenMakers::make("UserSubscribedResViewController",
                         Json{{"showUserName", name}, {"showUserUID", d::text(*user, "uid")}}),
      true);
}
