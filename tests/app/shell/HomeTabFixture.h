#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/resource/data/store/RssControlRecords.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/shell/HomeWebPage.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/BridgePage.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

// The home tab in a window: its navigation stack as the window's root, every
// service host (the home-page service among them) on one loopback service whose
// home page answers at once, a bridge page in every web view, the subscription
// store made, and the broadcasts to the root recorded.
class HomeTabFixture : public ::testing::Test {
 protected:
  struct Broadcast {
    std::string name;
    Json value;  // "object" of the user information, or null
  };

  void SetUp() override {
    ASSERT_TRUE(home.ok());
    AppState::shared().resetState();
    MyHomepageViewController::resetFirstAppearance();
    RecordingScreenStub::clearRecords();
    pages.bridgeOnLoad = true;
    service.onText("/home/getHomePage", "<html><title>home</title></html>");
    // Start-up makes the stores' folder; the stores never do.
    std::filesystem::create_directories(BaseAppConfigInfo::applicationPrivateDocumentsDirectory() + "/fvRes");
    rssSqlite store;
    store.createRssSqlite();
    store.createRssAppSubscriptionTable(rssSqlite::kBoundAppTable);
    store.createRssSiteSubscription();
    store.createNewResSubscription();
    store.createNewResHomepage();
    RssControlRecords().createResControlTable();
    setNetwork(1);
    for (const char* name : {"ToPresentUserLoginComponent", "UserInviteCodeNotification",
                             "ToPresentUserCenterComponent", "AutoLoginThreadOver"}) {
      tokens.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
          name, nullptr, [this, name](const NSNotification& note) {
            broadcasts.push_back({name, note.userInfo.is_object() ? note.userInfo.value("object", Json()) : Json()});
          }));
    }
  }

  void TearDown() override {
    for (auto token : tokens) NSNotificationCenter::defaultCenter().removeObserver(token);
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    nav.reset();
    screen.reset();
    ui.reset();
    AppState::shared().resetState();
  }

  // 0 no network, 1 Wi-Fi.
  void setNetwork(int status) {
    AppState::shared().setInternetReach([status] { return status; });
  }

  // A logged-in user with the login ids and bound accounts given.
  void logIn(int64_t loginIds, int64_t boundIds, const std::string& inviteCode = "code") {
    AppState::shared().updateUserInfor([&](User_Infor& user) {
      user.bLogin = true;
      user.userTypeCode = 1;
      user.name = "li";
      user.uuid = "u1";
      user.loginId = loginIds;
      user.boundId = boundIds;
      user.inviteCode = inviteCode;
    });
  }

  // The home tab as the root of a stack in the window, its page loaded and ready.
  // The broadcasts of its first appearance are forgotten unless kept.
  void showHome(bool keepBroadcasts = false) {
    screen = MyHomepageViewController::create();
    nav = UINavigationViewController::withRootViewController(screen);
    ui->window().setRootViewController(nav);
    ui->advance(0.1);
    waitForLoad();
    if (auto* p = page()) p->signalReady();
    ui->advance(0.05);
    if (!keepBroadcasts) broadcasts.clear();
  }

  bool waitForLoad() {
    if (!screen->webPage().webView()) return true;
    return RunLoop::main().runUntil([&] { return !screen->webPage().webView()->isLoading(); }, 10);
  }

  BridgePage* page() { return screen->webPage().webView() ? pages.pageOf(*screen->webPage().webView()) : nullptr; }

  // The page sends a command; loads and background answers are awaited.
  void command(const std::string& name, const Json& userInfo) {
    page()->post(name, userInfo);
    settle();
  }

  // Runs the main loop until background work has come back (real time for the
  // worker threads, a little virtual time for the main queue).
  void settle(double seconds = 0.3) {
    for (int i = 0; i < 20; ++i) {
      ui->advance(seconds / 20);
      RunLoop::main().runUntil([] { return false; }, 0.02);
    }
    waitForLoad();
  }

  // The triggered events of the page with this name.
  std::vector<Json> answers(const std::string& name) {
    std::vector<Json> found;
    if (auto* p = page())
      for (const auto& trigger : p->script().triggers)
        if (trigger.name == name) found.push_back(trigger.userInfo);
    return found;
  }

  std::vector<std::string> broadcastNames() const {
    std::vector<std::string> names;
    for (const auto& b : broadcasts) names.push_back(b.name);
    return names;
  }

  // The stub screens made since the last look, by name.
  std::vector<RecordingScreenStub::Record> stubsNamed(const std::string& name) const { return screenStubsNamed(name); }

  std::string topScreenName() const {
    auto* top = nav->topViewController();
    if (auto* stub = dynamic_cast<RecordingScreenStub*>(top)) return stub->screenName();
    return top == screen.get() ? "home" : "?";
  }

  ScratchAppHome home;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  BridgePages pages;
  std::optional<UIDriver> ui{std::in_place};
  std::shared_ptr<MyHomepageViewController> screen;
  std::shared_ptr<UINavigationController> nav;
  std::vector<Broadcast> broadcasts;
  std::vector<NSNotificationCenter::ObserverToken> tokens;
};
