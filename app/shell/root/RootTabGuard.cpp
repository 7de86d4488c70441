/*
 * Decides whether a tapped tab may be selected, and tidies up once it is. Tabs whose root screen
 * is on a fixed list pass through a login check; when it fails, the tab is kept in
 * navToBeSelected_, a weak pointer, and the tap is refused. A re-login started here ends in
 * reloginDidEnd, which on success selects the kept tab through the host, past the check.
 * reloginRunning_ covers the time between the two, so a second tap does not start a second login.
 * Work that belongs to one tab, such as the badge, waits for didSelectViewController.
 */
#include "app/shell/root/RootTabGuard.h"

#include <cstdlib>

#include "app/account/data/UserReLogin.h"
#include "app/me/data/NextActionResume.h"
#include "app/shell/root/RootHintBox.h"
#include "app/shell/root/RootTabbarHost.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/DeviceProfile.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIUserNotificationSettings.h"

namespace root_tab_guard_detail {

constexpr const char* kOpenAttentionEvent = "openAttention";

// Returns a borrowed pointer: a plain controller is its own root, a navigation controller gives
// its bottom screen, and an empty one gives null, so callers test the result.
UIViewController* rootOf(UIViewController& tab) {
  auto* nav = dynamic_cast<UINavigationController*>(&tab);
  if (!nav) return &tab;
  return nav->viewControllers().empty() ? nullptr : nav->viewControllers().front().get();
}

}  // namespace root_tab_guard_detail

// The tab is recognised by its root screen's name, but what comes back is the application's own
// stack for that name. Null lets the tab through without a login check.
std::shared_ptr<UINavigationViewController> RootTabGuard::guardedStackFor(UIViewController& tab) {
  const auto app = RootTabbarHost::current();
  UIViewController* root = root_tab_guard_detail::rootOf(tab);
  if (!app || !root) return nullptr;
  const std::string name = ScreenMakers::nameOf(*root);
  if (name == ScreenMakers::kMyGroup) return app->navGroup();
  if (name == ScreenMakers::kMyContacts) return app->navContacts();
  if (name == ScreenMakers::kSimpleSession) return app->navMessage();
  if (name == ScreenMakers::kFocusMainPage) return app->navFriendsCircle();
  if (name == ScreenMakers::kMyNotes) return app->navNote();
  return nullptr;
}

bool RootTabGuard::shouldSelectViewController(UITabBarController&, UIViewController& tab) {
  if (const auto guarded = guardedStackFor(tab)) {
    // Kept before the login state is known, so each refused path below leaves the tab waiting; a
    // later guarded tap replaces it, and a tap that is let through clears it.
    navToBeSelected_ = guarded;
    NextActionResume::LoginNeed need = NextActionResume::loginNeed();
    // The guard's own login counts as a running login.
    if (need != NextActionResume::LoginNeed::LoggedIn && reloginRunning_) need = NextActionResume::LoginNeed::LoginRunning;
    switch (need) {
      case NextActionResume::LoginNeed::LoggedIn:
        break;
      case NextActionResume::LoginNeed::LoginRunning:
        if (const auto hints = hints_.lock()) hints->showAndDismissMessage(kLoggingInText);
        return false;
      case NextActionResume::LoginNeed::Relogin:
        // This hint stays up until reloginDidEnd replaces or removes it, unlike the passing one
        // above.
        if (const auto hints = hints_.lock()) hints->showMessage(kLoggingInText);
        startRelogin();
        return false;
      case NextActionResume::LoginNeed::PresentLogin:
        if (host_.presentLogin) host_.presentLogin();
        return false;
    }
  }
  UIViewController* root = root_tab_guard_detail::rootOf(tab);
  if (auto* page = dynamic_cast<WebAppPage*>(root)) page->reloadWebAppCurrentPage();
  if (root && ScreenMakers::nameOf(*root) == ScreenMakers::kFocusMainPage) {
    MobClick::event(root_tab_guard_detail::kOpenAttentionEvent);
  }
  navToBeSelected_.reset();
  return true;
}

void RootTabGuard::startRelogin() {
  // Set before the start, so that a callback running at once would still leave the flag false at
  // the end.
  reloginRunning_ = true;
  // "AutoLoginThreadOver" follows the end, for the screens that wait for the login.
  UserReLogin::start([weak = weak_from_this(), work = RootTabbarHost::backgroundWork()](bool succeeded) {
    if (const auto guard = weak.lock()) guard->reloginDidEnd(succeeded);
  });
}

void RootTabGuard::reloginDidEnd(bool succeeded) {
  reloginRunning_ = false;
  const auto hints = hints_.lock();
  if (succeeded) {
    if (hints) hints->dismissMessageWithNoAnimate();
    doTheNextSelectEvent();
    if (hints) hints->dismissMessageView();
  } else if (hints) {
    hints->showAndDismissMessage(kLoginFailedText);
  }
}

void RootTabGuard::doTheNextSelectEvent() {
  if (host_.step) host_.step("doTheNextSelectEvent");
  const auto waiting = navToBeSelected_.lock();
  if (!waiting) return;
  // The guard must not run again for the tab it let wait.
  if (host_.selectUnguarded) host_.selectUnguarded(*waiting);
  navToBeSelected_.reset();
}

void RootTabGuard::didSelectViewController(UITabBarController&, UIViewController& tab) {
  const auto app = RootTabbarHost::current();
  if (app && &tab == app->navGroup().get() && host_.groupsTabSelected) host_.groupsTabSelected();
  UIViewController* root = root_tab_guard_detail::rootOf(tab);
  if (root && ScreenMakers::nameOf(*root) == ScreenMakers::kSimpleSession) {
    if (auto* nav = dynamic_cast<UINavigationController*>(&tab)) nav->popToRootViewControllerAnimated(true);
    if (isAllowedNotification()) {
      UIApplication& application = UIApplication::sharedApplication();
      // The step up makes the later 0 a change even when the badge was already 0: 0 goes to 1 and
      // then 0, 3 to 4 and then 0.
      application.setApplicationIconBadgeNumber(application.applicationIconBadgeNumber() + 1);
      application.cancelAllLocalNotifications();
      application.setApplicationIconBadgeNumber(0);
    }
  }
  if (app && &tab == app->navHomepage().get()) {
    auto* nav = dynamic_cast<UINavigationController*>(&tab);
    const auto userCenter = host_.userCenter ? host_.userCenter() : nullptr;
    if (nav && userCenter && nav->topViewController() == userCenter.get()) {
      nav->popViewControllerAnimated(false);
    }
  }
}

bool RootTabGuard::isSystemVersioniOS8orLater() {
  // atof stops at the second dot, so "7.1.2" reads as 7.1 and fails, while "10.3.1" reads as 10.3
  // and passes; an empty text gives 0.
  return std::atof(DeviceProfile::current().systemVersion.c_str()) >= 8;
}

bool RootTabGuard::isAllowedNotification() {
  UIApplication& application = UIApplication::sharedApplication();
  if (isSystemVersioniOS8orLater()) {
    const auto settings = application.currentUserNotificationSettings();
    return settings && settings->types() != UIUserNotificationTypeNone;
  }
  return application.enabledRemoteNotificationTypes() != UIRemoteNotificationTypeNone;
}
