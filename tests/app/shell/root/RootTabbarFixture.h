#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/UserAuthorityActions.h"
#include "app/me/data/AppVersionCheck.h"
#include "app/shell/root/RootHintBox.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/webapp/screens/WebAppScreens.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/ui/UILabel.h"
#include "tests/app/shell/LaunchFixture.h"
#include "tests/support/UIDriver.h"

// A launched client whose root is the tab bar, with helpers to set the current
// user, to answer the version request and to look at what the root shows. The UI
// driver comes first, so its taps reach the client's window.
class RootTabbarFixture : public LaunchFixture {
 protected:
  static constexpr const char* kLoginPath = UserAuthorityActions::kUserLoginPath;
  static constexpr const char* kVersionPath = AppVersionCheck::kApkInfosPath;

  void SetUp() override {
    LaunchFixture::SetUp();
    // As the client program does: the root opens the web-app host by its request.
    WebAppScreens::install();
    ui.emplace();
    // Until a test answers it, the version request finds nothing (a 404 page).
    finishedChecks = 0;
    checkToken_ = center().addObserverForName(AppVersionCheck::kUserCheckUpdateFinished, nullptr,
                                              [this](const NSNotification&) { ++finishedChecks; });
  }
  void TearDown() override {
    center().removeObserver(checkToken_);
    root.reset();
    LaunchFixture::TearDown();
    ui.reset();
  }

  // Launches and waits until the first update check has ended.
  std::shared_ptr<RootTabbarViewController> start() {
    launch();
    root = std::dynamic_pointer_cast<RootTabbarViewController>(delegate->rootViewController());
    // A start without a registered user shows the first-start view; the root's
    // tests begin behind it.
    if (root) root->dismissUserStartView();
    settle();
    return root;
  }
  // Lets the background work (logins, checks) end and the main loop catch up.
  void settle(double seconds = 0.5) {
    RunLoop::main().runUntil([] { return !AppDelegate::hasPendingBackgroundWork(); }, 20);
    ui->advance(seconds);
  }

  static void becomeUser(const std::function<void(User_Infor&)>& change) {
    AppState::shared().updateUserInfor([&](User_Infor& user) {
      user = User_Infor();
      change(user);
    });
  }
  static void signIn() {
    becomeUser([](User_Infor& user) {
      user.bLogin = true;
      user.userTypeCode = 1;
      user.name = "li";
      user.uuid = "u1";
      user.realName = "李明";
    });
  }

  // The version request answers with this version record.
  void serveVersion(const Json& apkInfo) {
    service->onJson(kVersionPath, Json{{"result", 1}, {"msg", {{"apkInfo", apkInfo}}}});
  }
  // Versions the user ignored in an earlier run.
  static void storeIgnoredVersions(const std::vector<std::string>& versions) {
    NSFileManager::defaultManager().createDirectoryAtPath(sqliteObject::storeFolder(), true);
    marrowLitSqlite store;
    store.createSqlite();
    store.createTable_AppVesion();
    for (const auto& version : versions) store.saveAppVersionNum(version);
  }

  // The screen the root presented last, through the stacks that were presented.
  UIViewController* presentedTop() const {
    UIViewController* top = root->selectedViewController();
    if (auto* nav = dynamic_cast<UINavigationController*>(top); nav && nav->topViewController()) {
      top = nav->topViewController();
    }
    UIViewController* presented = nullptr;
    while (top && top->presentedViewController()) presented = top = top->presentedViewController();
    return presented;
  }
  // The name and arguments of the root screen of the stack presented last, or "".
  std::pair<std::string, Json> presentedScreen() const {
    auto* nav = dynamic_cast<UINavigationController*>(presentedTop());
    if (!nav || nav->viewControllers().empty()) return {"", Json()};
    const auto& screen = *nav->viewControllers().front();
    return {ScreenMakers::nameOf(screen), ScreenMakers::argumentsOf(screen)};
  }
  // The hint box's text while it is shown, else "".
  std::string shownHint() const {
    MessageCenterView* box = root->hintBox().messageView();
    return box && box->superview() && box->alpha() > 0 ? box->message() : "";
  }
  UINavigationController* selectedStack() const {
    return dynamic_cast<UINavigationController*>(root->selectedViewController());
  }

  std::optional<UIDriver> ui;
  std::shared_ptr<RootTabbarViewController> root;
  int finishedChecks = 0;

 private:
  NSNotificationCenter::ObserverToken checkToken_;
};
