#include "app/webapp/screens/ResSubscriptionCommands.h"

#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/data/ResSubscriptionRequests.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/crypto/Md5.h"
#include "platform/ui/UIViewController.h"

#include <limits>

namespace res_subscription_detail {

constexpr const char* kSpecialTopicCategory = "100000001";
constexpr const char* kCourseCategory = "100000002";
constexpr const char* kUserFolderCategory = "100000017";

bool isWebAddress(const std::string& url) { return url.size() > 5 && url.rfind("http", 0) == 0; }

Json statusAnswer(bool ok, const Json& userInfo) {
  return Json{{"status", ok ? "1" : "0"}, {"cataid", DictionaryValues::text(userInfo, "cataid")}, {"key", DictionaryValues::text(userInfo, "key")}};
}

// One below the smallest stored order, so that the new row sorts first; -1 in an
// empty table.
int64_t firstOrder(rssSqlite& store, const std::string& table) {
  const int64_t least = store.getMinOrderInAllRssInfoInTable(table);
  return least == std::numeric_limits<int64_t>::min() ? -1 : least - 1;
}

// The local row of a new subscription: apps into the bound apps, sources into
// the sources; other kinds keep no row. An empty category fails.
bool storeSubscription(const std::shared_ptr<QMResInfo>& resource) {
  if (!resource || resource->cateIdStr.empty()) return false;
  const ResModel model = QMResParser::getItemInfoInResInfo(ResModel(resource));
  rssSqlite store;
  if (auto app = resModelAs<RssAppInfo>(model)) {
    app->siteOrder = firstOrder(store, rssSqlite::kBoundAppTable);
    return store.addToRssAppSubscription(*app, rssSqlite::kBoundAppTable);
  }
  if (auto site = resModelAs<rssSiteInfo>(model)) {
    site->siteOrder = firstOrder(store, rssSqlite::kSourceTable);
    return store.addToRssSiteSubscription(*site);
  }
  return true;
}

}  // namespace res_subscription_detail

namespace rsd = res_subscription_detail;

std::shared_ptr<ResSubscriptionCommands> ResSubscriptionCommands::create(
    std::weak_ptr<ResSubscriptionCommandsHost> host) {
  return std::make_shared<ResSubscriptionCommands>(Passkey{}, std::move(host));
}

ResSubscriptionCommands::ResSubscriptionCommands(Passkey, std::weak_ptr<ResSubscriptionCommandsHost> host)
    : host_(std::move(host)) {}

// --- CLIENT_APP_SUBSCRIPTION_STATUS ---

std::string ResSubscriptionCommands::appIdOf(const Json& item) {
  const std::string appId = DictionaryValues::text(item, "appid");
  if (!appId.empty()) return appId;
  const std::string url = DictionaryValues::text(item, "appurl");
  return rsd::isWebAddress(url) ? Md5::hex(url) : std::string();
}

void ResSubscriptionCommands::feedBackSubscripedAppWithUserInfor(const Json& userInfo) {
  auto host = host_.lock();
  if (!host || !userInfo.is_object()) return;
  Json answer = Json::object();
  const std::string givenId = DictionaryValues::text(userInfo, "appid");
  const std::string url = DictionaryValues::text(userInfo, "appurl");
  if (!givenId.empty()) answer["appid"] = givenId;
  if (rsd::isWebAddress(url)) answer["appurl"] = url;
  const std::string appId = appIdOf(userInfo);
  if (appId.empty()) {
    answer = Json{{"appid", ""}, {"appurl", ""}, {"status", "0"}};
  } else {
    const bool bound = rssSqlite().rssExist("vesk://webapp_" + appId, rssSqlite::kBoundAppTable, "siteAppID");
    answer["status"] = bound ? "1" : "0";
  }
  host->postToPage(kAppStatus, answer);
}

// --- CLIENT_RES_SUBSCRIPTION_STATUS ---

