// The application's life-cycle events and the broadcasts they become, the URLs
// other programs hand back (the kiosk, the share and login kits, the client's own
// share links), the device token's binding with the message server, and incoming
// pushes: an alert, then the message opened by its type.

#include <algorithm>
#include <cctype>

#include "app/forwarding/share/SinaWeiboSdkCall.h"
#include "app/foundation/BusyEvents.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/me/QMMessageCenterViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/KitKeys.h"
#include "app/shell/root/RootShareLinks.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/push/XGPush.h"
#include "platform/kits/share/UMSocial.h"
#include "platform/kits/share/WXApi.h"
#include "platform/kits/share/WeiboSDK.h"
#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIUserNotificationSettings.h"
#include "platform/ui/UIWindow.h"

#include "app/shell/push/PushAPI.h"

namespace app_delegate_push_detail {

constexpr const char* kAcceptIdentifier = "ACCEPT_IDENTIFIER";

bool startsWith(const std::string& text, const std::string& prefix) {
  return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

bool containsIgnoringCase(const std::string& text, const std::string& word) {
  auto lower = [](std::string value) {
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return value;
  };
  return lower(text).find(lower(word)) != std::string::npos;
}

// The text after the first occurrence of the marker, or nothing.
std::optional<std::string> after(const std::string& text, const std::string& marker) {
  const size_t at = text.find(marker);
  if (at == std::string::npos) return std::nullopt;
  return text.substr(at + marker.size());
}

// "<prefix><id>:" for the id of either build flavour.
bool startsWithKitScheme(const std::string& url, const std::string& prefix, const char* key) {
  for (const char* flavour : {KitKeys::kDevelopmentParent, KitKeys::kDistributionParent}) {
    const std::string id = KitKeys::textOfFlavour(key, flavour);
    if (!id.empty() && startsWith(url, prefix + id + ":")) return true;
  }
  return false;
}

// A binding of the device token under the given facility, for the current area and user.
QMUser bindingFor(const std::string& token, const std::string& facility) {
  AppState& state = AppState::shared();
  QMUser user;
  user.token = token;
  user.facility = facility;
  user.area = state.areaInfor()->areaIdStr;
  user.user = state.userInfor()->name;
  return user;
}

std::string payloadText(const Json& payload, const char* key) {
  const Json* value = DictionaryValues::member(payload, key);
  return value ? JsonValues::text(*value).value_or("") : std::string();
}

RootTabbarViewController* rootOf(const std::shared_ptr<UITabBarViewController>& root) {
  return dynamic_cast<RootTabbarViewController*>(root.get());
}

}  // namespace app_delegate_push_detail

std::atomic<int> AppDelegate::runningBindings_{0};

bool AppDelegate::isChatPush(const Json& payload) {
  auto filled = [&](const char* key) {
    const Json* value = DictionaryValues::member(payload, key);
    return value && value->is_string() && !value->get<std::string>().empty();
  };
  return payload.is_object() && filled("f") && filled("t");
}

// --- Life cycle -----------------------------------------------------------------------

void AppDelegate::applicationWillResignActive(UIApplication&) {
  NSNotificationCenter::defaultCenter().postNotificationName(kMediaShouldNotPlay);
}

void AppDelegate::applicationDidEnterBackground(UIApplication& application) {
  VAVirOdezEd().logEventWithAppid("", "switchtobackground", "切换到后台");
  application.beginReceivingRemoteControlEvents();
}

void AppDelegate::applicationWillEnterForeground(UIApplication& application) {
  VAVirOdezEd().logEventWithAppid("", "switchtoforeground", "切换到前台");
  NSNotificationCenter::defaultCenter().postNotificationName(kSwitchToForeground);
  application.endReceivingRemoteControlEvents();
}

void AppDelegate::applicationDidBecomeActive(UIApplication&) { UMSocialSnsService::applicationDidBecomeActive(); }

// --- URLs handed back ---------------------------------------------------------------------

bool AppDelegate::openURL(UIApplication&, const std::string& url, const std::string&) {
  namespace d = app_delegate_push_detail;
  RootTabbarViewController* root = d::rootOf(root_);
  if (d::containsIgnoringCase(url, kKioskScheme)) {
    // The rest follows the scheme and its "://".
    const size_t schemeLength = std::string(kKioskScheme).size() + 3;
    const std::string rest = url.size() > schemeLength ? url.substr(schemeLength) : std::string();
    std::optional<std::string> address = d::after(rest, kKioskBorrowMarker);
    if (!address) {
      const auto encoded = d::after(rest, kKioskDudaMarker);
      if (!encoded) return false;
      address = "http://" + GlobalEncoder::URLDecodedString(*encoded).value_or(*encoded);
    }
    if (root) root->shareLinks().downloadDuDaBook(*address);
    return true;
  }
  if (d::startsWith(url, "wb" + KitKeys::text(KitKeys::kWeiboAppKey) + ":")) {
    return WeiboSDK::handleOpenURL(url, &SinaWeiboSdkCall::sharedManger());
  }
  if (d::startsWith(url, kShareScheme)) {
    if (!root) return false;
    root->onOpenShareMediaByProtocolWithURLString(url);
    return WXApi::handleOpenURL(url, &root->shareLinks());
  }
  if (d::startsWithKitScheme(url, "tencent", KitKeys::kQQAppId) ||
      d::startsWithKitScheme(url, "wx", KitKeys::kWechatAppId)) {
    return UMSocialSnsService::handleOpenURL(url);
  }
  return false;
}

// --- The device token and its binding ---------------------------------------------------------

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(UIApplication&, const std::vector<uint8_t>& token) {
  // The chat kit takes no device token of its own: its pushes arrive through the push kit.
  const std::string text = XGPush::registerDevice(token);
  if (text.empty()) return;
  startBinding(app_delegate_push_detail::bindingFor(text, AppState::shared().facilityInfor()->ppFidStr));
  NSUserDefaults::standardUserDefaults().setString(text, kDeviceTokenKey);
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(UIApplication&, const NSError& error) {
  Log::warning("Error: " + error.localizedDescription);
}

void AppDelegate::checkRemoteNotificationBind() {
  const std::string token = NSUserDefaults::standardUserDefaults().stringForKey(kDeviceTokenKey).value_or("");
  if (token.empty()) {
    UIApplication::sharedApplication().registerForRemoteNotificationTypes(
        UIRemoteNotificationTypeBadge | UIRemoteNotificationTypeSound | UIRemoteNotificationTypeAlert);
    return;
  }
  startBinding(app_delegate_push_detail::bindingFor(token, AppState::shared().userInfor()->ppFidStr));
}

void AppDelegate::startBinding(QMUser user) {
  ++runningBindings_;
  auto work = backgroundWork();
  MainQueueReply::runUnanswered(DispatchQueue::global(), [user = std::move(user), work]() mutable {
    bindThread(std::move(user));
    --runningBindings_;
  });
}

void AppDelegate::bindThread(QMUser user) { PushManager::sharedPushManager().bind(user); }

// --- Incoming pushes --------------------------------------------------------------------

void AppDelegate::retainBusyEvent() { BusyEvents::retain(); }

void AppDelegate::releaseBusyEvent() { BusyEvents::release(); }

int AppDelegate::busyEventCount() { return BusyEvents::count(); }

void AppDelegate::fillCurrentMessage(const Json& payload) {
  namespace d = app_delegate_push_detail;
  const Json* type = DictionaryValues::member(payload, "typeid");
  currentMessage_.messageTypeId = type ? JsonValues::integer(*type) : 0;
  currentMessage_.messageID = d::payloadText(payload, "messageID");
  currentMessage_.messageTitle = d::payloadText(payload, "cataname");
}

void AppDelegate::didReceiveRemoteNotification(UIApplication& application, const Json& userInfo) {
  if (isChatPush(userInfo)) return;
  if (application.applicationState() == UIApplicationStateInactive) application.cancelAllLocalNotifications();
  XGPush::handleReceiveNotification(userInfo);
  if (BusyEvents::count() > 0) return;
  fillCurrentMessage(userInfo);
  const Json* aps = DictionaryValues::member(userInfo, "aps");
  const std::string alert = aps ? app_delegate_push_detail::payloadText(*aps, "alert") : std::string();
  if (alert.empty()) return;
  const std::weak_ptr<UIAlertViewDelegate> self = shared_from_this();
  shownAlert_ = UIAlertView::create(currentMessage_.messageTitle, alert, self, std::string("取消"), {"查看"});
  shownAlert_->setTag(kPushAlertTag);
  pushAlerts_.emplace_back(shownAlert_, currentMessage_);
  shownAlert_->show();
}

std::optional<Message> AppDelegate::takePushAlertMessage(const UIAlertView& alert) {
  const auto shown = std::find_if(pushAlerts_.begin(), pushAlerts_.end(),
                                  [&alert](const auto& entry) { return entry.first.get() == &alert; });
  if (shown == pushAlerts_.end()) return std::nullopt;
  Message message = shown->second;
  pushAlerts_.erase(shown);
  return message;
}

void AppDelegate::handleActionWithIdentifier(UIApplication&, const std::string& identifier, const Json&,
                                             std::function<void()> completionHandler) {
  if (identifier == app_delegate_push_detail::kAcceptIdentifier) Log::info("ACCEPT_IDENTIFIER is clicked");
  completionHandler();
}

// --- Opening the message ----------------------------------------------------------------

namespace app_delegate_push_detail {

// The message centre's answer from the opener: one of its two callbacks.
class MessageCentreOpening : public MessageAdapterDelegate {
 public:
  MessageCentreOpening(QMMessageCenterViewController::OpenedScreen finished, std::function<void()> failed)
      : finished_(std::move(finished)), failed_(std::move(failed)) {}
  void MessageAdapterDidFinished(const std::shared_ptr<UIViewController>& screen) override {
    answered = true;
    if (finished_) finished_(screen);
  }
  void MessageAdapterDidFailed() override {
    answered = true;
    if (failed_) failed_();
  }
  bool answered = false;
  std::shared_ptr<MessageAdapter> adapter;

 private:
  QMMessageCenterViewController::OpenedScreen finished_;
  std::function<void()> failed_;
};

}  // namespace app_delegate_push_detail

void AppDelegate::installMessageCentreOpener() {
  QMMessageCenterViewController::setMessageOpener(
      [](const std::string& body, const QMMessageInfor& infor, QMMessageCenterViewController::OpenedScreen finished,
         std::function<void()> failed) -> std::shared_ptr<void> {
        Message message;
        message.messageID = std::to_string(infor.infoID);
        message.messageTypeId = infor.typeID;
        message.messageTitle = infor.msgTitle;
        auto opening = std::make_shared<app_delegate_push_detail::MessageCentreOpening>(std::move(finished),
                                                                                        std::move(failed));
        std::weak_ptr<MessageAdapter> running;
        {
          auto adapter = MessageAdapter::adapter();
          adapter->setDelegate(std::weak_ptr<MessageAdapterDelegate>(opening));
          adapter->openMessage(body, message);
          running = adapter;
        }
        if (opening->answered) return nullptr;
        // A build still under way holds its adapter; none means the opener had nothing
        // to make (a type it does not open, a body it cannot read).
        if (running.expired()) return nullptr;
        return opening;
      });
}


void AppDelegate::showMessageDetail(const Message& shown) {
  const Message message = shown;
  if (message.messageTypeId == 0) return;
  const std::weak_ptr<MessageAdapterDelegate> delegate = shared_from_this();
  if (message.messageTypeId == 31 || message.messageTypeId == 32) {
    auto adapter = MessageAdapter::adapter();
    adapter->setDelegate(delegate);
    adapter->openMessage(std::nullopt, message);
    return;
  }
  displayMessage(kFetchingText);
  const std::string uuid = AppState::shared().userInfor()->uuid;
  std::weak_ptr<AppDelegate> weak = shared_from_this();
  auto work = backgroundWork();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uuid, message]() -> std::optional<Json> { return PushAPI::getMessageDetail(uuid, message.messageID); },
      [weak, message, work](std::optional<Json> reply) {
        auto self = weak.lock();
        if (!self) return;
        const Json* msg = reply ? DictionaryValues::member(*reply, "msg") : nullptr;
        const Json* result = reply ? DictionaryValues::member(*reply, "result") : nullptr;
        if (!result || JsonValues::integer(*result) != 1 || !msg || !msg->is_object()) return self->showFetchFailure();
        if (self->hintView_) self->hintView_->dismiss();
        const Json* body = DictionaryValues::member(*msg, "body");
        std::optional<std::string> bodyText;
        if (body) bodyText = body->is_string() ? body->get<std::string>() : jsonCompact(*body);
        auto adapter = MessageAdapter::adapter();
        adapter->setDelegate(std::weak_ptr<MessageAdapterDelegate>(self));
        adapter->openMessage(bodyText, message);
      });
}

void AppDelegate::showFetchFailure() {
  displayMessage(kFetchFailedText);
  dismissMessageViewAfterDelay(kFetchFailedSeconds);
}

void AppDelegate::MessageAdapterDidFinished(const std::shared_ptr<UIViewController>& screen) {
  if (auto* root = app_delegate_push_detail::rootOf(root_)) root->customPushStyleShowViewController(screen, true);
}

void AppDelegate::MessageAdapterDidFailed() { showFetchFailure(); }
