#pragma once

#include <functional>
#include <memory>

#include "platform/ui/UITabBarController.h"

class RootHintBox;
class UINavigationViewController;

// The root tab bar's guard, its tab delegate: the tabs that need a logged-in user
// (groups, contacts, messages, the friends' circle, notes) wait while a login runs,
// re-try a lost login first, or ask for the login screen; the tab that was asked
// for is remembered and selected once the login succeeds. A tab chosen also
// reloads a web-app root, opens a waiting class group, clears the messages
// badge, and closes the user centre on the home tab. The root lends its login,
// its unguarded selection, its user centre and its class groups through a
// `Host`. Main thread.
class RootTabGuard : public UITabBarControllerDelegate, public std::enable_shared_from_this<RootTabGuard> {
 public:
  static constexpr const char* kLoggingInText = "正在登录，请稍候...";
  static constexpr const char* kLoginFailedText = "登录失败！";

  struct Host {
    std::function<void()> presentLogin;
    std::function<void(UIViewController& tab)> selectUnguarded;      // selects without asking the guard
    std::function<std::shared_ptr<UIViewController>()> userCenter;  // the user centre, once made
    std::function<void()> groupsTabSelected;
    std::function<void(const char* name)> step;                      // the root's step observer
  };

  RootTabGuard(std::weak_ptr<RootHintBox> hints, Host host) : hints_(std::move(hints)), host_(std::move(host)) {}

  bool shouldSelectViewController(UITabBarController& tabs, UIViewController& tab) override;
  void didSelectViewController(UITabBarController& tabs, UIViewController& tab) override;
  // Selects the tab that waited for the login, without the guard running again.
  void doTheNextSelectEvent();
  // The tab that waited is forgotten (its login was cancelled).
  void forgetWaitingTab() { navToBeSelected_.reset(); }
  UIViewController* navToBeSelected() const { return navToBeSelected_.lock().get(); }
  bool isReloginRunning() const { return reloginRunning_; }
  static bool isAllowedNotification();
  static bool isSystemVersioniOS8orLater();

 private:
  // The stack of the application delegate that a guarded tab stands for, or none.
  static std::shared_ptr<UINavigationViewController> guardedStackFor(UIViewController& tab);
  void startRelogin();
  void reloginDidEnd(bool succeeded);

  std::weak_ptr<RootHintBox> hints_;
  Host host_;
  std::weak_ptr<UIViewController> navToBeSelected_;
  bool reloginRunning_ = false;
};