void ResSubscriptionCommands::feedBackSubscripedResWithUserInfor(const Json& userInfo) {
  auto host = host_.lock();
  if (!host || !userInfo.is_object()) return;
  const std::string key = DictionaryValues::text(userInfo, "key");
  const std::string cataid = DictionaryValues::text(userInfo, "cataid");
  const bool stored = (!key.empty() || !cataid.empty()) && rssSqlite().resExistInTableWithResUID(key, cataid);
  host->postToPage(kResStatus, rsd::statusAnswer(stored, userInfo));
}

// --- CLIENT_SUBSCRIBE_RES ---

void ResSubscriptionCommands::addToResSubscriptionWithUserInfor(const Json& userInfo) {
  auto host = host_.lock();
  if (!host || !userInfo.is_object()) return;
  host->clearNeedPostRefresh();
  if (!DictionaryValues::flag(userInfo, "ignoreFolder")) {
    moveToFolderWithDataInfo(userInfo, 1);
    return;
  }
  subscribeIntoFolder(userInfo, host->subscriptionFolderId());
}

void ResSubscriptionCommands::moveToFolderWithDataInfo(const Json& item, int64_t eventType) {
  auto host = host_.lock();
  if (!host) return;
  pickerItem_ = item;
  pickerEventType_ = eventType;
  MoveToFolderRequest request;
  request.dataInfo = QMResParser::parserQMRexInfoInDictInfo(item);
  request.eventType = eventType;
  request.delegate = std::static_pointer_cast<MoveToFolderViewDelegate>(shared_from_this());
  host->customPushStyleShowViewController(ScreenMakers::make(request), true);
}

void ResSubscriptionCommands::moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&,
                                                                               int64_t parentFid) {
  const Json item = pickerItem_;
  pickerItem_ = Json();
  // Only a picker that picks the folder of a new subscription subscribes.
  if (item.is_object() && pickerEventType_ == 1) subscribeIntoFolder(item, parentFid);
}

void ResSubscriptionCommands::subscribeIntoFolder(const Json& item, int64_t parentFid) {
  auto host = host_.lock();
  if (!host) return;
  const std::string loading = DictionaryValues::text(item, "loadingMsg");
  host->showMessage(loading.empty() ? kAddingText : loading);
  std::weak_ptr<ResSubscriptionCommands> weak = shared_from_this();
  ResSubscriptionRequests::addSubscription(
      item, parentFid,
      [weak, item](std::shared_ptr<QMResInfo> resource) {
        // The store is written on the main queue, where its readers are.
        const bool ok = rsd::storeSubscription(resource);
        if (ok) NSNotificationCenter::defaultCenter().postNotificationName(kDidCreateResSite, resource.get());
        auto self = weak.lock();
        auto host = self ? self->host_.lock() : nullptr;
        if (!host) return;
        if (ok) host->clearNeedPostRefresh();
        host->dismissMessageWithNoAnimate();
        host->postToPage(kSubscribe, rsd::statusAnswer(ok, item));
      });
}

// --- CLIENT_REMOVE_RES ---

std::string ResSubscriptionCommands::removalQuestion(const Json& item) {
  const std::string category = DictionaryValues::text(item, "cataid");
  if (category == rsd::kSpecialTopicCategory) {
    // "content" is the item's own data as JSON text (or, from some pages, as it is).
    const Json* given = DictionaryValues::member(item, "content");
    std::optional<Json> content;
    if (given && given->is_object()) content = *given;
    else if (given && given->is_string()) content = parseJsonLenient(given->get<std::string>());
    const auto uid = VeldoUserConfigInfo::getUserUID();
    if (content && content->is_object() && uid && !uid->empty() &&
        DictionaryValues::text(*content, "authorPuid") == *uid)
      return kRemoveTopicText;
  }
  if (category == rsd::kCourseCategory) return kRemoveCourseText;
  if (category == rsd::kUserFolderCategory) return kRemoveFolderText;
  return kUnsubscribeText;
}

