/*
 * Takes sources from the service to the device's databases, then stops the service and reads from
 * those databases alone. One test walks the whole road because each stage needs what the one
 * before stored: shelves fill the source table, the settings mark sources in it, the download run
 * stores their pages and texts, and the offline reader shows them. A second run with a slow source
 * is cancelled midway to show that a run can stop early. The settings screen stays at the bottom
 * of these steps, and the test returns to it between them. Results are checked both on the screens
 * and directly in the two SQLite stores.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/account/screens/AccountScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/me/screens/AboutViewController.h"
#include "app/me/screens/SetupViewController.h"
#include "app/news/screens/DownloadSettingsViewController.h"
#include "app/news/screens/DownloadViewController.h"
#include "app/news/screens/NewsDetailViewController.h"
#include "app/news/screens/NewsListViewController.h"
#include "app/news/screens/NewsScreens.h"
#include "app/news/screens/NewsWebDetailView.h"
#include "app/resource/screens/MediaShelfViewController.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/webapp/screens/WebAppScreens.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/JsonValues.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The offline road: the demo user's newspapers and reading sources reach the device
// through their shelves; in the settings, "离线设置" marks a newspaper and a reading
// source and "离线下载" fetches their first pages and texts; with the local service
// stopped, the newspaper's list and an article come from what was stored. Then the
// caches are cleared and the about screen opens.
class OfflineDownloadRoad : public ::testing::Test {
 protected:
  // Shared state is cleared before the screens are installed. The makers registered here are what
  // the test and the screens use to open each other by name.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-offline");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    WebAppScreens::install();
    ResourceScreens::install();
    NewsScreens::install();
    SetupViewController::install({});
  }
  // The client quits before the service session is released, and the named makers are removed so
  // that later tests start without them.
  void TearDown() override {
    client_.quit();
    for (const char* name : {NewsListViewController::kScreenName, NewsDetailViewController::kScreenName,
                             DownloadViewController::kScreenName, DownloadSettingsViewController::kScreenName,
                             SetupViewController::kScreenName, AboutViewController::kScreenName})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Null when no stack is selected; a dynamic_cast of null stays null, so awaitScreen can use this
  // without a check of its own.
  UIViewController* topScreen() { return stack() ? stack()->topViewController() : nullptr; }
  // The result of the wait isn't checked here: on a timeout the final cast gives null, and the
  // caller's assertion reports it. The cast is repeated after the screens have settled because the
  // top screen may have changed by then.
  template <class Screen>
  Screen* awaitScreen(double seconds = 15) {
    RunLoop::main().runUntil([this] { return dynamic_cast<Screen*>(topScreen()) != nullptr; }, seconds);
    awaitStillScreens();
    return dynamic_cast<Screen*>(topScreen());
  }
  // Returns void because the ASSERT macros leave the function with a plain return.
  void openHomeItem(MyHomepageViewController& home, const std::string& key) {
    ASSERT_TRUE(openHomePageItem(home, key));
  }
  // The shelf of a home item, shown until its sources are on the device.
  void visitShelf(MyHomepageViewController& home, const std::string& key, const std::string& source) {
    openHomeItem(home, key);
    auto* shelf = awaitScreen<MediaShelfViewController>(30);
    ASSERT_NE(shelf, nullptr);
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return rssSqlite().rssExist(source, rssSqlite::kSourceTable, "siteUUID"); }, 30))
        << source << " on the device";
    stack()->popViewControllerAnimated(false);
  }
  // An alert that happens to be up is cancelled first so that it doesn't cover the screen in the
  // picture.
  void shot(const std::string& name) {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    awaitStillScreens();
    EXPECT_TRUE(writeScreenPicture(screenshotPath(name)));
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

TEST_F(OfflineDownloadRoad, MarkedSourcesAreDownloadedAndReadWithTheServiceStoppedThenClearedAndAbout) {
  ASSERT_TRUE(client_.launchLoggedIn());
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  // A destructor puts the page host factory back even when an ASSERT leaves the test early. It
  // runs at the end of the body, before TearDown.
  struct OfflineEngineBack {
    ~OfflineEngineBack() { UIWebView::setPageHostFactory({}); }
  } engineBack;
  auto* home = dynamic_cast<MyHomepageViewController*>(topScreen());
  ASSERT_NE(home, nullptr);
  visitShelf(*home, "home-newspapers", "7101");
  visitShelf(*home, "home-webreading", "rss-5101");

  // The settings, "离线设置": the newspaper and the library's news marked.
  stack()->pushViewController(ScreenMakers::make(SetupViewController::kScreenName), false);
  // This pointer is used to the end of the test; it stays valid because the settings screen
  // remains on the stack under whatever is pushed later.
  auto* setup = awaitScreen<SetupViewController>();
  ASSERT_NE(setup, nullptr);
  setup->downloadSettings();
  auto* settings = awaitScreen<DownloadSettingsViewController>();
  ASSERT_NE(settings, nullptr);
  // The rows are matched by id, since the order of the sources isn't fixed here. buttonPressed
  // takes the row number, just as a tap on that row would.
  for (int64_t row = 0; row < static_cast<int64_t>(settings->sources().size()); ++row) {
    const std::string uuid = settings->sources()[static_cast<size_t>(row)]->siteUUID;
    if (uuid == "7101" || uuid == "rss-5101") settings->buttonPressed(row);
  }
  // Read from the database and not from the screen, so it shows that the marks were stored.
  EXPECT_EQ(rssSqlite().getAllOfflineRssInfo().size(), 2u);
  shot("offline-road-settings.png");
  stack()->popViewControllerAnimated(false);

  // "离线下载": both sources' first pages and their texts.
  setup->showDownloadController();
  auto* download = awaitScreen<DownloadViewController>();
  ASSERT_NE(download, nullptr);
  // The index counts from 0 and moves past the last source when the run completes, so with two
  // sources the end is 2. The running flag alone would also be false before the run starts.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return !download->isRunning() && download->currentDownloadCellIndex() == 2; }, 120))
      << "the run ends";
  EXPECT_EQ(download->hintBox().message(), "更新了2个订阅源，快去阅读吧");
  // One known article stands for the stored texts; the same one is checked again after the caches
  // are cleared.
  EXPECT_TRUE(rssSiteCacheSqlite().hasFullText("71010001", "7101"));
  shot("offline-road-run.png");
  stack()->popViewControllerAnimated(false);

  // The evening paper marked too: its pages answer slowly, and "取消" stops the run
  // in the middle of that source.
  setup->downloadSettings();
  settings = awaitScreen<DownloadSettingsViewController>();
  ASSERT_NE(settings, nullptr);
  for (int64_t row = 0; row < static_cast<int64_t>(settings->sources().size()); ++row)
    if (settings->sources()[static_cast<size_t>(row)]->siteUUID == "7104") settings->buttonPressed(row);
  // The two earlier marks are still stored, so the new one makes three.
  ASSERT_EQ(rssSqlite().getAllOfflineRssInfo().size(), 3u);
  stack()->popViewControllerAnimated(false);
  setup->showDownloadController();
  ASSERT_NE(awaitScreen<DownloadViewController>(), nullptr);
  // Holds the controller by shared pointer, because cancelling takes it off the stack and its
  // state is still read afterwards.
  auto slowRun = std::dynamic_pointer_cast<DownloadViewController>(stack()->viewControllers().back());
  ASSERT_NE(slowRun, nullptr);
  const auto ids = slowRun->sourceIds();
  // find gives the end when the id is missing, which turns into ids.size(); the next assertion
  // catches that. With three sources and the slow one last, the row would be 2.
  const auto slowRow = static_cast<int32_t>(std::find(ids.begin(), ids.end(), "7104") - ids.begin());
  ASSERT_LT(slowRow, static_cast<int32_t>(ids.size()));
  // The cancel has to fall inside the slow source, so the wait ends when the run is active at
  // exactly that row.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return slowRun->isRunning() && slowRun->currentDownloadCellIndex() == slowRow; }, 120))
      << "the run reaches the slow source";
  slowRun->cancelDownload();
  // The cancel isn't instant, so the counts below wait until the run has ended.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !slowRun->isRunning(); }, 30)) << "the run stops";
  EXPECT_EQ(topScreen(), setup) << "cancelling leaves the screen";
  int slowTexts = 0;
  // hasFullText adds 1 for a stored text and 0 otherwise, over six article ids. A completed source
  // would give 6, so anything below shows that the run was cut short.
  for (int id = 71040001; id <= 71040006; ++id) slowTexts += rssSiteCacheSqlite().hasFullText(std::to_string(id), "7104");
  EXPECT_LT(slowTexts, 6) << "the source's pages after the cancel were never fetched";
  // A run that completes leaves the index equal to the number of sources, as the first run did
  // with 2; a cancelled one stays below it.
  EXPECT_LT(slowRun->currentDownloadCellIndex(), static_cast<int32_t>(ids.size()));
  // Lets the cancelled controller go before the offline part begins.
  slowRun.reset();

  // The service stops: the newspaper's list and an article come from the device.
  session_->service().stop();
  stack()->pushViewController(
      ScreenMakers::make(NewsListViewController::kScreenName,
                         Json{{"siteUUID", "7101"}, {"siteName", "青川日报"}, {"siteType", 1}, {"fromMainPage", 1}}),
      false);
  auto* list = awaitScreen<NewsListViewController>();
  ASSERT_NE(list, nullptr);
  // A list that has stopped updating may still be empty, so both conditions are needed before row
  // 0 is selected.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !list->isUpdating() && list->newsCount() > 0; }, 30));
  list->didSelectRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(0, 0));
  auto* reader = awaitScreen<NewsDetailViewController>();
  ASSERT_NE(reader, nullptr);
  auto* page = dynamic_cast<NewsWebDetailView*>(reader->pageAtIndex(0));
  ASSERT_NE(page, nullptr);
  // The flag tells that the text was found, the script that it reached the page. The script gives
  // an empty string while there is no h1, so the wait continues until the heading has text.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return page->hasLoadFullText() && !page->webView().stringByEvaluatingJavaScriptFromString("document.querySelector('h1') ? document.querySelector('h1').textContent : ''").empty(); }, 30))
      << "the stored text";
  EXPECT_EQ(reader->loadsStarted(), 0) << "no request: the text was on the device";
  ASSERT_TRUE(awaitPageStanding(page->webView())) << "the text in the reader's font";
  shot("offline-road-reader.png");
  // Two pops, one for the reader and one for the list, lead back to the settings screen.
  stack()->popViewControllerAnimated(false);
  stack()->popViewControllerAnimated(false);

  // Clearing the caches, then about.
  setup->clearReadCache();
  // Clearing goes on after the call returns, so the message and the store are checked once it has
  // finished.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !setup->isClearing(); }, 30));
  EXPECT_EQ(setup->hintBox().message(), "清理缓存完成");
  // The article that was stored by the first run and could be read offline is now gone from the
  // cache.
  EXPECT_FALSE(rssSiteCacheSqlite().hasFullText("71010001", "7101"));
  setup->AboutMe();
  ASSERT_NE(awaitScreen<AboutViewController>(), nullptr);
  shot("offline-road-about.png");
}

}  // namespace
