/*
 * Lets tests drive the account screens while replies from the loopback service come in from other
 * threads. Waiting therefore takes turns: the main run loop delivers finished work, and
 * ui->advance moves the animations on. Account broadcasts are appended to posted as they arrive,
 * so tests can compare their order as well as their presence. The helpers present a screen, sign a
 * user in and wait for requests or alerts.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/AccountHooks.h"
#include "app/account/data/AccountNotifications.h"
#include "app/account/screens/AccountScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/foundation/sqliteObject.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/account/data/AccountServiceFixture.h"
#include "tests/support/FakeService.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"
#include "tests/support/UIPanelDriver.h"

// The account service fixture with a window and a plain root screen, and a record
// of the account broadcasts ("name" or "name=value").
class AccountScreenFixture : public AccountServiceFixture {
 protected:
  void SetUp() override {
    AccountServiceFixture::SetUp();
    // A failed ASSERT in the base returns from the base's SetUp alone, so without this check the
    // screens would be set up on a missing app home.
    if (HasFatalFailure()) return;
    AccountScreens::install();
    RecordingScreenStub::clearRecords();
    for (const char* name : {AccountNotifications::kUserLoginDismiss, AccountNotifications::kUserDidChanged,
                             AccountNotifications::kUserLoginCancel, AccountNotifications::kAutoLoginThreadOver,
                             AccountNotifications::kToPresentUserLoginComponent,
                             AccountNotifications::kUserInviteCode}) {
      // The observer holds this, so its token is kept and must be removed before the fixture goes
      // away.
      tokens.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
          name, nullptr, [this, name](const NSNotification& note) {
            std::string entry = name;
            if (note.userInfo.is_object() && note.userInfo.contains(AccountNotifications::kValueKey)) {
              // The value is written as JSON: true gives "UserLoginDismissNotification=true", and
              // a text value would appear with its quotes.
              entry += "=" + note.userInfo[AccountNotifications::kValueKey].dump();
            }
            posted.push_back(entry);
          }));
    }
    closeAlerts();
    root = std::make_shared<UIViewController>();
    ui->window().setRootViewController(root);
    ui->advance(0.1);
  }

  // The order matters. Observers go first, so that broadcasts caused by the clean-up are not
  // recorded. The presented stack is then dismissed while ui can still run, root and ui are
  // released, and the base resets the shared state last.
  void TearDown() override {
    for (auto token : tokens) NSNotificationCenter::defaultCenter().removeObserver(token);
    tokens.clear();
    closeAlerts();
    // root may be null, since TearDown also runs after a SetUp that stopped early.
    if (root && root->presentedViewController()) root->dismissViewControllerAnimated(false);
    ui->advance(0.1);
    // The hooks are static and outlive the fixture, so a callback set by one test would still be
    // there for the next.
    AccountHooks::setResetImAccount({});
    AccountHooks::setClearContactsCache({});
    root.reset();
    ui.reset();
    AccountServiceFixture::TearDown();
  }

  // Takes away whatever the root presents.
  void closePresented() {
    if (root->presentedViewController()) root->dismissViewControllerAnimated(false);
    ui->advance(0.6);
  }
  // The screen in a stack of its own, presented from the root.
  std::shared_ptr<UINavigationController> present(const std::shared_ptr<UIViewController>& screen) {
    auto stack = UINavigationViewController::withRootViewController(screen);
    root->presentViewController(stack, false);
    ui->advance(0.6);
    return stack;
  }

  // Makes someone the current user.
  static void signIn(const std::function<void(User_Infor&)>& change) {
    auto user = std::make_shared<User_Infor>();
    user->bLogin = true;
    user->userTypeCode = 1;
    user->name = "li";
    user->uuid = "u-1";
    // Runs after the defaults, so it can replace any of them, and before AppState receives the
    // record.
    if (change) change(*user);
    AppState::shared().setUserInfor(std::move(user));
  }

  // Waits for work on other threads, letting the screens' animations run meanwhile.
  bool await(const std::function<bool()>& done, double seconds = 15) {
    // Uses the steady clock, so a change of the system time neither shortens nor stretches the
    // wait. A round takes up to 0.05 s in the run loop and then gives the animations 0.05 s.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      RunLoop::main().runUntil(done, 0.05);
      ui->advance(0.05);
    }
    // Asks once more, so a result that came in during the last round still counts.
    return done();
  }
  // Answers every alert left on screen.
  static void closeAlerts() {
    // Presses button 0. The limit of five ends the loop when an answer keeps raising a new alert.
    for (int i = 0; i < 5 && UIAlertView::visibleAlert(); ++i) UIPanelDriver::answerPanel(0);
  }
  // Waits for `count` requests to the path, then a second for the reply to reach
  // the screen.
  bool awaitRequests(const std::string& path, size_t count = 1) {
    const bool reached = await([&] { return service.requestCount(path) >= count; });
    // The condition is never met, so this simply runs the loop for the full second; its result is
    // of no use, and reached was fixed before it.
    await([] { return false; }, 1.0);
    return reached;
  }
  // An empty text can mean no alert or an alert without a message, so a test that needs an alert
  // waits with awaitAlert first.
  static std::string alertText() {
    UIAlertView* alert = UIAlertView::visibleAlert();
    return alert ? alert->message() : std::string();
  }
  bool awaitAlert() {
    const bool shown = await([] { return UIAlertView::visibleAlert() != nullptr; });
    ui->advance(0.5);
    return shown;
  }
  // An optional lets TearDown end the driver at a chosen point, after root and before the base's
  // TearDown, instead of with the other members.
  std::optional<UIDriver> ui{std::in_place};
  std::shared_ptr<UIViewController> root;
  std::vector<std::string> posted;
  std::vector<NSNotificationCenter::ObserverToken> tokens;
};