void ResSubscriptionCommands::removeResSubscriptionWithUserInfor(const Json& userInfo, bool withConfirm) {
  auto host = host_.lock();
  if (!host || !userInfo.is_object()) return;
  if (!withConfirm) {
    removeResSubscription(userInfo);
    return;
  }
  host->pendingUserInfo() = userInfo;
  auto alert = UIAlertView::create("提示", removalQuestion(userInfo),
                                   std::static_pointer_cast<UIAlertViewDelegate>(shared_from_this()),
                                   std::string("取消"), {"确认"});
  alert->setTag(kRemoveAlertTag);
  alert->show();
}

void ResSubscriptionCommands::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  auto host = host_.lock();
  if (!host || alert.tag() != kRemoveAlertTag) return;
  const Json kept = host->pendingUserInfo();
  host->pendingUserInfo() = Json();
  if (buttonIndex == 1 && kept.is_object()) removeResSubscription(kept);
}

void ResSubscriptionCommands::removeResSubscription(const Json& userInfo) {
  auto host = host_.lock();
  if (!host) return;
  const std::string loading = DictionaryValues::text(userInfo, "loadingMsg");
  host->showMessage(loading.empty() ? kRemovingText : loading);
  std::weak_ptr<ResSubscriptionCommands> weak = shared_from_this();
  ResSubscriptionRequests::cancelSubscription(
      userInfo,
      [weak, userInfo](bool ok) {
        if (ok) {
          const std::string key = DictionaryValues::text(userInfo, "key");
          rssSqlite store;
          store.deleteRssSiteWithArrSiteID({key}, rssSqlite::kBoundAppTable);
          store.deleteRssSiteSubscriptionWithSiteUUID(key);
          auto resource = QMResParser::parserQMRexInfoInDictInfo(userInfo);
          NSNotificationCenter::defaultCenter().postNotificationName(kDidRemoveResSite, resource.get());
        }
        auto self = weak.lock();
        auto host = self ? self->host_.lock() : nullptr;
        if (!host) return;
        host->dismissMessageWithNoAnimate();
        if (ok) host->clearNeedPostRefresh();
        host->postToPage(kRemove, rsd::statusAnswer(ok, userInfo));
      });
}

// --- CLIENT_OPEN_RES ---

void ResSubscriptionCommands::openResSubscriptionWithUserInfor(const Json& userInfo) { openResource(userInfo, false); }

void ResSubscriptionCommands::openResource(const Json& userInfo, bool listFetched) {
  auto host = host_.lock();
  if (!host || !userInfo.is_object() || DictionaryValues::text(userInfo, "key").empty() ||
      DictionaryValues::text(userInfo, "cataid").empty())
    return;
  auto resource = QMResParser::parserQMRexInfoInDictInfo(userInfo);
  auto control = resource ? QMResParser::getControlInfoWithResInfo(*resource) : nullptr;
  if (control) {
    host->openSubscribedResource(resource, control);
    return;
  }
  // One fetch of the control table per command: a table that still lacks the
  // category ends in the refusal text instead of fetching for ever.
  if (listFetched) {
    host->displayMessageAtBottom(kControlFetchFailedText);
    return;
  }
  host->showMessage(kWaitText);
  std::weak_ptr<ResSubscriptionCommands> weak = shared_from_this();
  ResSubscriptionRequests::fetchControlList(
      [weak, userInfo](ResSubscriptionRequests::ControlList values) {
        auto& [entries, reply] = values;
        auto self = weak.lock();
        auto host = self ? self->host_.lock() : nullptr;
        if (!host) return;
        if (!entries.empty()) {
          host->dismissMessageWithNoAnimate();
          QMResParser::saveResControlInfors(entries);
          self->openResource(userInfo, true);
          return;
        }
        std::string message = reply.is_object() ? DictionaryValues::text(reply, "errorMsg") : std::string();
        if (message.empty()) message = kControlFetchFailedText;
        host->displayMessageAtBottom(message);
      });
}
