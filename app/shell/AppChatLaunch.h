#pragma once

#include <memory>

#include "platform/core/Json.h"

class AppDelegate;
class ChatKitLaunchDelegate;
class UIApplication;

// The chat kit's launch step: the kit is registered with the client's app key and
// the push certificate of the build flavour, its push display style is set, the
// kit's callbacks are registered once (ChatKitLaunchDelegate, with the messages
// tab's item), the kit hears of the launch and of every later life-cycle event of
// the application, and the reminder count starts (the counter is 0 until it
// answers). Held by the application's delegate, which observes the life cycle for
// it; main thread.
class AppChatLaunch {
 public:
  explicit AppChatLaunch(AppDelegate& owner);
  ~AppChatLaunch();

  void easemobApplication(UIApplication& application, const Json& launchOptions);
  // The application's life-cycle notices go on to the chat kit.
  void setupNotifiers();
  // The kit's callbacks from launch on, registered once; the messages tab's badge.
  void registerEaseMobNotification();
  void setBadgeValueCount();
  const std::shared_ptr<ChatKitLaunchDelegate>& chatKitDelegate() const { return chatKit_; }

 private:
  AppDelegate& owner_;
  std::shared_ptr<ChatKitLaunchDelegate> chatKit_;
};
