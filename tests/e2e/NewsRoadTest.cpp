/*
 * Drives an in-process client against a service session of its own and judges each step by what
 * screens, store and web pages then hold. The helpers share one pattern: trigger a step, run the
 * main run loop until a condition holds or the time is up, then hand back the screen or page
 * found. Page content is read by evaluating scripts in the web view and comparing the answer with
 * the list's own record. The single test is one chain: favourites made in its first part are the
 * data of the next, so its steps cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include "app/account/screens/AccountScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/news/data/FavoriteController.h"
#include "app/news/screens/FavoriteDetailViewController.h"
#include "app/news/screens/NewsDetailViewController.h"
#include "app/news/screens/NewsListViewController.h"
#include "app/news/screens/NewsScreens.h"
#include "app/news/screens/NewsWebDetailView.h"
#include "app/resource/screens/MediaShelfViewController.h"
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/webapp/screens/WebAppScreens.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/JsonValues.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The news road against the local service, its pages in the web engine: the demo
// user's "报纸" shelf, a newspaper's list from the news service, an article, the next
// one, a favourite and a larger font; then "网络阅读", a source's item whose page
// subscribes the reading weekly through the page bridge and the folder picker.
class NewsRoad : public ::testing::Test {
 protected:
  // The session comes first because a failed assertion returns from here before any screen is
  // installed. The test body is then skipped, but TearDown still runs, so it has to cope with a
  // half-made fixture. State is reset ahead of the installs, so that they start from a fresh
  // application.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-news");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    WebAppScreens::install();
    ResourceScreens::install();
    NewsScreens::install();
  }
  // The client quits while the service session still exists; the session is dropped last.
  void TearDown() override {
    client_.quit();
    ScreenMakers::removeMaker(NewsListViewController::kScreenName);
    ScreenMakers::removeMaker(NewsDetailViewController::kScreenName);
    session_.reset();
  }

  // Looked up at each call, because the selected stack can change; topScreen passes a missing
  // stack on as null instead of dereferencing it.
  UINavigationController* stack() { return client_.selectedStack(); }
  UIViewController* topScreen() { return stack() ? stack()->topViewController() : nullptr; }
  // The wait's own result is ignored: the cast is done again once the screens are still, so a
  // time-out, or another screen on top by then, gives null. Callers must check for it.
  template <class Screen>
  Screen* awaitScreen(double seconds = 15) {
    RunLoop::main().runUntil([this] { return dynamic_cast<Screen*>(topScreen()) != nullptr; }, seconds);
    awaitStillScreens();
    return dynamic_cast<Screen*>(topScreen());
  }
  // The home page's item of that key, handed over as its bridge hands it.
  void openHomeItem(MyHomepageViewController& home, const std::string& key) {
    ASSERT_TRUE(openHomePageItem(home, key)) << "the home page's item " << key;
  }
  // Opens the shelf's source of that name.
  NewsListViewController* openSource(const std::string& name) {
    auto* shelf = awaitScreen<MediaShelfViewController>(30);
    EXPECT_NE(shelf, nullptr);
    if (!shelf) return nullptr;
    // The shelf can be on top before its names have arrived, so the name itself is awaited, not
    // just the screen.
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] {
          const auto names = shelf->names();
          return std::find(names.begin(), names.end(), name) != names.end();
        },
        30));
    const auto names = shelf->names();
    // The shelf is selected by position, the distance from the first name: a source standing third
    // gives 2.
    shelf->didSelectedItem(std::find(names.begin(), names.end(), name) - names.begin());
    auto* list = awaitScreen<NewsListViewController>();
    EXPECT_NE(list, nullptr) << name;
    if (list) {
      // A pushed list may still be empty or loading; callers read record 0 straight away, so both
      // conditions have to hold.
      EXPECT_TRUE(RunLoop::main().runUntil([&] { return list->newsCount() > 0 && !list->isUpdating(); }, 30));
    }
    return list;
  }
  // The reader's page of that index once its page ran its bridge.
  NewsWebDetailView* awaitPage(NewsDetailViewController& reader, int64_t index) {
    // The page is looked up afresh on every turn, so a page built or replaced during the wait is
    // the one returned.
    NewsWebDetailView* page = nullptr;
    RunLoop::main().runUntil(
        [&] {
          page = dynamic_cast<NewsWebDetailView*>(reader.pageAtIndex(index));
          // Loaded text alone is not enough: the bridge object is asked for a value, which it can
          // give only after the page's script has run. Tests that click or read styles rely on
          // that.
          return page && page->hasLoadFullText() &&
                 page->webView().stringByEvaluatingJavaScriptFromString("jsBridge.device") == "ios";
        },
        30);
    return page;
  }
  static std::string js(NewsWebDetailView& page, const std::string& script) {
    return page.webView().stringByEvaluatingJavaScriptFromString(script);
  }
  void shot(const std::string& name) {
    // An alert still showing would cover the picture, so it is closed through its cancel button,
    // without animation.
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    awaitStillScreens();
    EXPECT_TRUE(writeScreenPicture(screenshotPath(name)));
  }

  // Members are destroyed in reverse order, so the client goes before the session here as well.
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

TEST_F(NewsRoad, ANewspapersArticlesAFavouriteAndAFontThenAPageThatSubscribesThroughTheBridge) {
  ASSERT_TRUE(client_.launchLoggedIn());
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  // A guard object, since a failed ASSERT returns from the middle of the test: its destructor
  // clears the page host factory on every way out, before TearDown. Locals declared later, such as
  // the pager, are released before it.
  struct NewsEngineBack {
    ~NewsEngineBack() { UIWebView::setPageHostFactory({}); }
  } engineBack;
  auto* home = dynamic_cast<MyHomepageViewController*>(topScreen());
  ASSERT_NE(home, nullptr);

  // "报纸": the newspaper's first page of twenty articles, in its sections.
  openHomeItem(*home, "home-newspapers");
  NewsListViewController* list = openSource("青川日报");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->newsCount(), 20u);
  EXPECT_EQ(list->newsInfoAtIndex(0)->revision, "第01版：要闻");
  // Twenty articles are one page, and the list must know that more can follow.
  EXPECT_FALSE(list->hasLoadAllData());
  shot("news-newspaper-list.png");

  // An article: its own page from the news host, with the bridge script of that host.
  list->didSelectRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(0, 0));
  auto* reader = awaitScreen<NewsDetailViewController>();
  ASSERT_NE(reader, nullptr);
  NewsWebDetailView* page = awaitPage(*reader, 0);
  ASSERT_NE(page, nullptr) << "the first article's page";
  EXPECT_EQ(js(*page, "document.querySelector('h1').textContent"), list->newsInfoAtIndex(0)->newsTitle);
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return list->newsInfoAtIndex(0)->alreadyReaded == 1; }, 10));
  // The reader's text size, which the page takes from the bridge after its load, and
  // the page drawn with it (before it, the page's own size).
  const std::string firstSize = std::to_string(page->fontSize()) + "px";
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return js(*page, "document.body.style.fontSize") == firstSize; }, 10));
  awaitPagesOnScreenStanding();
  shot("news-reader-newspaper.png");
  // This article is kept first and the next one second; the favourites list further down depends
  // on that order.
  reader->favoriteButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(reader->messageBox().message(), "收藏成功");

  // The next article, by a swipe to the left.
  const CGFloat width = reader->contentScrollView().bounds().size.width;
  // A swipe is played in three parts: the drag begins, the offset moves one full width, the paging
  // comes to rest. With a width of 320, offset 320 is page 1.
  reader->scrollViewWillBeginDragging(reader->contentScrollView());
  reader->contentScrollView().setContentOffset(CGPointMake(width, 0));
  reader->pagingDidRest();
  NewsWebDetailView* next = awaitPage(*reader, 1);
  ASSERT_NE(next, nullptr) << "the next article's page";
  EXPECT_EQ(js(*next, "document.querySelector('h1').textContent"), list->newsInfoAtIndex(1)->newsTitle);

  // A favourite, and the font one level up: the page hears its size.
  reader->favoriteButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(reader->messageBox().message(), "收藏成功");
  // Asked through a controller made on the spot, so the answer does not come from the reader's own
  // state.
  EXPECT_TRUE(FavoriteController().getFavoriteState(*list->newsInfoAtIndex(1)));
  const int64_t before = reader->fontLevel();
  reader->fontButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Read after the tap, so it is the new size: 20 would be awaited as "20px". The level is only
  // required to differ from the earlier one.
  const std::string size = std::to_string(reader->fontSize()) + "px";
  EXPECT_NE(reader->fontLevel(), before);
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return js(*next, "document.body.style.fontSize") == size; }, 10))
      << "the page's own script sets " << size;
  shot("news-reader-favourite-font.png");
  // Copied as strings before the pops, because the list they come from leaves the stack. The three
  // pops take away reader, list and shelf, which brings the home page back.
  const std::string firstTitle = list->newsInfoAtIndex(0)->newsTitle, secondTitle = list->newsInfoAtIndex(1)->newsTitle;
  stack()->popViewControllerAnimated(false);
  stack()->popViewControllerAnimated(false);
  stack()->popViewControllerAnimated(false);

  // The favourites, the newest first: the pager opens the second article's page from
  // the news host, a swipe shows the first, and the reader's back leaves the pager.
  stack()->pushViewController(ScreenMakers::make(NewsListViewController::kScreenName, Json{{"listStyle", 2}}), false);
  auto* favourites = awaitScreen<NewsListViewController>();
  ASSERT_NE(favourites, nullptr);
  ASSERT_EQ(favourites->newsCount(), 2u);
  EXPECT_EQ(favourites->newsInfoAtIndex(0)->newsTitle, secondTitle);
  shot("news-road-favourites.png");
  favourites->didSelectRowAtIndexPath(favourites->tableView(), NSIndexPath::indexPathForRow(0, 0));
  ASSERT_NE(awaitScreen<FavoriteDetailViewController>(), nullptr);
  // Held by a shared pointer, not a raw one: the pager leaves the stack when its reader goes back,
  // and its count of that is still read afterwards.
  auto pager = std::dynamic_pointer_cast<FavoriteDetailViewController>(stack()->viewControllers().back());
  ASSERT_NE(pager, nullptr);
  // Finds a reader by its favourite index among the pages the pager keeps at the moment, and gives
  // null for one it has not built.
  auto favouriteReader = [&](int64_t index) -> NewsDetailViewController* {
    for (const auto& kept : pager->pageBuffer())
      if (kept.favoriteIndex == index) return dynamic_cast<NewsDetailViewController*>(kept.controller.get());
    return nullptr;
  };
  ASSERT_NE(favouriteReader(0), nullptr);
  ASSERT_NE(favouriteReader(1), nullptr) << "the neighbour is built too";
  // The inner reader is asked for the same index as the favourite: 0 here, 1 after the swipe.
  NewsWebDetailView* favouritePage = awaitPage(*favouriteReader(0), 0);
  ASSERT_NE(favouritePage, nullptr);
  EXPECT_EQ(js(*favouritePage, "document.querySelector('h1').textContent"), secondTitle);
  const CGFloat pagerWidth = pager->contentScrollView().bounds().size.width;
  pager->scrollViewWillBeginDragging(pager->contentScrollView());
  pager->contentScrollView().setContentOffset(CGPointMake(pagerWidth, 0));
  pager->pagingDidRest();
  EXPECT_EQ(pager->currentNewsIndex(), 1);
  NewsWebDetailView* olderPage = awaitPage(*favouriteReader(1), 1);
  ASSERT_NE(olderPage, nullptr);
  EXPECT_EQ(js(*olderPage, "document.querySelector('h1').textContent"), firstTitle);
  shot("news-road-favourites-pager.png");
  // The back call goes to the reader inside the pager, yet the pager as a whole must leave, and be
  // told exactly once.
  favouriteReader(1)->newsDetailGoBack();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topScreen() == favourites; }, 10)) << "back on the list";
  EXPECT_EQ(pager->toldGoingBack(), 1);
  EXPECT_EQ(favourites->newsCount(), 2u);
  pager.reset();
  stack()->popViewControllerAnimated(false);

  // "网络阅读": the library's news, an item whose page offers the reading weekly.
  openHomeItem(*home, "home-webreading");
  NewsListViewController* sources = openSource("图书馆新闻");
  ASSERT_NE(sources, nullptr);
  EXPECT_EQ(sources->newsCount(), 20u);
  shot("news-web-list.png");
  sources->didSelectRowAtIndexPath(sources->tableView(), NSIndexPath::indexPathForRow(1, 0));
  auto* itemReader = awaitScreen<NewsDetailViewController>();
  ASSERT_NE(itemReader, nullptr);
  // Row 1 was chosen, so the reader's page is 1 too, not 0.
  NewsWebDetailView* itemPage = awaitPage(*itemReader, 1);
  ASSERT_NE(itemPage, nullptr);
  EXPECT_TRUE(RunLoop::main().runUntil(
      [&] { return js(*itemPage, "document.getElementById('subscribe').textContent") == "订阅读书周刊"; }, 10))
      << "the client told the page the weekly is not subscribed";
  // The trailing 'ok' gives the script a string as its value, since click() itself returns
  // nothing.
  js(*itemPage, "document.getElementById('subscribe').click(); 'ok'");
  auto* picker = awaitScreen<MoveToFolderViewController>();
  ASSERT_NE(picker, nullptr) << "the folder picker";
  picker->moveDataToDestinationFid(-1);
  // The reader stayed beneath the picker on the stack, so its pointer, and that of its page, are
  // still the ones to check.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topScreen() == itemReader; }, 10));
  // The subscription is checked in the store first, then in the page, whose label changes only
  // after the news has travelled back through the bridge; hence the second check waits.
  EXPECT_TRUE(rssSqlite().rssExist("rss-5103", rssSqlite::kSourceTable, "siteUUID"));
  EXPECT_TRUE(RunLoop::main().runUntil(
      [&] { return js(*itemPage, "document.getElementById('subscribe').textContent") == "已订阅读书周刊"; }, 10))
      << "the page heard the new state";
  EXPECT_EQ(itemPage->messageBox().message(), "订阅成功");
  shot("news-reader-subscribed.png");
}

}  // namespace
