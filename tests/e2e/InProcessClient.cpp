/*
 * Starts, logs in and ends the client inside the test's process. launch turns the main run loop
 * until the start has settled, logIn makes the account current, and quit waits for background work
 * before the shared state is taken down. The delegate is set by launch and emptied by quit, so one
 * object can launch again after a quit, while root and selectedStack may be called only in
 * between.
 */
#include "tests/e2e/InProcessClient.h"

#include <future>

#include "app/account/data/AccountStore.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/foundation/state/UserInfoParser.h"
#include "app/foundation/state/AppState.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Shutdown.h"
#include "platform/kits/push/XGPush.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ButtonPanelView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "tests/e2e/ServiceSession.h"

InProcessClient::~InProcessClient() { quit(); }

::testing::AssertionResult InProcessClient::launch() {
  AppDelegate::initialize();
  delegate_ = AppDelegate::create();
  UIApplication::sharedApplication().setDelegate(delegate_);
  // A first start names the shelf's built-in books after the clock's second (their
  // ids pick their default covers): on the roads' real time it runs on a held
  // minute after the roads' date, the same on every run, and the time goes on from there.
  constexpr double kFirstStart = kRoadClockStart + 60;
  // A virtual clock is left alone, and so is a real one already past that minute, as on a second
  // launch after a held first one.
  const bool held = !Clock::current().isVirtual() && Clock::nowSeconds() < kFirstStart;
  if (held) Clock::useVirtual(kFirstStart);
  UIApplication::sharedApplication().finishLaunching(Json::object());
  if (held) Clock::useRealFrom(Clock::nowSeconds());
  if (!RunLoop::main().runUntil([this] { return !delegate_->isAutoLoginRunning(); }, 30))
    return ::testing::AssertionFailure() << "the automatic login did not end";
  if (!RunLoop::main().runUntil([] { return !AppDelegate::hasPendingBackgroundWork(); }, 30))
    return ::testing::AssertionFailure() << "the start's requests did not end";
  awaitStillScreens();
  keepReaderResourcesOfThisHome();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult InProcessClient::launchLoggedIn() {
  if (auto launched = launch(); !launched) return launched;
  if (auto loggedIn = logIn("demo", "read2026"); !loggedIn) return loggedIn;
  root().dismissUserStartView();
  return ::testing::AssertionSuccess();
}

// May run twice, as when a test quits and the destructor follows: with no delegate the wait is
// skipped and only the shared state is reset again. The wait gives up after 20 s and the end goes
// on regardless.
void InProcessClient::quit() {
  if (delegate_) {
    delegate_->removetimerForuserData();
    RunLoop::main().runUntil([] { return !AppDelegate::hasPendingBackgroundWork(); }, 20);
  }
  endAfterBackgroundWork(delegate_);
}

void InProcessClient::endAfterBackgroundWork(std::shared_ptr<AppDelegate>& delegate) {
  Shutdown::run();
  UIApplication::sharedApplication().reset();
  XGPush::reset();
  // A panel still on screen (the demo push's alert arrives after any login) holds its
  // own window; it is closed with its cancel button.
  while (ButtonPanelView* panel = ButtonPanelView::topmostPanel()) {
    panel->dismissWithClickedButtonIndex(panel->cancelButtonIndex(), false);
  }
  delegate.reset();
  AppState::shared().resetState();
  HttpClient::closeIdleConnections();
}

::testing::AssertionResult InProcessClient::logIn(const std::string& account, const std::string& password) {
  // The login runs on a thread of its own, but get() blocks the caller until it ends, so the main
  // run loop does not turn meanwhile.
  const loginResult login = std::async(std::launch::async, [&] {
    return UserAuthorityActions().login(account, password);
  }).get();
  if (!login.status) return ::testing::AssertionFailure() << "the login failed: " << login.statusCode;
  auto user = AccountStore::copyOfCurrentUser();
  auto unit = AccountStore::copyOfCurrentUnit();
  std::string message;
  // A reply that cannot be parsed returns here, before anything is published or stored; until then
  // only the copies have been touched.
  if (!UserInfoParser::parseUserInforInString(login.htmlValue.value_or(""), *user, *unit, &message))
    return ::testing::AssertionFailure() << "the login reply: " << message;
  user->name = account;
  AccountStore::publishLogin(user, unit);
  AccountStore::storeUser(*user);
  AccountStore::storeUnit(*unit);
  return ::testing::AssertionSuccess();
}

RootTabbarViewController& InProcessClient::root() const {
  // The cast to a reference throws std::bad_cast for another kind of root, where selectedStack's
  // pointer cast gives null.
  return dynamic_cast<RootTabbarViewController&>(*delegate_->rootViewController());
}

UINavigationController* InProcessClient::selectedStack() const {
  return dynamic_cast<UINavigationController*>(root().selectedViewController());
}
