#pragma once

#include <atomic>
#include <memory>

class UINavigationViewController;
class UIWindow;

// What the root tab bar asks of the application that shows it: the tab
// controllers the shell made, the main window, the signed-in refreshes. The
// application's delegate implements it, and the root finds it as the
// application's delegate, so the root needs nothing of the start-up above it.
// The count of pending background work is kept here, where both count it.
class RootTabbarHost {
 public:
  // The key of a notification's value in its user information.
  static constexpr const char* kNotificationValueKey = "object";

  virtual ~RootTabbarHost() = default;

  // The application's delegate as the root's host; null when there is none.
  static std::shared_ptr<RootTabbarHost> current();
  // The window the root's hint box and dialogs go on: the key window, else the first.
  static UIWindow* keyOrFirstWindow();

  // Requests started on other threads whose answers have not been handled yet.
  // The headless client waits for them before it ends.
  static bool hasPendingBackgroundWork() { return pendingBackgroundWork_.load() > 0; }
  // Counts one piece of such work for as long as the token lives.
  static std::shared_ptr<void> backgroundWork();

  virtual std::shared_ptr<UIWindow> mainWindow() const = 0;
  virtual std::shared_ptr<UINavigationViewController> navHomepage() const = 0;
  virtual std::shared_ptr<UINavigationViewController> navMessage() const = 0;
  virtual std::shared_ptr<UINavigationViewController> navNote() const = 0;
  virtual std::shared_ptr<UINavigationViewController> navGroup() const = 0;
  virtual std::shared_ptr<UINavigationViewController> navContacts() const = 0;
  virtual std::shared_ptr<UINavigationViewController> navFriendsCircle() const = 0;
  // Matches the table style to the current order of the tabs.
  virtual void setCurrentTableStyleType() = 0;
  // The user's counts: refreshed on a timer while one is logged in.
  virtual void startTimerForUserData() = 0;
  virtual void removetimerForuserData() = 0;
  // The flower configuration: the stored one at once, the server's when newer.
  virtual void refreshFlowerConfig() = 0;

 private:
  static std::atomic<int> pendingBackgroundWork_;
};
