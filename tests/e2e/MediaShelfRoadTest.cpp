#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/foundation/state/AppState.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/screens/MediaShelfItems.h"
#include "app/resource/screens/MediaShelfViewController.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/StartScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/webapp/screens/HomeLauncherView.h"
#include "app/webapp/screens/MySubscriptionViewController.h"
#include "app/webapp/screens/WebAppScreens.h"
#include "app/webapp/data/records/LauncherHomeRequest.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/grids/QMMediaShelfView.h"
#include "platform/core/JsonValues.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITouchInjector.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The media shelf and the launcher home against the local service. The launcher
// home is opened first, as `--open-screen MySubscriptionViewController` opens it,
// and stays under the shelf: it is the screen that tells the server of the sources
// the shelf removes. The home page's item "报纸", handed to the home tab as the
// page's bridge hands it, opens the demo user's three newspapers with their covers
// from the content host; a long press starts editing, two are selected and deleted,
// and after going back and in again (the server's list once more) only the third is
// there. Then a launcher tile is dragged to the front and saved with "完成"; after a
// restart of the client (its automatic login) the launcher home keeps that order.
class MediaShelfRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-shelf", [this](const std::string& line) {
      std::fprintf(stderr, "local-service: %s\n", line.c_str());
      std::lock_guard lock(mutex_);
      requests_.push_back(line);
    });
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    WebAppScreens::install();
    ResourceScreens::install();
  }

  void TearDown() override {
    UITouchInjector::shared().reset();
    client_.quit();
    ScreenMakers::removeMaker(LauncherHomeRequest::kScreen);
    session_.reset();
  }

  // How many requests went to that path so far.
  size_t requestsTo(const std::string& path) {
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (const auto& line : requests_) count += line.find(" " + path + " ") != std::string::npos ? 1 : 0;
    return count;
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  MediaShelfViewController* shelf() { return dynamic_cast<MediaShelfViewController*>(stack()->topViewController()); }
  static std::shared_ptr<myMediaShelfItem> tile(MediaShelfViewController& shelf, int64_t index) {
    return std::dynamic_pointer_cast<myMediaShelfItem>(shelf.shelfView()->itemViewAtIndex(index));
  }
  static bool coversShown(MediaShelfViewController& shelf) {
    for (int64_t i = 0; i < static_cast<int64_t>(shelf.names().size()); ++i) {
      const auto item = tile(shelf, i);
      if (!item || !item->hasOwnCover()) return false;
    }
    return true;
  }
  // Opens the launcher home as the option does and waits for the apps server's list.
  MySubscriptionViewController* openLauncher(const std::vector<std::string>& expected) {
    EXPECT_TRUE(StartScreen::open(*client_.delegate(), LauncherHomeRequest::kScreen));
    auto* launcher = dynamic_cast<MySubscriptionViewController*>(stack()->topViewController());
    if (!launcher) return nullptr;
    const bool shown = RunLoop::main().runUntil([&] { return tileTitles(*launcher) == expected; }, 30);
    EXPECT_TRUE(shown) << "the tiles after the server's list";
    return shown ? launcher : nullptr;
  }
  static std::vector<std::string> tileTitles(MySubscriptionViewController& launcher) {
    std::vector<std::string> titles;
    if (!launcher.launcher()) return titles;
    for (const auto& tile : launcher.launcher()->grid().items()) titles.push_back(tile->title());
    return titles;
  }
  // The home page's item "报纸" opened as the page's bridge opens it.
  void openNewspapers(MyHomepageViewController& home) {
    ASSERT_TRUE(openHomePageItem(home, "home-newspapers")) << "the home page with its item of newspapers";
  }
  void shot(const std::string& name, const std::string& prefix) {
    // The demo push's alert, when it has come by now, is closed first.
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    awaitThenStill([] { return UIAlertView::visibleAlert() == nullptr; }, 10);
    awaitRoadPictureContent();
    EXPECT_TRUE(writeScreenPicture(screenshotPath(name, prefix)));
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
};

}  // namespace

