#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/SubscriptionBroadcasts.h"
#include "app/resource/data/store/RssControlRecords.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/BridgePage.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

// A window with a navigation stack (a plain screen at the root) for the list
// screens of the web apps and the folders: every service host on one loopback
// service, the subscription store made, a logged-in user, and the named
// notifications the screens post recorded with their objects.
class ListScreenFixture : public ::testing::Test {
 protected:
  struct Posted {
    std::string name;
    const void* object = nullptr;
    Json value;  // "object" of the user information, or null
    ResModel model;  // what "didAddRssSite" and "didRemoveRssSite" carry
  };

  void SetUp() override {
    ASSERT_TRUE(home.ok());
    AppState::shared().resetState();
    RecordingScreenStub::clearRecords();
    pages.bridgeOnLoad = true;
    std::filesystem::create_directories(BaseAppConfigInfo::applicationPrivateDocumentsDirectory() + "/fvRes");
    rssSqlite store;
    store.createRssSqlite();
    store.createRssAppSubscriptionTable(rssSqlite::kBoundAppTable);
    store.createNewResSubscription();
    RssControlRecords().createResControlTable();
    setNetwork(1);
    logIn();
    for (const char* name : {"ToPresentUserLoginComponent", "UserInviteCodeNotification", "AutoLoginThreadOver",
                             "didAddRssSite", "didRemoveRssSite", "didCreateResSite"}) {
      tokens.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
          name, nullptr, [this, name](const NSNotification& note) {
            const bool carriesModel = std::string(name) == SubscriptionBroadcasts::kDidAddRssSite ||
                                      std::string(name) == SubscriptionBroadcasts::kDidRemoveRssSite;
            posted.push_back({name, note.object,
                              note.userInfo.is_object() ? note.userInfo.value("object", Json()) : Json(),
                              carriesModel && note.object ? *SubscriptionBroadcasts::modelOf(note) : ResModel()});
          }));
    }
    root = std::make_shared<UIViewController>();
    nav = UINavigationViewController::withRootViewController(root);
    ui->window().setRootViewController(nav);
    ui->advance(0.1);
  }

  void TearDown() override {
    for (auto token : tokens) NSNotificationCenter::defaultCenter().removeObserver(token);
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    nav.reset();
    root.reset();
    ui.reset();
    AppState::shared().resetState();
  }

  void setNetwork(int status) {
    AppState::shared().setInternetReach([status] { return status; });
  }

  void logIn(int64_t userType = 1) {
    AppState::shared().updateUserInfor([&](User_Infor& user) {
      user.bLogin = userType == 1;
      user.userTypeCode = static_cast<int32_t>(userType);
      user.name = userType == 1 ? "li" : "Guest";
      user.uuid = userType == 1 ? "u1" : "";
      user.inviteCode = "code";
    });
  }

  void push(const std::shared_ptr<UIViewController>& screen) {
    nav->pushViewController(screen, false);
    settle();
  }

  // Runs `seconds` of virtual time for the animations and timers in ten steps,
  // after each until the background work is done.
  void settle(double seconds = 0.3) {
    for (int i = 0; i < 10; ++i) {
      ui->advance(seconds / 10);
      awaitWorkers();
    }
  }
  // Until the worker threads are done (the loopback service's answers among them)
  // and the main loop has taken what they handed over. While the test holds an
  // answer back on purpose, its request keeps a worker busy: then a moment only.
  static void awaitWorkers() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!DispatchQueue::waitForWorkers(0.01)) {
      if (FakeService::answersHeldBack() > 0) return;
      ASSERT_LT(std::chrono::steady_clock::now(), end) << "background work still running after 30 s";
    }
  }

  // The text of a hint layer, "" when it is transparent.
  static std::string hintOf(MessageView* layer) {
    if (!layer || layer->alpha() < 0.01) return "";
    return layer->m_messageCenterView()->textLabel().text();
  }

  std::vector<std::string> postedNames() const {
    std::vector<std::string> names;
    for (const auto& p : posted) names.push_back(p.name);
    return names;
  }

  std::vector<RecordingScreenStub::Record> stubsNamed(const std::string& name) const { return screenStubsNamed(name); }

  std::string topStubName() const {
    auto* stub = dynamic_cast<RecordingScreenStub*>(nav->topViewController());
    return stub ? stub->screenName() : "";
  }

  ScratchAppHome home;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images", "AssetPicker.bundle"}};
  BridgePages pages;
  std::optional<UIDriver> ui{std::in_place};
  std::shared_ptr<UIViewController> root;
  std::shared_ptr<UINavigationController> nav;
  std::vector<Posted> posted;
  std::vector<NSNotificationCenter::ObserverToken> tokens;
};
