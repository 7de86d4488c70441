/*
 * Drives two subscriptions, of a newspaper and of an audio book, from their markets back to the
 * shelves, in one process with a local service. The fixture keeps the lines the service logs, and
 * the test counts them to learn that a request has arrived. Waits run the main run loop until a
 * condition holds, so the screens go on working meanwhile. The launcher home must be open before
 * the first subscription, because the test expects it to report new sources to the server. Both
 * halves use the same subscription helper, and the request count runs on from one to the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/screens/RSSSiteListViewController.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/screens/SourceSubscribing.h"
#include "app/resource/screens/RssMarketViewController.h"
#include "app/resource/screens/AudioBookSearch.h"
#include "app/resource/screens/VideoCateViewController.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/rssAreaInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/widgets/UIMyTableView.h"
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

// The source markets against the local service: the demo user's newspaper shelf,
// its add button, the market's "导航" channel, the area 青川 (27 newspapers, two
// pages), a newspaper of the second page subscribed into the first folder; back on
// the shelf it is there and the launcher home told the server. Then the audio-book
// shelf's market, a search by words ("西游") and a subscription from the search.
class SourceMarketRoad : public ::testing::Test {
 protected:
  // The service starts first; if that fails, ASSERT_TRUE leaves SetUp before the state is reset or
  // a screen installed. GoogleTest then skips the test body but still runs TearDown.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-market", [this](const std::string& line) {
      std::fprintf(stderr, "local-service: %s\n", line.c_str());
      // The lock lets this callback run on another thread than requestsTo, which reads the same
      // vector from the test.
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

  // Input and client stop before the service they talk to goes away.
  void TearDown() override {
    UITouchInjector::shared().reset();
    client_.quit();
    ScreenMakers::removeMaker(LauncherHomeRequest::kScreen);
    // Members are destroyed in reverse order of declaration, so requests_ and mutex_ would go
    // before session_. Resetting the session here ends it while the members its callback writes to
    // still exist.
    session_.reset();
  }

  // Counts the log lines since the start of the test that hold the path between two spaces. The
  // spaces demand the whole path: a line with "/apis/scribe/addScribe?x=1" does not count for
  // "/apis/scribe/addScribe".
  size_t requestsTo(const std::string& path) {
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (const auto& line : requests_) count += line.find(" " + path + " ") != std::string::npos ? 1 : 0;
    return count;
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  template <class Screen>
  Screen* top() {
    // Null means that another kind of screen is on top, which lets callers use the result as a
    // condition while a push is under way.
    return dynamic_cast<Screen*>(stack()->topViewController());
  }
  template <class Screen>
  Screen* waitForTop(double seconds = 10) {
    // The predicate assigns found at each check, so a timeout leaves null here and callers have to
    // test the result.
    Screen* found = nullptr;
    RunLoop::main().runUntil([&] { return (found = top<Screen>()) != nullptr; }, seconds);
    return found;
  }
  // The home page's item `key` opened as the page's bridge opens it.
  void openHomeItem(MyHomepageViewController& home, const std::string& key) {
    ASSERT_TRUE(openHomePageItem(home, key)) << "the home page with its item " << key;
  }
  // Subscribes the source of the list's row into the first folder the picker lists.
  template <class Screen>
  void subscribeIntoFirstFolder(Screen& screen, const std::shared_ptr<rssSiteInfo>& site) {
    screen.collectionButtonPressedInRssSiteListCell(ResModel(site));
    auto* picker = waitForTop<MoveToFolderViewController>();
    // An ASSERT in a helper returns from the helper alone; the test itself goes on to its next
    // step.
    ASSERT_NE(picker, nullptr) << "the folder picker";
    awaitThenStill([&] { return !picker->arrListdata().empty(); });  // the picker's folders
    // Zero stands in when the wait ended without folders, since front() on an empty list is
    // undefined.
    int64_t fid = picker->arrListdata().empty() ? 0 : picker->arrListdata().front()->cfid;
    // The first row is the default, replaced by the first row whose kind is 0 or 1. With kinds 2,
    // 0, 1 the second row's cfid is taken; with neither kind present the first row's stays.
    for (size_t i = 0; i < picker->arrListdata().size(); ++i)
      if (const int64_t kind = picker->kindOfRow(i); kind == 0 || kind == 1) {
        fid = picker->arrListdata()[i]->cfid;
        break;
      }
    picker->moveDataToDestinationFid(fid);
    // Compares addresses, not just types: the very screen that opened the picker has to be on top
    // again.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<Screen>() == &screen; }, 5)) << "the picker closes";
  }
  void shot(const std::string& name) {
    // An alert would cover the screen in the picture, so it is cancelled without animation before
    // the wait for stillness.
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    awaitStillScreens();
    EXPECT_TRUE(writeScreenPicture(screenshotPath(name, "source-market-road")));
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
  std::mutex mutex_;
  // Grows through the whole test without being cleared, so the expected counts are running totals.
  std::vector<std::string> requests_;
};

}  // namespace

TEST_F(SourceMarketRoad, ANewspaperOfAnAreasSecondPageAndAnAudioBookFoundBySearchAreSubscribed) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  // Kept for both halves: the later items are opened through this pointer although the launcher
  // home lies above it in the stack.
  auto* home = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
  ASSERT_NE(home, nullptr);
  // The launcher home under the shelves tells the server of new subscriptions.
  ASSERT_TRUE(StartScreen::open(*client_.delegate(), LauncherHomeRequest::kScreen));
  ASSERT_NE(waitForTop<MySubscriptionViewController>(), nullptr);

  openHomeItem(*home, "home-newspapers");
  // Assigned inside the wait's condition, so once the wait succeeds it points to the shelf that
  // was checked.
  MediaShelfViewController* shelf = nullptr;
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return (shelf = top<MediaShelfViewController>()) && shelf->names().size() == 3; }, 30))
      << "the demo user's newspapers";
  shelf->addButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  auto* market = waitForTop<RssMarketViewController>();
  ASSERT_NE(market, nullptr);
  EXPECT_EQ(market->request().toolbarTitle, "报纸市场");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !market->arrRecommend().empty(); }, 30)) << "the recommendations";
  shot("recommend.png");

  market->setDefaultSelectedSegmentIndex(1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !market->areas().empty(); }, 30)) << "the areas";
  // Ends at size() when no area has the name; the assertion below stops the test before that index
  // is used.
  size_t area = 0;
  while (area < market->areas().size() && market->areas()[area]->areaName != "青川") ++area;
  ASSERT_LT(area, market->areas().size());
  market->didSelectRowAtIndexPath(market->categoryList().tableView(), NSIndexPath::indexPathForRow(static_cast<int64_t>(area), 0));
  auto* list = waitForTop<RSSSiteListViewController>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->request().cataName, "青川");
  // The first page holds 24 of the 27 newspapers. Waiting for the fetch to end as well keeps the
  // pull-up below from starting during a running load.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return list->sitesArray().size() == 24 && !list->isFetching(); }, 30));
  EXPECT_FALSE(list->hasLoadAllData());

  // Scrolled to the bottom and pulled up: the second page.
  UITableView& table = list->listWidget().tableView();
  // The lowest offset is the content's height less the visible height: 1200 in 800 gives 400.
  // Content shorter than the table would give a negative number, which max turns into 0.
  table.setContentOffset(CGPointMake(0, std::max<CGFloat>(0, table.contentSize().height - table.bounds().size.height)));
  // The pull-up's handler is called directly, so the load does not depend on the scroll being
  // noticed.
  list->DidPullUpTriggerRefreshInTableView(table);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return list->sitesArray().size() == 27 && !list->isFetching(); }, 30))
      << "the second page";
  EXPECT_TRUE(list->hasLoadAllData());
  // Rows 0 to 23 came with the first page, so index 24 is the first newspaper of the second.
  const auto picked = list->sitesArray()[24];
  const std::string pickedName = picked->siteName;
  // Must be false beforehand, or the same check after the helper would prove nothing.
  ASSERT_FALSE(SourceSubscribing::isSubscribed(*picked));
  subscribeIntoFirstFolder(*list, picked);
  EXPECT_TRUE(SourceSubscribing::isSubscribed(*picked));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return requestsTo("/apis/scribe/addScribe") == 1; }, 30))
      << "the launcher home tells the server";
  // Rows are rebuilt and laid out before the offset is worked out, as that reads contentSize. The
  // picked newspaper is third from the end, so the bottom of the list is what the picture needs.
  list->listWidget().reloadData();
  list->listWidget().layoutIfNeeded();
  table.setContentOffset(CGPointMake(0, std::max<CGFloat>(0, table.contentSize().height - table.bounds().size.height)));
  shot("list.png");

  // Back to the shelf: the new newspaper is on it.
  list->toggleGoBack();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<RssMarketViewController>() == market; }, 5));
  market->backButtonBepressed();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<MediaShelfViewController>() == shelf; }, 5));
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        // Asked anew at each check, because the shelf can be on top before its names are
        // refreshed. The local variable makes begin and end belong to one container.
        const auto names = shelf->names();
        return std::find(names.begin(), names.end(), pickedName) != names.end();
      },
      10))
      << pickedName << " on the shelf";
  // The three names from the start and the new one.
  EXPECT_EQ(shelf->names().size(), 4u);
  stack()->popViewControllerAnimated(false);
  ASSERT_NE(waitForTop<MySubscriptionViewController>(), nullptr);

  // The audio books: their market, a search, a subscription.
  openHomeItem(*home, "home-audiobooks");
  // This wait tests the screen's type alone. It can't be met by the newspaper shelf, because that
  // one was popped and the launcher home seen on top before the item was opened.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return (shelf = top<MediaShelfViewController>()) != nullptr; }, 30));
  awaitStillScreens();  // its push over
  shelf->addButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  auto* audio = waitForTop<VideoCateViewController>();
  ASSERT_NE(audio, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !audio->sitesArray().empty() && !audio->isUpdating(); }, 30))
      << "the first category's series";
  shot("audiobooks.png");
  audio->searchButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  awaitStillScreens();  // the search bar in place
  // Setting the text starts no search the test relies on; the return key's handler in the next
  // line does.
  audio->search().searchbar().setText("西游");
  EXPECT_TRUE(audio->search().textFieldShouldReturn(audio->search().searchbar()));
  auto* found = waitForTop<RSSSiteListViewController>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->request().cataName, "有声读物搜索");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !found->sitesArray().empty() && !found->isFetching(); }, 30));
  EXPECT_EQ(found->sitesArray().front()->siteName, "西游记（少儿版）");
  EXPECT_EQ(audio->search().searchRecordData().front(), "西游");
  const auto book = found->sitesArray().front();
  ASSERT_FALSE(SourceSubscribing::isSubscribed(*book));
  subscribeIntoFirstFolder(*found, book);
  EXPECT_TRUE(SourceSubscribing::isSubscribed(*book));
  // The newspaper's request is still in the log, so the audio book's makes it 2.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return requestsTo("/apis/scribe/addScribe") == 2; }, 30))
      << "the launcher home tells the server";
  // Two steps back, from the results to the market and from there to the shelf, with a wait after
  // each so that the next call meets a screen already on top.
  found->toggleGoBack();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<VideoCateViewController>() == audio; }, 5));
  audio->toggleGoBack();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<MediaShelfViewController>() == shelf; }, 5));
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        const auto names = shelf->names();
        return std::find(names.begin(), names.end(), "西游记（少儿版）") != names.end();
      },
      10));
}
