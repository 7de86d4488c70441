#pragma once

#include <atomic>
#include <string>

#include "app/account/data/PushManager.h"
#include "platform/core/Json.h"

class UIApplication;

// The client's side of the push services that needs no window: the registration
// with the push kit and for remote notifications, the device token's binding with
// the message server (each on a thread of its own, counted as the root's pending
// work), the busy counter that holds push alerts back, and the message centre's
// opener of a message's screen.
class AppPush {
 public:
  // A payload whose "f" and "t" are both texts with something in them.
  static bool isChatPush(const Json& payload);
  // Push registration with the push kit (on the main thread).
  static void registerXGPush(const Json& launchOptions);
  static void registerRemoteNotification(UIApplication& application);
  // When the network returns: the stored device token is bound again.
  static void checkRemoteNotificationBind();
  // A binding of the device token under the given facility, for the current area and user.
  static QMUser bindingFor(const std::string& token, const std::string& facility);
  // A binding on a thread of its own.
  static void startBinding(QMUser user);
  // The body of a binding thread.
  static void bindThread(QMUser user);
  // Tests: how many binding threads are running.
  static int runningBindings() { return runningBindings_.load(); }
  // While above 0 (the chat screen records a voice message), push alerts are dropped.
  static void retainBusyEvent();
  static void releaseBusyEvent();
  static int busyEventCount();
  // Hands the message centre the push opener that makes a message's screen.
  static void installMessageCentreOpener();

 private:
  static std::atomic<int> runningBindings_;
};
