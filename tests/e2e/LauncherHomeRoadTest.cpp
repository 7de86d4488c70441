#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/account/AccountScreens.h"
#include "app/foundation/AppState.h"
#include "app/foundation/rssSqlite.h"
#include "app/resource/ResourceScreens.h"
#include "app/shell/StartScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/webapp/HomeLauncherView.h"
#include "app/webapp/MySubscriptionViewController.h"
#include "app/webapp/WebAppScreens.h"
#include "app/webapp/records/LauncherHomeRequest.h"
#include "app/webapp/records/RssAppInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The launcher home as `--open-screen MySubscriptionViewController` opens it, against
// the local service: the demo user's general apps as tiles after the apps server's
// list, one dragged to the front and saved with "完成"; after a restart of the
// client (its automatic login) the launcher home shows them in that order.
class LauncherHomeRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-launcher");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    WebAppScreens::install();
    ResourceScreens::install();
  }

  void TearDown() override {
    client_.quit();
    ScreenMakers::removeMaker(LauncherHomeRequest::kScreen);
    session_.reset();
  }

  UINavigationController* stack() {
    return dynamic_cast<UINavigationController*>(client_.root().selectedViewController());
  }
  // Opens the launcher home as the option does and waits for the apps server's list.
  MySubscriptionViewController* openLauncher(const std::vector<std::string>& expected) {
    EXPECT_TRUE(StartScreen::open(*client_.delegate(), LauncherHomeRequest::kScreen));
    auto* launcher = dynamic_cast<MySubscriptionViewController*>(stack()->topViewController());
    if (!launcher) return nullptr;
    const bool shown = RunLoop::main().runUntil([&] { return tileTitles(*launcher) == expected; }, 30);
    EXPECT_TRUE(shown) << "the tiles after the server's list";
    RunLoop::main().runFor(0.6);
    return shown ? launcher : nullptr;
  }
  static std::vector<std::string> tileTitles(MySubscriptionViewController& launcher) {
    std::vector<std::string> titles;
    if (!launcher.launcher()) return titles;
    for (const auto& tile : launcher.launcher()->items()) titles.push_back(tile->title());
    return titles;
  }
  void shot(const std::string& name) {
    // The demo push's alert, when it has come by now, is closed first.
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    RunLoop::main().runFor(0.6);
    EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath(name, "launcher-road")));
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(LauncherHomeRoad, ATileDraggedToTheFrontKeepsItsPlaceAfterARestart) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  client_.root().dismissUserStartView();
  MySubscriptionViewController* home = openLauncher({"校园卡", "失物招领", ""});
  ASSERT_NE(home, nullptr);
  shot("launcher-road-grid.png");

  // A long press on the second tile starts editing; dragged to the front, then "完成".
  HomeLauncherView& launcher = *home->launcher();
  HomeLauncherItem& second = *launcher.items()[1];
  launcher.itemTouchedDown(second);
  RunLoop::main().runFor(HomeLauncherView::kHoldInterval + 0.05);
  ASSERT_TRUE(home->isEditMode());
  const CGPoint start = second.center();
  launcher.beginTouchAt(start);
  const CGPoint front = CGPointMake(0.5 * launcher.itemWidth(), start.y);
  launcher.dragTo(front, CGPointMake(front.x, front.y + 20));
  launcher.endDrag();
  RunLoop::main().runFor(0.4);
  ASSERT_EQ(tileTitles(*home), (std::vector<std::string>{"失物招领", "校园卡"}));
  ASSERT_NE(home->doneButton(), nullptr);
  home->doneButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [] {
        for (const auto& app : rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable))
          if (app->cateIdStr == MySubscriptionViewController::kCategory) return app->siteName == "失物招领";
        return false;
      },
      10))
      << "the tile order is written";
  EXPECT_FALSE(home->isEditMode());
  client_.quit();

  // The client starts again with the stored login; the order written stays.
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(AppState::shared().userInfor()->bLogin) << "the automatic login";
  home = openLauncher({"失物招领", "校园卡", ""});
  ASSERT_NE(home, nullptr);
  shot("launcher-road-restarted.png");
}
