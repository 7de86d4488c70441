/*
 * Drives the version screen against a local test service that answers the update check. Showing
 * the screen starts a check; its outcome reaches the labels, the flags in BaseAppConfigInfo and a
 * finished notification that the fixture counts. Replies therefore have to be registered before
 * open(), which waits until the check is over. The remaining tests follow the buttons to the
 * screens they push and take a screenshot.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/me/screens/AboutVersionController.h"
#include "app/me/data/AppVersionCheck.h"
#include "app/widgets/ScreenMakers.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/me/MeTestHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

class AboutVersionControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home->ok());
    // The version that replies are compared with: 5.3 from the service counts as newer than this.
    home->setInstalledVersion("5.2");
    token = NSNotificationCenter::defaultCenter().addObserverForName(
        AppVersionCheck::kUserCheckUpdateFinished, nullptr, [this](const NSNotification&) { ++finished; });
    RecordingScreenStub::clearRecords();
  }
  void TearDown() override {
    // The observer captures the fixture, so it must be removed before the fixture goes away.
    NSNotificationCenter::defaultCenter().removeObserver(token);
    // Lets a running check end first, for up to 20 seconds, while the screen and the service it
    // talks to still exist. The resets below then go from the screens down to the home they depend
    // on.
    if (screen) RunLoop::main().runUntil([this] { return !screen->isChecking(); }, 20);
    nav.reset();
    screen.reset();
    ui.reset();
    home.reset();
  }
  // Puts the screen on top of a plain root, so the stack holds two controllers and there is
  // something to go back to. A second call in the same test replaces the window's root and the
  // screen. A failed wait ends just this helper, not the test that called it.
  void open() {
    auto list = std::make_shared<UIViewController>();
    nav = UINavigationViewController::withRootViewController(list);
    ui->window().setRootViewController(nav);
    screen = std::make_shared<AboutVersionController>();
    nav->pushViewController(screen, false);
    ui->advance(0.1);
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !screen->isChecking(); }, 20));
    ui->advance(0.1);
  }

  // Optional so that TearDown can destroy the home and the driver at a chosen point, instead of
  // leaving it to member order.
  std::optional<MeTestHome> home{std::in_place};
  std::optional<UIDriver> ui{std::in_place};
  std::shared_ptr<UINavigationViewController> nav;
  std::shared_ptr<AboutVersionController> screen;
  NSNotificationCenter::ObserverToken token;
  int finished = 0;
};

TEST_F(AboutVersionControllerTest, ACheckShowsTheCleanedVersionAndRecordsTheOutcome) {
  home->service.onJson(AppVersionCheck::kApkInfosPath,
                       Json{{"result", "1"}, {"msg", {{"apkInfo", {{"version", "5.3\r\n"}}}}}});
  open();
  EXPECT_EQ(screen->installedVersionLabel()->text(), "5.2");
  // The service sent "5.3" followed by a line ending, which must not reach the label or the
  // comparison.
  EXPECT_EQ(screen->latestVersionLabel()->text(), "5.3");
  EXPECT_FALSE(screen->spinner()->isAnimating());
  EXPECT_EQ(BaseAppConfigInfo::getCheckUpdateResult(), 1);
  EXPECT_TRUE(BaseAppConfigInfo::hasNewVersion());
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(screen->downloadCard()->isHidden()) << "the development flavour shows the download card";

  // The version the user ignored counts on the next check.
  AppVersionCheck::ignoreVersion("5.3");
  // The service still answers 5.3, but that version is now ignored, so the flag turns false. The
  // notification is posted again all the same, taking the count to 2.
  screen->loadData();
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return !screen->isChecking(); }, 20));
  EXPECT_FALSE(BaseAppConfigInfo::hasNewVersion());
  EXPECT_EQ(finished, 2);
}

TEST_F(AboutVersionControllerTest, AFailedCheckLeavesTheLabelEmptyAndPostsNothing) {
  const struct {
    const char* name;
    int status;
    const char* body;
  } replies[] = {{"status", 500, R"({"result":1})"},
                 {"empty", 200, ""},
                 {"not JSON", 200, "<html>"},
                 {"refused", 200, R"({"result":0,"msg":{"apkInfo":{"version":"9.9"}}})"}};
  for (const auto& reply : replies) {
    SCOPED_TRACE(reply.name);
    // Starts from true because false could not show whether a failed check had cleared the flag.
    BaseAppConfigInfo::setHasNewVersion(true);
    home->service.onText(AppVersionCheck::kApkInfosPath, reply.body, reply.status);
    open();
    EXPECT_EQ(screen->latestVersionLabel()->text(), "");
    // A failed check records -1, where a successful one records 1.
    EXPECT_EQ(BaseAppConfigInfo::getCheckUpdateResult(), -1);
    EXPECT_TRUE(BaseAppConfigInfo::hasNewVersion()) << "the flag keeps its value";
    EXPECT_EQ(finished, 0);
  }
  // Accepted, but with no version inside. Unlike the failures above it posts the notification and
  // clears the flag.
  home->service.onJson(AppVersionCheck::kApkInfosPath, Json{{"result", 1}});
  open();
  EXPECT_EQ(finished, 1) << "a reply without the record still counts";
  EXPECT_FALSE(BaseAppConfigInfo::hasNewVersion()) << "an empty version is never newer";
}

TEST_F(AboutVersionControllerTest, TheButtonsOpenTheSupportGroupAndTheDownloadAddress) {
  // The buttons do not depend on a version, so the smallest accepted reply is enough.
  home->service.onJson(AppVersionCheck::kApkInfosPath, Json{{"result", 1}});
  open();
  ui->tap(*screen->serviceButton());
  ui->advance(0.5);
  // Root, version screen and the newly pushed group screen.
  ASSERT_EQ(nav->viewControllers().size(), 3u);
  EXPECT_EQ(ScreenMakers::nameOf(*nav->topViewController()), ScreenMakers::kEnterSection);
  EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController()),
            (Json{{"groupId", "199315"}, {"groupName", "在线客服"}, {"isJoined", true}}));
  EXPECT_TRUE(nav->topViewController()->hidesBottomBarWhenPushed());
  // Returns to the version screen, since the next tap needs its label on show.
  nav->popViewControllerAnimated(false);
  ui->advance(0.1);

  ui->tap(*screen->downloadAddressLabel());
  ui->advance(0.5);
  ASSERT_EQ(ScreenMakers::nameOf(*nav->topViewController()), WebAppPageRequest::kScreen);
  const Json page = ScreenMakers::argumentsOf(*nav->topViewController());
  // The label's own text serves as both link and title, so what the user reads is what is opened.
  EXPECT_EQ(page["link"], screen->downloadAddressLabel()->text());
  EXPECT_EQ(page["title"], screen->downloadAddressLabel()->text());
  EXPECT_EQ(page["toolbarType"], 1);
  nav->popViewControllerAnimated(false);
  ui->advance(0.1);

  ui->tap(*screen->backButton());
  ui->advance(0.5);
  // Back removes the version screen itself, leaving the root alone.
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(AboutVersionControllerTest, Screenshot) {
  home->service.onJson(AppVersionCheck::kApkInfosPath,
                       Json{{"result", 1}, {"msg", {{"apkInfo", {{"version", "5.4"}}}}}});
  open();
  ui->advance(0.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("version-screen.png")));
}

}  // namespace
