// The pushes that reach the application: an alert, then the message opened by its type.

#include "app/shell/AppPushMessages.h"

#include <algorithm>

#include "app/foundation/BusyEvents.h"
#include "app/foundation/state/AppState.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppPush.h"
#include "app/shell/push/PushAPI.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/kits/push/XGPush.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"

AppPushMessages::AppPushMessages(AppDelegate& owner) : owner_(owner) {}

AppPushMessages::~AppPushMessages() = default;

// The aliasing shared_ptr points at this part but shares the ownership count of the application's
// delegate, so the weak pointer expires together with that delegate. shared_from_this needs the
// delegate to be held by a shared_ptr already, which rules out a call from this part's
// constructor.
std::weak_ptr<MessageAdapterDelegate> AppPushMessages::asDelegate() {
  return std::shared_ptr<MessageAdapterDelegate>(owner_.shared_from_this(), this);
}

void AppPushMessages::pushAlertDismissed(const UIAlertView& alert, long buttonIndex) {
  // Taken out whichever button was pressed, so a cancelled alert leaves no entry behind.
  const std::optional<Message> message = takePushAlertMessage(alert);
  if (buttonIndex == 1) showMessageDetail(message.value_or(currentMessage_));
}

// A payload without "typeid" gets type 0, which showMessageDetail takes as nothing to open.
void AppPushMessages::fillCurrentMessage(const Json& payload) {
  const Json* type = DictionaryValues::member(payload, "typeid");
  currentMessage_.messageTypeId = type ? JsonValues::integer(*type) : 0;
  currentMessage_.messageID = DictionaryValues::text(payload, "messageID");
  currentMessage_.messageTitle = DictionaryValues::text(payload, "cataname");
}

void AppPushMessages::didReceiveRemoteNotification(UIApplication& application, const Json& userInfo) {
  if (AppPush::isChatPush(userInfo)) return;
  if (application.applicationState() == UIApplicationStateInactive) application.cancelAllLocalNotifications();
  // The push kit hears of the push before the busy check, so it also learns of pushes that show no
  // alert. The busy return comes before fillCurrentMessage, so such a push leaves the current
  // message as it was.
  XGPush::handleReceiveNotification(userInfo);
  if (BusyEvents::count() > 0) return;
  fillCurrentMessage(userInfo);
  const Json* aps = DictionaryValues::member(userInfo, "aps");
  const std::string alert = aps ? DictionaryValues::text(*aps, "alert") : std::string();
  if (alert.empty()) return;
  const std::weak_ptr<UIAlertViewDelegate> answers = owner_.shared_from_this();
  shownAlert_ = UIAlertView::create(currentMessage_.messageTitle, alert, answers, std::string("取消"), {"查看"});
  shownAlert_->setTag(AppDelegate::kPushAlertTag);
  // The entry holds a copy of the message, because the next push overwrites currentMessage_. With
  // alerts A and B both on show, "查看" on A still opens A's message.
  pushAlerts_.emplace_back(shownAlert_, currentMessage_);
  shownAlert_->show();
}

std::optional<Message> AppPushMessages::takePushAlertMessage(const UIAlertView& alert) {
  // Alerts are matched by address. The list's shared_ptr keeps each listed alert alive, so no
  // other alert can take its address meanwhile.
  const auto shown = std::find_if(pushAlerts_.begin(), pushAlerts_.end(),
                                  [&alert](const auto& entry) { return entry.first.get() == &alert; });
  if (shown == pushAlerts_.end()) return std::nullopt;
  // Copied out first, since erase destroys the entry.
  Message message = shown->second;
  pushAlerts_.erase(shown);
  return message;
}

void AppPushMessages::handleLaunchNotification(const Json& launchOptions) {
  if (!launchOptions.is_object()) return;
  const auto payload = launchOptions.find(UIApplication::kLaunchOptionsRemoteNotificationKey);
  if (payload == launchOptions.end() || !payload->is_object()) return;
  if (AppPush::isChatPush(*payload)) {
    if (const auto root = owner_.rootViewController()) root->setSelectedIndex(AppDelegate::kMessagesTabIndex);
    return;
  }
  XGPush::handleReceiveNotification(*payload);
  // Opened at once: no alert, whatever the busy counter says.
  fillCurrentMessage(*payload);
  showMessageDetail(currentMessage_);
}

void AppPushMessages::showMessageDetail(const Message& shown) {
  // The argument may be currentMessage_ itself, which a later push refills; the copy stays the
  // same for the whole call and for the reply.
  const Message message = shown;
  if (message.messageTypeId == 0) return;
  const std::weak_ptr<MessageAdapterDelegate> delegate = asDelegate();
  // These two types open without a fetched body, so no request is made and no hint is shown.
  if (message.messageTypeId == 31 || message.messageTypeId == 32) {
    auto adapter = MessageAdapter::adapter();
    adapter->setDelegate(delegate);
    adapter->openMessage(std::nullopt, message);
    return;
  }
  owner_.hints().displayMessage(AppDelegate::kFetchingText);
  const std::string uuid = AppState::shared().userInfor()->uuid;
  // Held weakly across the fetch, so a slow request doesn't keep the application's delegate alive;
  // the reply does nothing once it is gone.
  std::weak_ptr<AppDelegate> weak = owner_.shared_from_this();
  // Captured by the reply although unused there: the work stays counted until the reply has run
  // and is destroyed.
  auto work = RootTabbarHost::backgroundWork();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uuid, message]() -> std::optional<Json> { return PushAPI::getMessageDetail(uuid, message.messageID); },
      [weak, message, work](std::optional<Json> reply) {
        auto owner = weak.lock();
        if (!owner) return;
        AppPushMessages& self = owner->pushMessages();
        const Json* msg = reply ? DictionaryValues::member(*reply, "msg") : nullptr;
        const Json* result = reply ? DictionaryValues::member(*reply, "result") : nullptr;
        // Only "result" 1 together with an object under "msg" counts as success. No reply, a
        // "result" of 0, or a "msg" that is plain text all end in the failure hint, which takes
        // the place of the fetching hint.
        if (!result || JsonValues::integer(*result) != 1 || !msg || !msg->is_object()) return self.showFetchFailure();
        owner->hints().dismiss();
        const Json* body = DictionaryValues::member(*msg, "body");
        std::optional<std::string> bodyText;
        // A text body is passed on unquoted and any other JSON as its compact text; without a
        // "body" the adapter gets nullopt, as for types 31 and 32.
        if (body) bodyText = body->is_string() ? body->get<std::string>() : jsonCompact(*body);
        auto adapter = MessageAdapter::adapter();
        adapter->setDelegate(self.asDelegate());
        adapter->openMessage(bodyText, message);
      });
}

void AppPushMessages::showFetchFailure() {
  owner_.hints().displayMessage(AppDelegate::kFetchFailedText);
  owner_.hints().dismissMessageViewAfterDelay(AppDelegate::kFetchFailedSeconds);
}

void AppPushMessages::MessageAdapterDidFinished(const std::shared_ptr<UIViewController>& screen) {
  // The cast also yields null for a missing root, and the screen is then dropped.
  if (auto* root = dynamic_cast<RootTabbarViewController*>(owner_.rootViewController().get()))
    root->customPushStyleShowViewController(screen, true);
}

void AppPushMessages::MessageAdapterDidFailed() { showFetchFailure(); }
