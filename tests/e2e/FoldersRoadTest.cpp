/*
 * Follows the demo user through the folder screens against a service session: an own folder is
 * opened, searched, filled and reordered, a recommendation is subscribed, and another user's
 * folder is opened. The test calls the screens' handler methods directly, and awaitTop() picks up
 * the screen that each call pushes. Results are checked in the rows on screen and in the local
 * rssSqlite store, and after the move also by waiting until no change is pending for the service.
 * The steps build on each other, since the moved resource and the new order stay in the folder for
 * the parts that follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/account/screens/AccountScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/subscriptions/screens/folders/FolderScreens.h"
#include "app/subscriptions/screens/folders/MyResInFolderViewController.h"
#include "app/subscriptions/screens/folders/ResFolderOrderViewController.h"
#include "app/subscriptions/screens/folders/ResInShareFolderViewController.h"
#include "app/subscriptions/screens/folders/UserRecoInFolderViewController.h"
#include "app/subscriptions/screens/folders/UserResInFolderViewController.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/FolderScreenRequests.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/subscriptions/screens/mine/MySubscribedResViewController.h"
#include "app/subscriptions/screens/mine/MySubscribedSearchView.h"
#include "app/subscriptions/screens/mine/MySubscriptionSync.h"
#include "app/subscriptions/screens/mine/SubscriptionScreens.h"
#include "app/subscriptions/screens/mine/UserSubscribedResViewController.h"
#include "app/webapp/screens/WebAppScreens.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The folder screens against the local service as the demo user: a folder of "我的",
// its search, a move into it and its order, 周以宁's folder, and a market folder's
// recommendations with one subscribed.
class FoldersRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-folders");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    SubscriptionScreens::install();
    WebAppScreens::install();
    ResourceScreens::install();
    FolderScreens::install();
    // The sync object is shared by the process and the scenario relies on the fetch of a first
    // appearance, so an earlier test must not have used that up.
    MySubscriptionSync::shared()->resetFirstAppearance();
  }
  void TearDown() override {
    // The client quits while its service session still exists, and the makers go after both.
    client_.quit();
    session_.reset();
    for (const char* name : {WebAppPageRequest::kScreen, MoveToFolderRequest::kScreen, CreateFolderRequest::kScreen,
                             MyResInFolderRequest::kScreen, UserResInFolderRequest::kScreen,
                             UserRecoInFolderRequest::kScreen, ResInShareFolderViewController::kScreenName})
      ScreenMakers::removeMaker(name);
  }

  UINavigationController* stack() { return client_.selectedStack(); }
  // The top of the stack as a `Screen`, once it is there and its push has ended.
  template <class Screen>
  Screen* awaitTop() {
    // Assigned anew on each poll, so the pointer follows the stack. It ends as null when a screen
    // of another class is on top after 20 seconds, which callers assert against.
    Screen* top = nullptr;
    RunLoop::main().runUntil(
        [&] {
          top = dynamic_cast<Screen*>(stack()->topViewController());
          // A pushed view slides in from the side, so its x is 0 only when the push has ended;
          // being in a window alone would be true during the slide.
          return top && top->view()->window() && top->view()->frame().origin.x == 0;
        },
        20);
    return top;
  }
  // Reads the store again on each call, so it shows what is saved now and not what a screen still
  // holds. Null when the current user has no resource with that key.
  static std::shared_ptr<QMResInfo> stored(const std::string& key) {
    for (const auto& res : rssSqlite().allResInforForCurrentUser())
      if (res->resUID == key) return res;
    return nullptr;
  }
  // A missing or faded layer counts as no hint, so the text left in an invisible label is not
  // taken for a new message.
  static std::string hint(MessageView* layer) {
    return layer && layer->alpha() > 0.01 ? layer->m_messageCenterView()->textLabel().text() : std::string();
  }
  // Keeps the order of the list, so comparing the result checks the order of the rows as well as
  // their keys.
  static std::vector<std::string> keysOf(const FolderResList& list) {
    std::vector<std::string> keys;
    for (const auto& res : list) keys.push_back(res->resUID);
    return keys;
  }
  void shot(const std::string& name) {
    awaitStillScreens();  // the picture after the hints have settled
    const std::string path = screenshotPath("folders-road/" + name, "folders-road");
    // The name is placed in a subfolder of its own, which may not exist yet when the first picture
    // is written.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(writeScreenPicture(path));
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

TEST_F(FoldersRoad, AFolderOfMineIsSearchedFilledAndOrderedAndOthersFoldersOpen) {
  ASSERT_TRUE(client_.launchLoggedIn());
  // Waits up to 10 seconds for the start view to go; the result is not checked, and the scenario
  // goes on either way.
  RunLoop::main().runUntil([this] { return client_.root().userStartView() == nullptr; }, 10);

  // "我的": its first appearance fetches the list; the folder "课程资料" opens.
  const size_t answers = MySubscriptionSync::shared()->answersHandled();
  MySubscribedResViewController* mine = nullptr;
  const auto& tabs = client_.root().viewControllers();
  // Finds the tab by the class of its first screen, so the test does not depend on the order of
  // the tabs. Tabs that are no navigation stack, or an empty one, give null and are passed over.
  // Selecting the tab is what makes the list appear and fetch.
  for (size_t i = 0; i < tabs.size() && !mine; ++i) {
    auto* tab = dynamic_cast<UINavigationController*>(tabs[i].get());
    mine = tab && !tab->viewControllers().empty()
               ? dynamic_cast<MySubscribedResViewController*>(tab->viewControllers().front().get())
               : nullptr;
    if (mine) client_.root().setSelectedIndex(static_cast<long>(i));
  }
  ASSERT_NE(mine, nullptr);
  // The count was taken before the tab was selected, so only an answer handled since then ends the
  // wait: from 4 it has to reach 5.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return MySubscriptionSync::shared()->answersHandled() > answers; }, 20));
  ASSERT_NE(stored("501"), nullptr);
  mine->didTriggerSingleTapEventInCellWithInfo(SubscribedItem(stored("501")));
  auto* folder = awaitTop<MyResInFolderViewController>();
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->folderInfo()->cfName, "课程资料");
  std::vector<std::string> inside = keysOf(folder->arrListdata());
  // The order inside the folder is not the point yet, so the keys are sorted before they are
  // compared.
  std::sort(inside.begin(), inside.end());
  EXPECT_EQ(inside, (std::vector<std::string>{"502", "sub-market-classics", "sub-topic-poetry"})) << "its own rows only";
  shot("01-folder.png");

  // The search finds resources of every folder, never a folder.
  folder->showSearchView();
  auto* search = folder->searchSubView();
  ASSERT_NE(search, nullptr);
  search->searchField().insertText("青川");
  // The results do not have to be there when the text has been inserted, so the run loop turns
  // until the first one is shown.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search->shown().empty(); }, 10));
  for (const auto& res : search->shown()) EXPECT_NE(res->cateIdStr, QMResInfo::kCateUserFolder) << res->resUID;
  const auto daily = std::find_if(search->shown().begin(), search->shown().end(),
                                  [](const auto& res) { return res->resUID == "sub-daily"; });
  ASSERT_NE(daily, search->shown().end());
  shot("02-search.png");

  // The newspaper found there moves into this folder, first in it.
  const std::shared_ptr<QMResInfo> moving = *daily;
  // The shared pointer was copied out of the search results, so the record stays valid even if
  // that list changes while the picker is open.
  folder->didTriggerMoveToFolderEventInSearchWithInfo(moving);
  auto* picker = awaitTop<MoveToFolderViewController>();
  ASSERT_NE(picker, nullptr);
  // 501 is the folder opened above, here as a number where the list has it as the key "501".
  picker->moveDataToDestinationFid(501);
  // The picker leaves the stack by itself after the move; the folder on top again is the sign that
  // it is done.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stack()->topViewController() == folder; }, 20));
  folder->dismissDiscoverySearchViewWithSearchWords(nullptr);
  // The search view still lies over the folder after the move, and it has to be out of the view
  // tree before the list is read and pictured.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return search->superview() == nullptr; }, 10));
  folder->reLoadListTableView();
  ASSERT_FALSE(folder->arrListdata().empty());
  EXPECT_EQ(folder->arrListdata().front()->resUID, "sub-daily") << "a moved resource goes first";
  EXPECT_EQ(stored("sub-daily")->parentFid, 501);
  // The checks above read the screen and the local store only. The change is sent to the service
  // separately, so its queue is awaited before the scenario goes on.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !mine->changes().hasPendingChanges(); }, 20)) << "the service has it";
  shot("03-moved.png");

  // "排序": the last row dragged first, stored 0, 1, 2 ... in the new order.
  folder->didChooseMoreMenuItem(static_cast<int64_t>(MyResInFolderViewController::moreMenuTitles().size()) - 1);
  auto* order = awaitTop<ResFolderOrderViewController>();
  ASSERT_NE(order, nullptr);
  // With four rows last is 3. At least two rows are required, because moving a single row from 0
  // to 0 would prove nothing.
  const int64_t last = static_cast<int64_t>(order->arrResList().size()) - 1;
  ASSERT_GE(last, 1);
  const std::string dragged = order->arrResList().back()->resUID;
  // Calls the method that the table view calls at the end of a drag, with the last row as the
  // source and the first as the destination.
  order->moveRowAtIndexPath(*order->tableView(), NSIndexPath::indexPathForRow(last, 0), NSIndexPath::indexPathForRow(0, 0));
  shot("04-order.png");
  // The keys are taken before saving, because saving closes the screen and its list must not be
  // read afterwards.
  const std::vector<std::string> ordered = keysOf(order->arrResList());
  order->triggerSaveEvent();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stack()->topViewController() == folder; }, 20));
  ASSERT_EQ(ordered.front(), dragged);
  // Each key must be stored with its position in the new list, so the dragged row has 0, the next
  // one 1, and so on.
  for (size_t i = 0; i < ordered.size(); ++i) EXPECT_EQ(stored(ordered[i])->resOrder, static_cast<int64_t>(i)) << ordered[i];

  // The market folder "经典导读" lists its recommendations; one is subscribed into "常用工具".
  const auto& rows = folder->arrListdata();
  // Looked up by key, since the reordering has changed the position of the rows.
  const auto market = std::find_if(rows.begin(), rows.end(), [](const auto& res) { return res->resUID == "sub-market-classics"; });
  ASSERT_NE(market, rows.end());
  folder->didSelectedResInfo(*market);
  auto* reco = awaitTop<UserRecoInFolderViewController>();
  ASSERT_NE(reco, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !reco->isLoading() && !reco->listedRows().empty(); }, 20));
  EXPECT_EQ(keysOf(reco->listedRows()), (std::vector<std::string>{"reco-lunyu", "reco-shiji", "reco-shijing"}));
  EXPECT_FALSE(reco->footerView()->isHidden()) << "没有更多的专题了！";
  shot("05-recommendations.png");
  // Index 1 is "reco-shiji" in the order checked above.
  reco->didTriggerAddToEventInCellWithInfo(SubscribedItem(reco->listedRows()[1]));
  auto* chooser = awaitTop<MoveToFolderViewController>();
  ASSERT_NE(chooser, nullptr);
  chooser->moveDataToDestinationFid(503);
  // The message fades again, so it is polled while visible; hint() returns an empty string once
  // the layer is gone.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return hint(reco->messageView()) == "订阅成功"; }, 20));
  // The hint alone would not prove that anything was saved, so the local table is asked too.
  EXPECT_TRUE(rssSqlite().rssExist("8852", rssSqlite::kBoundAppTable, "siteUUID"));
  shot("06-subscribed.png");
  // Takes the folder and the recommendations off the stack, so the pointers to them must not be
  // used from here on.
  stack()->popToRootViewControllerAnimated(false);

  // 周以宁's list: her folder "诗词收藏" opens after the rights check, pinned first.
  stack()->pushViewController(ScreenMakers::make(UserSubscribedResViewController::kScreenName,
                                                 Json{{"showUserName", "周以宁"}, {"showUserUID", "80003"}}),
                              false);
  auto* zhou = awaitTop<UserSubscribedResViewController>();
  ASSERT_NE(zhou, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !zhou->isLoading() && !zhou->listedRows().empty(); }, 20));
  const auto& hers = zhou->listedRows();
  const auto poems = std::find_if(hers.begin(), hers.end(), [](const auto& res) { return res->resUID == "601"; });
  ASSERT_NE(poems, hers.end());
  zhou->didSelectedResInfo(*poems);
  // The folder is pushed only after the rights check, so this wait covers the service's answer as
  // well as the push.
  auto* herFolder = awaitTop<UserResInFolderViewController>();
  ASSERT_NE(herFolder, nullptr);
  EXPECT_EQ(herFolder->folderInfo()->cfName, "诗词收藏");
  // Read without a wait of its own, so the rows have to be in place when the push has ended. The
  // pinned topic must come first, and a swapped order would fail.
  EXPECT_EQ(keysOf(herFolder->listedRows()), (std::vector<std::string>{"zyn-topic-tang", "zyn-topic-ci"}));
  shot("07-her-folder.png");
}

}  // namespace
