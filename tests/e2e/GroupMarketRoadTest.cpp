/*
 * Plays one user's path through the groups screens in process, against a service session opened
 * for the test. The fixture resets the shared application state and registers the screens that the
 * path needs. The test calls the controllers' own methods in place of taps and, where data has to
 * load, spins the main run loop until the controller's flags and lists show the result. The group
 * count and the group id noted on the way tie the join in the market to the list on the home.
 */
#include <gtest/gtest.h>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/foundation/state/AppState.h"
#include "app/group/screens/home/GroupHomeScreens.h"
#include "app/group/screens/home/MyGroupViewController.h"
#include "app/group/screens/members/CircleTableCell.h"
#include "app/group/screens/members/JoinCircleCategoryViewController.h"
#include "app/group/screens/members/JoinCircleViewController.h"
#include "app/group/data/records/GroupCategoryInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The group market road against the local service: the home page's row "我的小组"
// opens the groups home; its segment "小组市场" shows the market's categories; in
// "兴趣爱好" the open group "古典音乐欣赏" is joined from its row, and back on the
// home it is among the demo user's groups.
class GroupMarketRoad : public ::testing::Test {
 protected:
  // A failed ASSERT returns from SetUp before any screen is registered; GoogleTest then skips the
  // test body but still runs TearDown.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-group-market");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    GroupHomeScreens::install();
  }
  // The client quits while its session still exists, so the session is released last.
  void TearDown() override {
    client_.quit();
    ScreenMakers::removeMaker("MyGroupViewController");
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  void shot(const std::string& name) {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(GroupMarketRoad, ACategorysOpenGroupJoinedFromTheMarketShowsOnTheGroupsHome) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  auto* page = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
  ASSERT_NE(page, nullptr);

  const std::optional<Json> info = homePageInfoMatching(*page, kHomePageGroupListRow);
  ASSERT_TRUE(info) << "the home page with the row of groups";
  page->dispatchPageCommand("CLIENT_OPEN_GROUPLIST", *info);
  MyGroupViewController* home = nullptr;
  // The lambda looks up the top screen again on each turn and stores it in home, which is null
  // until the push has happened. Being idle is not enough: the list must hold something too, or a
  // screen that has not begun to load would pass.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        home = dynamic_cast<MyGroupViewController*>(stack()->topViewController());
        return home && !home->isRefreshingJoinedGroup() && !home->lists().listCurDataArray().empty();
      },
      30));
  // A plain number, not a reference, so it keeps the value from before the join: with 3 groups
  // now, the last wait asks for 4.
  const size_t joinedBefore = home->lists().groupArray().size();

  // The segment "小组市场": the market's categories.
  ASSERT_NE(home->bar().segment(), nullptr);
  home->bar().segment()->setSelectedSegmentIndex(1);
  home->bar().segmentedControlDidChange(*home->bar().segment());
  JoinCircleCategoryViewController& market = *home->bar().market();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !market.isLoading() && !market.categories().empty(); }, 30));
  shot("group-market-categories.png");
  // The category is found by name, not by a fixed row; -1 means none matched and stops the test
  // before it can become a row index.
  int64_t hobbies = -1;
  for (size_t i = 0; i < market.categories().size(); ++i)
    if (market.categories()[i]->categoryName == "兴趣爱好") hobbies = static_cast<int64_t>(i);
  ASSERT_GE(hobbies, 0);
  market.didSelectRowAtIndexPath(market.tableView().tableView(), NSIndexPath::indexPathForRow(hobbies, 0));
  // Read without a wait: the row's handler must have pushed the list by the time it returns.
  auto* list = dynamic_cast<JoinCircleViewController*>(stack()->topViewController());
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !list->isLoading() && !list->groups().empty(); }, 30));
  EXPECT_EQ(list->title(), "兴趣爱好");

  // The open group joined from its row.
  int64_t row = -1;
  for (size_t i = 0; i < list->groups().size(); ++i)
    if (list->groups()[i]->groupName == "古典音乐欣赏") row = static_cast<int64_t>(i);
  ASSERT_GE(row, 0);
  // Without this check, a group joined beforehand would pass the hasJoin test below.
  EXPECT_FALSE(list->groups()[static_cast<size_t>(row)]->hasJoin);
  list->didJoinCircleSelected(row);
  // Copied, because the list screen is popped before the id is looked for on the home.
  const std::string joinedId = list->groups()[static_cast<size_t>(row)]->groupId;
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !list->joining().isJoining(joinedId); }, 30));
  EXPECT_TRUE(list->groups()[static_cast<size_t>(row)]->hasJoin);
  shot("group-market-joined.png");

  // Back on the home: its next load lists the new group.
  stack()->popViewControllerAnimated(false);
  home->bar().segment()->setSelectedSegmentIndex(0);
  home->bar().segmentedControlDidChange(*home->bar().segment());
  // Exactly one more group is asked for. The count does not say which group came, hence the search
  // by id after it.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return !home->isRefreshingJoinedGroup() && home->lists().groupArray().size() == joinedBefore + 1; }, 30))
      << "the joined group on the groups home";
  bool listed = false;
  for (const auto& group : home->lists().groupArray()) listed = listed || group->groupId == joinedId;
  EXPECT_TRUE(listed);
  shot("groups-home-after-join.png");
}
