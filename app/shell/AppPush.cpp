// The push services' start: the push kit's registration and the remote
// notifications, the device token's binding with the message server, the busy
// counter, and the message centre's opener.

#include "app/shell/AppPush.h"

#include "app/account/data/AccountStore.h"
#include "app/foundation/BusyEvents.h"
#include "app/foundation/state/AppState.h"
#include "app/me/screens/QMMessageCenterViewController.h"
#include "app/shell/KitKeys.h"
#include "app/shell/push/MessageAdapter.h"
#include "app/shell/root/RootTabbarHost.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/Strings.h"
#include "platform/kits/push/XGPush.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIUserNotificationSettings.h"

namespace app_push_detail {

constexpr const char* kInviteCategory = "INVITE_CATEGORY";
// AppDelegatePush.cpp compares the identifier of a tapped action with its own constant of the same
// text, so the two must change together.
constexpr const char* kAcceptAction = "ACCEPT_IDENTIFIER";

}  // namespace app_push_detail

// Raised on the thread that calls startBinding and lowered on a worker, hence atomic.
std::atomic<int> AppPush::runningBindings_{0};

QMUser AppPush::bindingFor(const std::string& token, const std::string& facility) {
  AppState& state = AppState::shared();
  QMUser user;
  user.token = token;
  user.facility = facility;
  user.area = state.areaInfor()->areaIdStr;
  // The name in memory, which after an automatic login can be the mail address or phone number
  // that AppDelegate::loginThreadDidFinished put there, not the name in the stored row.
  user.user = state.userInfor()->name;
  return user;
}

// Both members must be strings with some text: {"f": "a", "t": "b"} passes, while {"f": "a", "t":
// ""} and {"f": "a", "t": 7} do not. The object test comes first, so members are not looked up in
// a payload of another kind.
bool AppPush::isChatPush(const Json& payload) {
  auto filled = [&](const char* key) {
    const Json* value = DictionaryValues::member(payload, key);
    return value && value->is_string() && !value->get<std::string>().empty();
  };
  return payload.is_object() && filled("f") && filled("t");
}

void AppPush::checkRemoteNotificationBind() {
  const std::string token = NSUserDefaults::standardUserDefaults().stringForKey(AccountStore::kDeviceTokenKey).value_or("");
  // With no stored token there is nothing to bind yet. The system is asked to register instead,
  // and the binding starts later, when
  // AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken receives the token.
  if (token.empty()) {
    UIApplication::sharedApplication().registerForRemoteNotificationTypes(
        UIRemoteNotificationTypeBadge | UIRemoteNotificationTypeSound | UIRemoteNotificationTypeAlert);
    return;
  }
  startBinding(bindingFor(token, AppState::shared().userInfor()->ppFidStr));
}

void AppPush::startBinding(QMUser user) {
  // Counted before the work is queued, so a binding still waiting for its thread is already
  // included; the worker takes it off after bindThread returns.
  ++runningBindings_;
  auto work = RootTabbarHost::backgroundWork();
  // The lambda is mutable because it moves its own copy of the user on to bindThread. Nothing is
  // sent back to the main thread, and the captured `work` token lasts as long as the lambda.
  MainQueueReply::runUnanswered(DispatchQueue::global(), [user = std::move(user), work]() mutable {
    bindThread(std::move(user));
    --runningBindings_;
  });
}

void AppPush::bindThread(QMUser user) { PushManager::sharedPushManager().bind(user); }

void AppPush::retainBusyEvent() { BusyEvents::retain(); }

void AppPush::releaseBusyEvent() { BusyEvents::release(); }

int AppPush::busyEventCount() { return BusyEvents::count(); }

namespace app_push_detail {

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
  // Tells the opener below whether the answer already came while openMessage was still running.
  bool answered = false;
  std::shared_ptr<MessageAdapter> adapter;

 private:
  QMMessageCenterViewController::OpenedScreen finished_;
  std::function<void()> failed_;
};

}  // namespace app_push_detail