TEST_F(MediaShelfRoad, NewspapersDeletedOnTheShelfStayGoneAndADraggedLauncherTileKeepsItsPlace) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  auto* home = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
  ASSERT_NE(home, nullptr);
  MySubscriptionViewController* launcherHome = openLauncher({"校园卡", "失物招领", ""});
  ASSERT_NE(launcherHome, nullptr);
  shot("launcher-road-grid.png", "launcher-road");
  openNewspapers(*home);

  // The shelf with the server's three newspapers (new to this client: the server's
  // last first) and their covers.
  const std::vector<std::string> all{"青川晚报", "青川大学校报", "青川日报"};
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return shelf() && shelf()->names().size() == all.size(); }, 30))
      << "the demo user's newspapers";
  ASSERT_EQ(shelf()->names(), all);
  MediaShelfViewController& screen = *shelf();
  EXPECT_EQ(screen.toolbar()->title(), "报纸");
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return coversShown(screen); }, 30)) << "every cover from the content host";
  EXPECT_NE(tile(screen, 0)->netCoverUrl().find("/rss/covers/7104.png"), std::string::npos);
  shot("media-shelf-road-newspapers.png", "media-shelf-road");

  // A long press on the first cover starts editing; the first and the last are selected.
  const auto first = tile(screen, 0);
  const CGPoint at = first->convertPointToView(CGRectGetCenter(first->bounds()), nullptr);
  const int finger = UITouchInjector::shared().touchDown(at);
  ASSERT_GE(finger, 0);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen.editMode(); }, 5)) << "the long press starts editing";
  UITouchInjector::shared().touchUp(finger, at);
  EXPECT_EQ(screen.deleteButton()->titleForState(UIControlStateNormal), "删除(0)");
  tile(screen, 0)->coverButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  tile(screen, 2)->coverButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(screen.deleteButton()->titleForState(UIControlStateNormal), "删除(2)");
  shot("media-shelf-road-editing.png", "media-shelf-road");
  screen.deleteButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  UIAlertView* ask = nullptr;
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        ask = UIAlertView::visibleAlert();
        return ask && ask->message() == "您确定要删除当前选定的订阅吗？";
      },
      5));
  ask->tapButtonAtIndex(1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen.names() == std::vector<std::string>{"青川大学校报"}; }, 5));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return requestsTo("/apis/scribe/cancelScribe") == 2; }, 30))
      << "the launcher home tells the server of both";

  // Back, and in again: the server's list comes once more and the two stay gone.
  screen.doneButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_FALSE(screen.editMode());
  const size_t listed = requestsTo("/apis/scribe/getUserScribes");
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stack()->topViewController() == launcherHome; }, 5));
  openNewspapers(*home);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return shelf() && requestsTo("/apis/scribe/getUserScribes") > listed; }, 30))
      << "the shelf asks the server again";
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return coversShown(*shelf()); }, 30));
  shot("media-shelf-road-after-delete.png", "media-shelf-road");
  EXPECT_EQ(shelf()->names(), std::vector<std::string>{"青川大学校报"});
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stack()->topViewController() == launcherHome; }, 5));

  // On the launcher home a long press on the second tile starts editing; dragged to
  // the front, then "完成".
  HomeLauncherView& launcher = *launcherHome->launcher();
  HomeLauncherItem& second = *launcher.grid().items()[1];
  launcher.itemTouchedDown(second);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return launcherHome->isEditMode(); }, 5)) << "the hold starts editing";
  const CGPoint start = second.center();
  launcher.beginTouchAt(start);
  const CGPoint front = CGPointMake(0.5 * launcher.grid().itemWidth(), start.y);
  launcher.dragTo(front, CGPointMake(front.x, front.y + 20));
  launcher.endDrag();
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return tileTitles(*launcherHome) == std::vector<std::string>{"失物招领", "校园卡"}; }, 5));
  ASSERT_NE(launcherHome->doneButton(), nullptr);
  launcherHome->doneButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [] {
        for (const auto& app : rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable))
          if (app->cateIdStr == MySubscriptionViewController::kCategory) return app->siteName == "失物招领";
        return false;
      },
      10))
      << "the tile order is written";
  EXPECT_FALSE(launcherHome->isEditMode());
  client_.quit();

  // The client starts again with the stored login; the order written stays.
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(AppState::shared().userInfor()->bLogin) << "the automatic login";
  ASSERT_NE(openLauncher({"失物招领", "校园卡", ""}), nullptr);
  shot("launcher-road-restarted.png", "launcher-road");
}
