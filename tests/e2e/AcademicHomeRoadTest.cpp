/*
 * Walks the academic home in one long test, with the whole client running in process against a
 * local service. The fixture starts the service, resets the shared state and registers the screens
 * by name, and takes all that down afterwards. The test moves along the selected tab's navigation
 * stack: it acts on a screen, casts the new top controller to the expected type and waits for its
 * loading to end before it reads data. Steps build on one another, as the history word exists only
 * because of the search before it. Pictures are written on the way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/academic/screens/browse/academicCatagoryViewController.h"
#include "app/academic/screens/detail/DetailViewController.h"
#include "app/academic/screens/home/AcademicViewController.h"
#include "app/academic/screens/home/ScanHistoryViewController.h"
#include "app/academic/screens/search/AcademicMainPageSearchView.h"
#include "app/academic/screens/search/AcademicScreens.h"
#include "app/academic/screens/search/academicSearchBrowser.h"
#include "app/academic/screens/search/academicSearchbar.h"
#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/foundation/state/AppState.h"
#include "app/academic/data/store/academicSqlite.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The academic home from the home tab's "学术资源" against the local service, after
// the demo login: each channel's hot list, a journal search and its history word,
// "导航", a hot book's page; then the scan history.
class AcademicHomeRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-academic-home");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    AcademicScreens::install();
  }
  void TearDown() override {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    // Makers are registered globally by name and would outlast this test if they were left in
    // place.
    for (const char* name : {AcademicViewController::kScreenName, ScanHistoryViewController::kScreenName,
                             academicSearchBrowser::kScreenName, DetailViewController::kScreenName,
                             academicCatagoryViewController::kScreenName})
      ScreenMakers::removeMaker(name);
    // The client stops while the service still runs, so that it never talks to a service that has
    // gone.
    client_.quit();
    session_.reset();
  }
  // Looked up anew at each use, because it depends on the tab selected at that moment.
  UINavigationController* stack() { return client_.selectedStack(); }
  // Turns the main run loop, so replies and animations go on while the test waits. The limit keeps
  // a reply that never comes from hanging the run; callers assert the result.
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 60); }
  // Waits for the screens to stand still, so that no picture shows half an animation. A picture
  // that fails is reported, but the walk goes on.
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // These are the four channels whose hot lists the test counts; channel 4 is not among them, so
  // it is not waited for.
  bool hotListsLoaded(AcademicViewController& home) {
    for (int64_t channel : {1, 2, 3, 5})
      if (home.isLoadingHot(channel)) return false;
    return true;
  }

  std::unique_ptr<ServiceSession> session_;
  // Declared after the session and so destroyed before it, the same order as in TearDown.
  InProcessClient client_;
};

}  // namespace

TEST_F(AcademicHomeRoad, HotListsAJournalSearchItsHistoryTheCategoriesAHotBookAndTheScanHistory) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  auto* homeTab = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
  ASSERT_NE(homeTab, nullptr);

  // "学术资源" on the home page, handed to the home tab as the page's bridge hands it.
  ASSERT_TRUE(openHomePageItem(*homeTab, "home-academic")) << "the home page with the item 学术资源";
  AcademicViewController* home = nullptr;
  // The pointer is set again on each turn of the wait. While the home tab is still on top the cast
  // gives null, and the null test keeps hotListsLoaded() from being called on it.
  ASSERT_TRUE(await([&] {
    home = dynamic_cast<AcademicViewController*>(stack()->topViewController());
    return home && hotListsLoaded(*home);
  })) << "学术资源 opens the academic home";
  EXPECT_EQ(home->hotList(1).size(), 6u);
  EXPECT_EQ(home->hotList(2).size(), 4u) << "青川大学's hot journals";
  EXPECT_EQ(home->hotList(3).size(), 3u);
  EXPECT_EQ(home->hotList(5).size(), 3u);
  // Shown, the channel bar scrolls back from its right end to its start.
  ASSERT_TRUE(await([&] { return home->channelListView().contentOffset().x == 0; }));
  shot("academic-home-books.png");
  const struct {
    int64_t position;
    const char* picture;
  } channels[] = {{1, "academic-home-chapters.png"}, {2, "academic-home-journals.png"},
                  {3, "academic-home-newspapers.png"}, {4, "academic-home-videos.png"}};
  // Positions in the bar are not channel numbers: videos stand at position 4, while journals have
  // the number 2 in both. The event is sent straight to the button, so it need not be scrolled
  // into view.
  for (const auto& c : channels) {
    home->channelListView().buttonAtIndex(c.position)->sendActionsForControlEvents(UIControlEventTouchUpInside);
    shot(c.picture);
  }

  // Journals: a search, its results, back; the word is in the journals' history.
  home->channelListView().buttonAtIndex(2)->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(home->channelType(), 2);
  // The delegate calls are made by hand in the order typing would cause them: editing begins, the
  // text is there, return is pressed.
  home->textFieldShouldBeginEditing(home->searchbar());
  home->searchbar().setText("图书馆");
  ASSERT_TRUE(home->textFieldShouldReturn(home->searchbar()));
  // The results screen is pushed at once, so no wait is needed for it, only for its data.
  auto* results = dynamic_cast<academicSearchBrowser*>(stack()->topViewController());
  ASSERT_NE(results, nullptr);
  ASSERT_TRUE(await([&] { return !results->fetching(); }));
  EXPECT_EQ(results->searchStatus().channelType, 2);
  EXPECT_FALSE(results->listdata().empty());
  shot("academic-home-search-results.png");
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(awaitTopIs(*stack(), home));
  // Exactly one word under channel 2: the search was recorded once, for the channel it was made
  // in.
  EXPECT_EQ(home->searchRecords(2), std::vector<std::string>{"图书馆"});
  home->textFieldShouldBeginEditing(home->searchbar());
  EXPECT_TRUE(awaitThenStill([&] { return home->searchRecordView().searchRecordArray() == std::vector<std::string>{"图书馆"}; }))
      << "the search history";
  shot("academic-home-history.png");
  home->cellSelectWithTitle("图书馆");
  // The earlier results screen was popped, so the pointer must be taken again from the stack.
  results = dynamic_cast<academicSearchBrowser*>(stack()->topViewController());
  ASSERT_NE(results, nullptr) << "the history word searches again";
  EXPECT_EQ(results->searchStatus().searchWords, "图书馆");
  ASSERT_TRUE(await([&] { return !results->fetching(); }));
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(awaitTopIs(*stack(), home));

  // "导航": the journal categories.
  home->navigationBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The categories take over the home's present channel, still journals from the step above.
  auto* categories = dynamic_cast<academicCatagoryViewController*>(stack()->topViewController());
  ASSERT_NE(categories, nullptr);
  EXPECT_EQ(categories->channelType(), 2);
  ASSERT_TRUE(await([&] { return !categories->loading(); }));
  EXPECT_FALSE(categories->listdata().empty());
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(awaitTopIs(*stack(), home));

  // A hot book's page, loaded from the link rebuilt from its "d" and "rzNumber".
  home->channelListView().buttonAtIndex(0)->sendActionsForControlEvents(UIControlEventTouchUpInside);
  home->didSelectRowAtIndexPath(home->tableView().tableView(), NSIndexPath::indexPathForRow(0, 0));
  auto* book = dynamic_cast<DetailViewController*>(stack()->topViewController());
  ASSERT_NE(book, nullptr) << "a hot book opens its page";
  ASSERT_TRUE(await([&] { return !book->loading(); }));
  EXPECT_FALSE(book->buttonTitles().empty()) << "the page's details came from the rebuilt link";
  shot("academic-home-hot-book.png");
  // Pops the home as well, so neither home nor book is used after this.
  stack()->popToRootViewControllerAnimated(false);
  ASSERT_TRUE(awaitTopIs(*stack(), homeTab));

  // The scan history with two entries: one found again by its ISBN, one holdings page.
  academicSqlite store;
  // The database, the table and both entries must be there before the history screen is pushed, as
  // its list is checked without a wait.
  store.createAcademicSqlite();
  store.createTableScanHistoryList();
  book_info holdings;
  holdings.m_book_name = "Hortus Litterarum";
  holdings.m_book_auth = "Marcus Aurelius Lentulus";
  // This entry has a holdings address but no ISBN of its own. Saved first, it ends up second in
  // the list.
  holdings.m_gcUrl = "http://book.search.library.test/holdings?sw=9787111128069";
  store.saveBookInforToScanHistoryList(holdings);
  book_info scanned;
  scanned.m_book_name = "山居随笔";
  scanned.m_book_auth = "林清远";
  scanned.m_publish_date = "2014";
  scanned.m_isbn = "9787020002207";
  scanned.m_rzid = "rz-9787020002207";
  scanned.m_gcUrl = "http://book.search.library.test/holdings?isbnstr=9787020002207";
  store.saveBookInforToScanHistoryList(scanned);
  stack()->pushViewController(ScreenMakers::make(ScanHistoryViewController::kScreenName), false);
  auto* history = dynamic_cast<ScanHistoryViewController*>(stack()->topViewController());
  ASSERT_NE(history, nullptr) << "the scan history by its name";
  ASSERT_EQ(history->listdata().size(), 2u);
  EXPECT_EQ(history->listdata()[0]->m_book_name, "山居随笔") << "newest first";
  shot("scan-history-list.png");
  // Entry 0 is the one with an ISBN. Its page appears only after a lookup, hence the wait; if that
  // fails, the text of a visible alert goes into the report.
  history->openEntry(0);
  ASSERT_TRUE(await([&] { return dynamic_cast<DetailViewController*>(stack()->topViewController()) != nullptr; }))
      << (UIAlertView::visibleAlert() ? UIAlertView::visibleAlert()->message() : "");
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(awaitTopIs(*stack(), history));
  history->switchEditStatus();
  shot("scan-history-delete.png");
  // Always deletes row 0, as the rest move up. The loop relies on each deletion shortening
  // listdata(): two entries take two turns.
  while (!history->listdata().empty())
    history->commitEditingStyle(history->table().tableView(), UITableViewCellEditingStyleDelete,
                                NSIndexPath::indexPathForRow(0, 0));
  ASSERT_NE(history->defaultView(), nullptr);
  EXPECT_FALSE(history->defaultView()->isHidden());
  shot("scan-history-empty.png");
}