void AppPush::installMessageCentreOpener() {
  QMMessageCenterViewController::setMessageOpener(
      [](const std::string& body, const QMMessageInfor& infor, QMMessageCenterViewController::OpenedScreen finished,
         std::function<void()> failed) -> std::shared_ptr<void> {
        // Only the id, type and title are carried over from the list entry; the content to open is
        // passed separately as `body`.
        Message message;
        message.messageID = std::to_string(infor.infoID);
        message.messageTypeId = infor.typeID;
        message.messageTitle = infor.msgTitle;
        auto opening =
            std::make_shared<app_push_detail::MessageCentreOpening>(std::move(finished), std::move(failed));
        // Weak on purpose: the only strong reference taken here ends with the inner block, so
        // afterwards this pointer shows whether something else, such as a build in progress, still
        // holds the adapter.
        std::weak_ptr<MessageAdapter> running;
        {
          auto adapter = MessageAdapter::adapter();
          // The adapter is given its delegate weakly, so it does not keep `opening` alive. That is
          // left to the pointer returned at the end: the caller must hold it until one of the
          // callbacks has run, or the answer finds no receiver.
          adapter->setDelegate(std::weak_ptr<MessageAdapterDelegate>(opening));
          adapter->openMessage(body, message);
          running = adapter;
        }
        // Tested before the adapter, because after an immediate answer there is nothing left for
        // the caller to hold, whether or not the adapter is still alive.
        if (opening->answered) return nullptr;
        // A build still under way holds its adapter; none means the opener had nothing
        // to make (a type it does not open, a body it cannot read).
        if (running.expired()) return nullptr;
        return opening;
      });
}

void AppPush::registerRemoteNotification(UIApplication& application) {
  application.setApplicationIconBadgeNumber(0);
  // Compared as numbers, since as text "10" would sort before "8". From iOS 8 on, the permitted
  // alert types and the request for a token are two separate calls; before that, one call does
  // both.
  if (Strings::doubleValue(DeviceProfile::current().systemVersion) >= 8) {
    application.registerUserNotificationSettings(UIUserNotificationSettings::settingsForTypes(
        UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert));
    application.registerForRemoteNotifications();
  } else {
    application.registerForRemoteNotificationTypes(UIRemoteNotificationTypeBadge | UIRemoteNotificationTypeSound |
                                                   UIRemoteNotificationTypeAlert);
  }
}

void AppPush::registerXGPush(const Json& launchOptions) {
  namespace detail = app_push_detail;
  XGPush::startApp(static_cast<uint32_t>(Strings::integerValue(KitKeys::text(KitKeys::kPushAccessId))),
                   KitKeys::text(KitKeys::kPushAccessKey));
  XGPush::initForReregister([] {
    // When the kit reports the unregistered state, the callback ends here and the system is asked
    // neither for permission nor for a token.
    if (XGPush::isUnRegisterStatus()) return;
    UIApplication& application = UIApplication::sharedApplication();
    if (Strings::doubleValue(DeviceProfile::current().systemVersion) < 8) {
      application.registerForRemoteNotificationTypes(UIRemoteNotificationTypeBadge | UIRemoteNotificationTypeSound |
                                                     UIRemoteNotificationTypeAlert);
      return;
    }
    auto accept = std::make_shared<UIMutableUserNotificationAction>();
    accept->setIdentifier(detail::kAcceptAction);
    accept->setTitle("Accept");
    // Foreground mode brings the application to the front when the action is tapped.
    accept->setActivationMode(UIUserNotificationActivationModeForeground);
    accept->setDestructive(false);
    accept->setAuthenticationRequired(false);
    auto invite = std::make_shared<UIMutableUserNotificationCategory>();
    invite->setIdentifier(detail::kInviteCategory);
    invite->setActions({accept}, UIUserNotificationActionContextDefault);
    // The category is given the same single action for both layouts, so the button is offered
    // where space is short as well.
    invite->setActions({accept}, UIUserNotificationActionContextMinimal);
    application.registerUserNotificationSettings(UIUserNotificationSettings::settingsForTypes(
        UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert, {invite}));
    // The settings above cover only what may be shown to the user. This call requests the device
    // token, which arrives at the application's delegate and is bound from there.
    application.registerForRemoteNotifications();
  });
  // Runs without waiting for the callback above, so the number on the icon is cleared even if the
  // registration does not go ahead.
  UIApplication::sharedApplication().setApplicationIconBadgeNumber(0);
  // The launch report is pending until the kit is done with both answers.
  auto work = RootTabbarHost::backgroundWork();
  XGPush::handleLaunching(
      launchOptions, [work] { Log::info("[XGPush]handleLaunching's successBlock"); },
      [work] { Log::info("[XGPush]handleLaunching's errorBlock"); });
}
