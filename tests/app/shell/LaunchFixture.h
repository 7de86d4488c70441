#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/foundation/sqliteObject.h"
#include "app/shell/AppDelegate.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/PropertyList.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/kits/push/XGPush.h"
#include "platform/kits/share/UMSocial.h"
#include "platform/kits/share/WXApi.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/UIApplication.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/VirtualClockTest.h"

// A launch of the whole start sequence in a scratch app home, on the virtual
// clock, with every host the start talks to (the service hosts and the vendor
// kits' services) pointed at one loopback FakeService. The keychain keeps its key
// in memory and the network counts as reachable.
class LaunchFixture : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    home_ = std::make_unique<ScratchAppHome>("qm-launch");
    ASSERT_TRUE(home_->ok());
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
    service = std::make_unique<FakeService>();
    // Every host the start names (the mobile site's too) is this service.
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service->port())));
    settings_ = std::make_unique<SettingsOverride>(settingsChanges(), std::vector<std::string>{"Folivant.bundle", "images"});
    VendorKitSettings::setOverride(Json{{"push", {{"gatewayURL", service->url("/push")}, {"pollSeconds", 1}}},
                                        {"analytics", {{"collectorURL", service->url("/analytics")}}}});
    Reachability::shared().setSource([] { return Reachability::ReachableViaWiFi; });
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    RecordingScreenStub::clearRecords();
    loginOutcomes.clear();
    loginToken_ = center().addObserverForName(AppDelegate::kAutoLoginThreadOver, nullptr, [this](const NSNotification& n) {
      loginOutcomes.push_back(n.userInfo.value(AppDelegate::kNotificationValueKey, false));
    });
  }

  void TearDown() override {
    if (delegate) {
      RunLoop::main().runUntil([this] { return !delegate->isAutoLoginRunning(); }, 20);
      delegate->removetimerForuserData();
    }
    // Answers still on their way would keep a connection to the service open.
    RunLoop::main().runUntil([] { return !AppDelegate::hasPendingBackgroundWork(); }, 20);
    MobClick::waitUntilIdle();
    center().removeObserver(loginToken_);
    UIApplication::sharedApplication().reset();
    delegate.reset();
    XGPush::reset();
    MobClick::reset();
    UMSocialSnsService::reset();
    WXApi::reset();
    Reachability::shared().setSource(nullptr);
    VendorKitSettings::setOverride(std::nullopt);
    HttpClient::closeIdleConnections();
    HttpConnectTo::setEveryHost("");
    settings_.reset();
    service.reset();
    AppState::shared().resetState();
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
    home_.reset();
    VirtualClockTest::TearDown();
  }

  // The settings of the test's product (a test may add its own).
  virtual Json settingsChanges() const { return SettingsOverride::serviceHostsAt(service->baseUrl()); }

  std::shared_ptr<AppDelegate> launch(const Json& launchOptions = Json::object()) {
    delegate = AppDelegate::create();
    UIApplication::sharedApplication().setDelegate(delegate);
    UIApplication::sharedApplication().finishLaunching(launchOptions);
    return delegate;
  }

  // Waits for the automatic login's thread and its end on the main thread.
  bool waitForLogin() {
    return RunLoop::main().runUntil([this] { return delegate && !delegate->isAutoLoginRunning(); }, 20);
  }

  // A user row as an earlier run left it, in a store folder made as start-up makes it.
  static void storeUser(const std::string& name, const std::string& uuid) {
    NSFileManager::defaultManager().createDirectoryAtPath(sqliteObject::storeFolder(), true);
    marrowLitSqlite store;
    store.createSqlite();
    store.createTable_User();
    User_Infor user;
    user.name = name;
    user.uuid = uuid;
    user.pswd = "secret";
    user.facilityName = "学校";
    user.ppFidStr = "9";
    user.rzFidStr = "7";
    store.saveInforOfUser(user);
  }

  const std::string& bundlePath() const { return settings_->bundlePath(); }

  // The test bundle's short version becomes `version`.
  void setBundleVersion(const std::string& version) {
    const std::string info = settings_->bundlePath() + "/" + NSBundle::kInfoFileName;
    Json plist = PropertyList::readFile(info).value_or(Json::object());
    plist["CFBundleShortVersionString"] = version;
    PropertyList::writeFile(plist, info);
    NSBundle::setMainBundlePath(settings_->bundlePath());
  }

  static NSNotificationCenter& center() { return NSNotificationCenter::defaultCenter(); }
  static NSUserDefaults& defaults() { return NSUserDefaults::standardUserDefaults(); }

  std::unique_ptr<FakeService> service;
  std::shared_ptr<AppDelegate> delegate;
  std::vector<bool> loginOutcomes;

 private:
  std::unique_ptr<ScratchAppHome> home_;
  std::unique_ptr<SettingsOverride> settings_;
  NSNotificationCenter::ObserverToken loginToken_;
};
