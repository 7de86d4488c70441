// The chat kit's launch step: the kit is registered with the client's app key and
// the push certificate of the build flavour, its push display style is set, the
// delegate's kit callbacks are registered once, the kit hears of the launch and of
// every later life-cycle event of the application, and the reminder count starts
// (the counter is 0 until it answers).

#include "app/shell/AppChatLaunch.h"

#include "app/foundation/state/AppState.h"
#include "app/messages/screens/ChatKitLaunchDelegate.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppPush.h"
#include "app/shell/KitKeys.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UIViewController.h"

namespace app_chat_launch_detail {

constexpr const char* kChatSettings = "chat";

// Where the chat service is: the vendor-kit settings' "chat" dictionary.
EaseMobOptions chatOptions() {
  EaseMobOptions options;
  options.domain = VendorKitSettings::text(kChatSettings, "domain");
  options.serverHost = VendorKitSettings::text(kChatSettings, "serverHost");
  options.serverPort = static_cast<int>(VendorKitSettings::number(kChatSettings, "serverPort", options.serverPort));
  options.conferenceDomain = VendorKitSettings::text(kChatSettings, "conferenceDomain");
  options.uploadDomain = VendorKitSettings::text(kChatSettings, "uploadDomain");
  options.trustAnchorFile = VendorKitSettings::text(kChatSettings, "trustAnchorFile");
  return options;
}

using KitCall = void (EaseMob::*)(UIApplication*);

// The application's notices the kit hears, each with the kit's operation.
const std::vector<std::pair<const char*, KitCall>>& lifeCycleCalls() {
  static const std::vector<std::pair<const char*, KitCall>> calls = {
      {UIApplication::kDidEnterBackgroundNotification, &EaseMob::applicationDidEnterBackground},
      {UIApplication::kWillEnterForegroundNotification, &EaseMob::applicationWillEnterForeground},
      {UIApplication::kDidFinishLaunchingNotification, &EaseMob::applicationDidFinishLaunching},
      {UIApplication::kDidBecomeActiveNotification, &EaseMob::applicationDidBecomeActive},
      {UIApplication::kWillResignActiveNotification, &EaseMob::applicationWillResignActive},
      {UIViewController::kDidReceiveMemoryWarningNotification, &EaseMob::applicationDidReceiveMemoryWarning},
      {UIApplication::kWillTerminateNotification, &EaseMob::applicationWillTerminate},
      {"UIApplicationProtectedDataWillBecomeUnavailable", &EaseMob::applicationProtectedDataWillBecomeUnavailable},
      {"UIApplicationProtectedDataDidBecomeAvailable", &EaseMob::applicationProtectedDataDidBecomeAvailable},
  };
  return calls;
}

}  // namespace app_chat_launch_detail

AppChatLaunch::AppChatLaunch(AppDelegate& owner) : owner_(owner) {}

AppChatLaunch::~AppChatLaunch() = default;

void AppChatLaunch::easemobApplication(UIApplication& application, const Json& launchOptions) {
  namespace detail = app_chat_launch_detail;
  AppPush::registerRemoteNotification(application);
  EaseMob& kit = EaseMob::sharedInstance();
  kit.setOptions(detail::chatOptions());
  kit.registerSDKWithAppKey(KitKeys::text(KitKeys::kChatAppKey), KitKeys::text(KitKeys::kChatPushCertName),
                            Json{{"EASEMOB_CONFIG_ENABLECONSOLELOGGER", false}});
  EMPushNotificationOptions push = kit.chatManager().pushNotificationOptions();
  push.displayStyle = 0;
  kit.chatManager().asyncUpdatePushOptions(push);
  registerEaseMobNotification();
  kit.application(&application, launchOptions);
  setupNotifiers();
  chatKit_->getDataWithPage();
  AppState::shared().setNoticeUnReadCount(0);
}

void AppChatLaunch::registerEaseMobNotification() {
  if (!chatKit_) {
    const std::weak_ptr<AppDelegate> weak = owner_.shared_from_this();
    chatKit_ = std::make_shared<ChatKitLaunchDelegate>([weak]() -> std::shared_ptr<UITabBarItem> {
      const auto self = weak.lock();
      return self ? self->barItem() : nullptr;
    });
  }
  chatKit_->registerEaseMobNotification();
}

void AppChatLaunch::setBadgeValueCount() {
  if (chatKit_) chatKit_->setBadgeValueCount();
}

void AppChatLaunch::setupNotifiers() {
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  const auto self = owner_.shared_from_this();
  for (const auto& [name, call] : app_chat_launch_detail::lifeCycleCalls()) {
    center.removeObserver(&owner_, name);
    center.addObserver(self, name, nullptr, [call = call](AppDelegate&, const NSNotification&) {
      (EaseMob::sharedInstance().*call)(&UIApplication::sharedApplication());
    });
  }
}
