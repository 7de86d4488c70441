/*
 * Tests the media shelf from its stored sources to its tiles: merging the server's list with the
 * store, editing and deleting, moving, searching, opening a source, caching covers and drawing
 * labels. A test fills the local database and the fake service's replies first and then opens the
 * shelf, because opening reads the one and asks for the other. Replies arrive through the run
 * loop, so tests wait for a visible effect before they compare. Shelf types and stored source
 * types are different numbers: shelves 1, 2 and 3 show sources of the same number, shelf 4 shows
 * type 0, and shelf 5 shows journals from the table of bound apps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/screens/MediaShelfItems.h"
#include "app/resource/screens/MediaShelfKinds.h"
#include "app/resource/screens/MediaShelfViewController.h"
#include "app/resource/screens/RSSSiteListViewController.h"
#include "app/resource/screens/RssMarketViewController.h"
#include "app/resource/data/records/VideoCateRequest.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/data/RssSyncUtils.h"
#include "app/resource/data/records/MediaShelfRequest.h"
#include "app/resource/data/records/RssSiteNotice.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/grids/QMMediaShelfView.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// A "getUserScribes" entry: scribeType 2 newspaper, 3 video, 4 audio book, 5 web reading.
Json scribe(const std::string& uuid, const std::string& name, int scribeType, const Json& extra = Json::object()) {
  Json entry{{"uuid", uuid}, {"name", name}, {"scribeType", scribeType}, {"cover", ""}};
  // Extra keys are assigned after the defaults, so they replace them: an extra "cover" takes the
  // place of the empty one.
  for (const auto& [key, value] : extra.items()) entry[key] = value;
  return entry;
}

// The ids are derived from one text: aid "2" gives appid "j2" and a page address ending in "/j/2".
// The default category makes the entry a journal; with "0" it is another app that shares the
// table.
Json journal(const std::string& aid, const std::string& name, const std::string& cataid = "100000006") {
  return Json{{"aid", aid},       {"appid", "j" + aid}, {"appname", name},
              {"cataid", cataid}, {"available", "1"},   {"needLogin", "0"},
              {"appurl", "http://127.0.0.1:1/j/" + aid}, {"logopath", ""}};
}

// Opens the shelf with the real resource screens installed, so the screens it leads to can be real
// ones as well.
class MediaShelfTest : public ListScreenFixture {
 protected:
  void SetUp() override {
    ListScreenFixture::SetUp();
    rssSqlite().createRssSiteSubscription();
    ResourceScreens::install();
    // Changes waiting to be sent are kept per user and alter a merge, so a test must start with
    // none.
    RssSyncUtils::removeAllUnFinishedActionsForUSer("u1");
  }
  void TearDown() override {
    // Makers are registered for the whole process; those of the screens used here are removed, so
    // that they do not reach into other tests.
    ScreenMakers::removeMaker(MediaShelfRequest::kScreen);
    ScreenMakers::removeMaker(RSSSiteListRequest::kScreen);
    ScreenMakers::removeMaker(RssMarketRequest::kScreen);
    ScreenMakers::removeMaker(VideoCateRequest::kScreen);
    ListScreenFixture::TearDown();
  }
  // Writes straight to the store, as if the source had been subscribed earlier. The type is the
  // stored one, not the scribeType of the server's entries.
  void storeSite(const std::string& uuid, const std::string& name, int64_t type, int64_t order,
                 int64_t childCount = 0) {
    rssSiteInfo site;
    site.siteUUID = uuid;
    site.siteName = name;
    site.siteType = type;
    site.siteOrder = order;
    site.siteChildCount = childCount;
    rssSqlite().addToRssSiteSubscription(site);
  }
  void storeJournal(const Json& object, int64_t order) {
    auto app = WebappDictInfoParser::parserRssAppInfoInDictInfo(object);
    // The parsed object has no shelf position in its input, so it is set before the row is
    // written.
    app->siteOrder = order;
    rssSqlite().addToRssAppSubscription(*app, rssSqlite::kBoundAppTable);
  }
  // Opens the shelf by its name, as the function links do, and waits for its first sync.
  void open(int type, const Json& scribes = Json(), const char* waitPath = nullptr) {
    // Without a list the service's replies stay as the test set them before.
    if (!scribes.is_null()) service.onJson("/apis/scribe/getUserScribes", scribes);
    // Earlier requests are forgotten, so the wait below cannot be met by a previous opening.
    service.clearRequests();
    shelf = std::dynamic_pointer_cast<MediaShelfViewController>(
        ScreenMakers::make("MediaShelfViewController", Json{{"mediaViewType", type}}));
    ASSERT_NE(shelf, nullptr);
    push(shelf);
    if (waitPath) {
      // This waits for the request to reach the service, not for its reply to be merged. Tests
      // that depend on the merge therefore also wait for the names or rows they expect.
      ASSERT_TRUE(RunLoop::main().runUntil([this, waitPath] { return !service.requestsTo(waitPath).empty(); }, 10));
      settle();
    }
  }
  // Reads the database and not the screen, so it also finds sources of a type that the open shelf
  // does not show.
  std::vector<std::string> storedOfType(int64_t type) const {
    std::vector<std::string> found;
    for (const auto& site : rssSqlite().allRssInforForCurrentUser())
      if (site->siteType == type) found.push_back(site->siteName);
    return found;
  }
  // Gives null when the view at this index is not a shelf item, so callers that poll check the
  // pointer first.
  std::shared_ptr<myMediaShelfItem> tile(int64_t index) const {
    return std::dynamic_pointer_cast<myMediaShelfItem>(shelf->shelfView()->itemViewAtIndex(index));
  }

  std::shared_ptr<MediaShelfViewController> shelf;
};

// One case for each outcome of a merge: n1 and n2 are on both sides, n3 waits to be added, n4 is
// gone from the server, n5 waits to be removed, and a and b are new.
TEST_F(MediaShelfTest, TheServersListMergesWithThePendingLocalChanges) {
  storeSite("n1", "旧报一", 1, 0);
  storeSite("n2", "离线删除后仍在服务器", 1, 1);
  storeSite("n3", "离线添加", 1, 2);
  storeSite("n4", "服务器已无", 1, 3);
  storeSite("v1", "视频不动", 2, 4);
  // The pending addition protects n3, which the server does not list; the pending removal keeps n5
  // out although the server still lists it.
  RssSyncUtils::saveUnFinishedAction(RssSyncUtils::kAddAction, "n3", 1, "u1");
  RssSyncUtils::saveUnFinishedAction(RssSyncUtils::kRemoveAction, "n5", 1, "u1");
  // n5 was removed offline; A and B are new.
  open(1,
       {{"result", 1},
        {"scribeList", {scribe("n1", "旧报一", 2), scribe("n2", "离线删除后仍在服务器", 2), scribe("n5", "离线删除", 2),
                        scribe("a", "A", 2), scribe("b", "B", 2)}}},
       "/apis/scribe/getUserScribes");
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return shelf->names().size() == 5; }, 10));
  // New sources go in front, the later one of the list foremost, so A then B gives B, A. The
  // stored ones follow in their old order: n1, n2, and n3 for its pending addition. Without such
  // an entry n4 is dropped.
  EXPECT_EQ(shelf->names(), (std::vector<std::string>{"B", "A", "旧报一", "离线删除后仍在服务器", "离线添加"}));
  EXPECT_EQ(storedOfType(2), (std::vector<std::string>{"视频不动"})) << "another kind is not touched";
  // The newspaper shelf asks the server for its own kind.
  EXPECT_EQ(service.requestsTo("/apis/scribe/getUserScribes").front().queryValue("st"), "np");

  // A reply with result 2 changes nothing.
  shelf->shelfSync().RssSyncActionDidFinished(RssSync::kListAction, Json{{"result", 2}, {"scribeList", Json::array()}}, ResModel());
  // The reply had an empty list. Had it been merged, the sources would have been removed, so the
  // five names show that it was ignored.
  EXPECT_EQ(shelf->names().size(), 5u);
}

// A source another list stored first (the subscriptions' copy, without a cover and
// under an older name) takes the name and cover the server lists for it.
TEST_F(MediaShelfTest, AStoredSourceTakesTheServersNameAndCover) {
  // This row has the same id as the server's entry but an older name and no cover.
  storeSite("n1", "旧名", 1, 0);
  open(1,
       {{"result", 1}, {"scribeList", {scribe("n1", "青川日报", 2, {{"cover", "http://127.0.0.1:1/covers/n1.png"}})}}},
       "/apis/scribe/getUserScribes");
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return shelf->names() == std::vector<std::string>{"青川日报"}; }, 10));
  const auto stored = rssSqlite().allRssInforForCurrentUser();
  ASSERT_EQ(stored.size(), 1u) << "one row, not a second one";
  EXPECT_EQ(stored[0]->siteName, "青川日报");
  EXPECT_EQ(stored[0]->siteLogoURL, "http://127.0.0.1:1/covers/n1.png");
}

// The book shelf is the one that asks without a kind, so the reply may mix them. Each source is
// still stored under its own type: scribeType 2 becomes type 1 and scribeType 5 becomes type 0.
TEST_F(MediaShelfTest, ABookShelfStoresWhatTheServerListsButShowsNothing) {
  open(0, {{"result", 1}, {"scribeList", {scribe("n1", "报一", 2), scribe("w1", "网一", 5)}}},
       "/apis/scribe/getUserScribes");
  // The names stay empty on this shelf, so the wait has to look at the stored rows.
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return storedOfType(1).size() == 1 && storedOfType(0).size() == 1; }, 10));
  EXPECT_TRUE(shelf->names().empty());
  EXPECT_EQ(shelf->shelfSync().lastUpdateLogoTime(), 0) << "no bulk cover update off the web reading shelf";
  EXPECT_FALSE(shelf->promptView()->isHidden());
  // An empty "st" has size 0, which is what this expects of the request.
  EXPECT_FALSE(service.requestsTo("/apis/scribe/getUserScribes").front().queryValue("st").size());
}

// Apps and journals share one table, so the merge may remove journals that the server no longer
// lists, but not an app of another category.
TEST_F(MediaShelfTest, AJournalMergeLeavesTheOtherAppsAndAReplyWithoutAListChangesNothing) {
  storeJournal(journal("1", "应用甲", "0"), 0);
  storeJournal(journal("2", "期刊乙"), 1);
  storeJournal(journal("3", "期刊丙"), 2);
  service.onJson("/apis/app/boundApps.jspx", Json{{"result", 1}, {"msg", {journal("2", "期刊乙"), journal("4", "期刊丁")}}});
  open(5, Json(), "/apis/app/boundApps.jspx");
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return shelf->names().size() == 2; }, 10));
  EXPECT_EQ(shelf->names(), (std::vector<std::string>{"期刊丁", "期刊乙"}));
  EXPECT_EQ(service.requestsTo("/apis/app/boundApps.jspx").front().queryValue("cataid"), "100000006");
  std::vector<std::string> all;
  for (const auto& app : rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable)) all.push_back(app->siteName);
  // The new journal 丁 comes first, 甲 stays although the reply does not name it, 乙 is kept, and 丙
  // is gone because it is a journal missing from the reply.
  EXPECT_EQ(all, (std::vector<std::string>{"期刊丁", "应用甲", "期刊乙"}));
  // The three replies have no "msg", a "msg" that is no list, and no content at all. They are
  // handed over directly, so no waiting is needed; treating one as an empty list would clear the
  // shelf.
  for (const Json& reply : {Json{{"result", 1}}, Json{{"result", 1}, {"msg", "x"}}, Json()}) {
    shelf->shelfSync().relayoutAfterGetWebApps(reply);
    EXPECT_EQ(shelf->names().size(), 2u) << reply.dump();
  }
}

TEST_F(MediaShelfTest, TitlesTipsAndTheDeletionFlow) {
  const char* titles[] = {"图书", "报纸", "视频", "有声读物", "网络阅读", "期刊"};
  // The titles are indexed by shelf type, so the order of the array is part of the check.
  for (int type = 0; type <= 5; ++type) EXPECT_EQ(MediaShelfKinds::titleOfType(type), titles[type]);
  setNetwork(0);
  // No list is prepared and none is awaited, so the shelf is judged by what the store holds:
  // nothing here, three newspapers at the second opening.
  open(1);
  EXPECT_EQ(shelf->toolbar()->title(), "报纸");
  EXPECT_FALSE(shelf->promptView()->isHidden());
  EXPECT_EQ(shelf->promptView()->promptLab().text(), "想知天下事？快去添加报纸吧！");
  nav->popToRootViewControllerAnimated(false);
  settle();

  storeSite("n1", "报一", 1, 0);
  storeSite("n2", "报二", 1, 1);
  storeSite("n3", "报三", 1, 2);
  open(1);
  EXPECT_TRUE(shelf->promptView()->isHidden());
  shelf->deleteItems();
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << "nothing selected, no alert";
  shelf->mediaShelfViewBeginEdit();
  EXPECT_TRUE(shelf->editMode());
  // The button shows the count from the start of editing, beginning with 0.
  EXPECT_EQ(shelf->deleteButton()->titleForState(UIControlStateNormal), "删除(0)");
  EXPECT_TRUE(shelf->addButton()->isHidden());
  EXPECT_FALSE(shelf->doneButton()->isHidden());
  shelf->didSelectedItem(0);
  // Tapping in edit mode marks a tile instead of opening it. Index 1 is left out so that one
  // source survives the deletion.
  shelf->didSelectedItem(2);
  EXPECT_EQ(shelf->deleteButton()->titleForState(UIControlStateNormal), "删除(2)");
  EXPECT_EQ(tile(0)->statusImage(), myMediaShelfItem::kSelectedImage);
  EXPECT_EQ(tile(1)->statusImage(), myMediaShelfItem::kDeselectedImage);
  std::vector<std::string> removedIds;  // as the observers read the notices
  // The observer writes into a local list by reference, so it is removed below before the list
  // goes away. It reads the source while the notice is being delivered.
  const auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      RssSiteNotice::kRemoved, nullptr, [&removedIds](const NSNotification& note) {
        if (auto site = RssSiteNotice::sourceOf(note))
          removedIds.push_back(site->siteUUID + "/" + std::to_string(site->siteType));
      });
  shelf->deleteItems();
  auto* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "您确定要删除当前选定的订阅吗？");
  // Button 1 confirms; until it is tapped the selected sources are still there.
  alert->tapButtonAtIndex(1);
  settle();
  EXPECT_EQ(shelf->names(), (std::vector<std::string>{"报二"}));
  EXPECT_EQ(storedOfType(1), (std::vector<std::string>{"报二"}));
  // One notice for each deleted source, not one for the whole deletion.
  EXPECT_EQ(postedNames(), (std::vector<std::string>{"didRemoveRssSite", "didRemoveRssSite"}));
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(removedIds, (std::vector<std::string>{"n1/1", "n3/1"})) << "each notice carries its source";
  // A source is left, so the shelf stays in edit mode; the next deletion empties it and shows the
  // opposite.
  EXPECT_TRUE(shelf->editMode());

  // After the first deletion the remaining source has moved to index 0.
  shelf->didSelectedItem(0);
  shelf->deleteItems();
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  settle();
  EXPECT_FALSE(shelf->editMode()) << "deleting every source leaves edit mode";
  EXPECT_FALSE(shelf->promptView()->isHidden());
}

TEST_F(MediaShelfTest, TheSearchStripOpensTheSearchPageAndItsWordsTheKindsSearch) {
  setNetwork(0);
  open(2);
  EXPECT_EQ(shelf->search(), nullptr) << "videos have no search strip";
  nav->popToRootViewControllerAnimated(false);

  struct Case {
    int type;
    const char* screen;
    const char* title;  // "cataName" of the source list, "title" of the web page
  };
  // Both kinds with a search strip go through the same steps, but their words lead to different
  // screens: a list of sources for newspapers, a web page for journals.
  for (const Case& c : {Case{1, "RSSSiteListViewController", "报纸搜索"}, Case{5, "WebAppViewController", "期刊检索"}}) {
    SCOPED_TRACE(c.title);
    open(c.type);
    ASSERT_NE(shelf->search(), nullptr);
    // The control's action is sent directly, so the check does not depend on where the button
    // lies.
    shelf->search()->searchButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    QMDiscoverySearchView* search = shelf->search()->searchView();
    ASSERT_NE(search, nullptr);
    // The page is judged after half a second, when it should be fully visible in the shelf's view.
    settle(0.5);
    EXPECT_EQ(search->superview(), shelf->view());
    EXPECT_EQ(search->alpha(), 1);

    // Going back without words closes the page and opens nothing.
    shelf->search()->dismissDiscoverySearchViewWithSearchWords(std::nullopt);
    settle(0.5);
    EXPECT_EQ(search->superview(), nullptr);
    EXPECT_EQ(nav->topViewController(), shelf.get());

    // Words open the kind's search.
    shelf->search()->searchButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // The page is kept and shown again, which is also why the bare pointer taken at the first
    // opening can still be used.
    EXPECT_EQ(shelf->search()->searchView(), search) << "made once";
    shelf->search()->dismissDiscoverySearchViewWithSearchWords("青川 日报");
    settle(0.5);
    EXPECT_EQ(search->superview(), nullptr);
    if (c.type == 1) {
      auto* opened = dynamic_cast<RSSSiteListViewController*>(nav->topViewController());
      ASSERT_NE(opened, nullptr) << c.screen;
      EXPECT_EQ(opened->request().cataName, c.title);
      EXPECT_EQ(opened->request().cateType, 9);
      EXPECT_EQ(opened->request().searchWords, "青川 日报");
      EXPECT_EQ(opened->request().backButtontitle, "返回");
      // The opened list starts its own search request. It is awaited here, so that it falls into
      // this case and not after the screen has been closed.
      ASSERT_TRUE(RunLoop::main().runUntil(
          [this] { return !service.requestsTo("/apis/scribe/getScribeNpSearch").empty(); }, 10));
      settle();
    } else {
      auto* opened = dynamic_cast<RecordingScreenStub*>(nav->topViewController());
      ASSERT_NE(opened, nullptr);
      EXPECT_EQ(opened->screenName(), c.screen);
      EXPECT_EQ(opened->arguments().value("title", ""), c.title);
      const std::string link = opened->arguments().value("link", "");
      // The words are percent-encoded as UTF-8 in the address: 青 is E9 9D 92, 川 is E5 B7 9D, and
      // the blank becomes %20, not a plus sign.
      EXPECT_NE(link.find("/views/guide/qolbern/mobiletransferpage.jsp?turntype=search&sw=%E9%9D%92%E5%B7%9D%20"),
                std::string::npos)
          << link;
      EXPECT_EQ(opened->arguments().value("toolbarType", 0), 2);
    }
    nav->popToRootViewControllerAnimated(false);
  }
}

// A tapped tile hands the next screen what it needs: a journal's page its app (whose
// own pages may use the bridge), a newspaper's list the mark of a source already on
// the shelf.
TEST_F(MediaShelfTest, ATappedTileOpensItsSourceWithWhatTheNextScreenNeeds) {
  // The maker below keeps the typed request, so the app object that comes with a page can be
  // checked as well as title and link.
  std::vector<WebAppPageRequest> pages;
  ScreenMakers::registerRequest<WebAppPageRequest>([&pages](const WebAppPageRequest& request) {
    pages.push_back(request);
    // The shelf needs a screen to push, so an empty one is returned.
    return std::make_shared<UIViewController>();
  });
  storeJournal(journal("2", "期刊乙"), 0);
  service.onJson("/apis/app/boundApps.jspx", Json{{"result", 1}, {"msg", {journal("2", "期刊乙")}}});
  open(5, Json(), "/apis/app/boundApps.jspx");
  ASSERT_EQ(shelf->names(), (std::vector<std::string>{"期刊乙"}));
  ui->tap(tile(0)->coverButton());
  settle();
  // The maker refers to the local list, so it is removed as soon as the tap has been handled.
  ScreenMakers::removeMaker(WebAppPageRequest::kScreen);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].title, "期刊乙");
  // The link is the journal's own "appurl", unchanged.
  EXPECT_EQ(pages[0].link, "http://127.0.0.1:1/j/2");
  ASSERT_NE(pages[0].appInfo, nullptr) << "the page knows the app it belongs to";
  EXPECT_EQ(pages[0].appInfo->siteName, "期刊乙");
  nav->popToRootViewControllerAnimated(false);
  settle();

  storeSite("n1", "青川日报", 1, 0);
  open(1, {{"result", 1}, {"scribeList", {scribe("n1", "青川日报", 2)}}}, "/apis/scribe/getUserScribes");
  ASSERT_EQ(shelf->names(), (std::vector<std::string>{"青川日报"}));
  ui->tap(tile(0)->coverButton());
  settle();
  auto* list = dynamic_cast<RecordingScreenStub*>(nav->topViewController());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->screenName(), "NewsListViewController");
  EXPECT_EQ(list->arguments().value("siteUUID", ""), "n1");
  EXPECT_EQ(list->arguments().value("listStyle", 0), 1);
  EXPECT_EQ(list->arguments().value("fromMainPage", 0), 1) << "opened from the user's own shelf";
}

// Positions are written when the shelf is left, and counted from 0 within the shelf, whatever
// numbers its sources had before.
TEST_F(MediaShelfTest, LeavingAfterAMoveWritesTheShelfsOwnPositions) {
  storeSite("v1", "视频", 2, 7);
  storeSite("a1", "甲", 3, 3);
  storeSite("a2", "乙", 3, 4);
  storeSite("a3", "丙", 3, 5, 12);
  setNetwork(0);
  open(3);
  // The number of episodes comes from the child count of 12; a source with count 0 shows an empty
  // text.
  EXPECT_EQ(tile(2)->detailLabel()->text(), "共12集");
  EXPECT_EQ(tile(0)->detailLabel()->text(), "");
  // Moves the tile at index 2 to index 0, as a drag would report it, so 甲, 乙, 丙 becomes 丙, 甲, 乙.
  shelf->mediaShelfViewDidMoveItem(*shelf->shelfView(), 2, 0);
  nav->popToRootViewControllerAnimated(false);
  settle();
  // Keyed by name, so the comparison does not depend on the order in which the rows are read.
  std::map<std::string, int64_t> orders;
  for (const auto& site : rssSqlite().allRssInforForCurrentUser()) orders[site->siteName] = site->siteOrder;
  // The three audio books go from 3, 4, 5 to 0, 1, 2. The video keeps 7, since it belongs to
  // another shelf.
  EXPECT_EQ(orders, (std::map<std::string, int64_t>{{"丙", 0}, {"甲", 1}, {"乙", 2}, {"视频", 7}}));
}

// Runs through the cover cache with a clock set by the test: first fill, a merge too soon, a merge
// late enough with a bad picture, and a single source added elsewhere.
TEST_F(MediaShelfTest, WebReadingCoversAreCachedOnceInTwoHoursAndAFailedOneKeepsTheStandBy) {
  storeSite("w1", "网一", 0, 0);
  storeSite("w2", "网二", 0, 1);
  std::vector<uint8_t> png;
  {
    std::ifstream in(std::string(std::getenv("QM_RESOURCES")) + "/images/item_web_app@2x.png", std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Without this check a missing resource file would look like a fault of the cover code.
  ASSERT_FALSE(png.empty());
  // Every source gets the same picture address, so one prepared answer serves all covers.
  service.onJson("/rss/channelNewCover.jspx", Json{{"list", {{{"iphcover", service.baseUrl() + "/covers/w.png"}}}}});
  FakeService::Answer picture;
  picture.body.assign(png.begin(), png.end());
  picture.contentType = "image/png";
  service.on("/covers/w.png", picture);
  double clock = 1000;
  const Json list{{"result", 1}, {"scribeList", {scribe("w1", "网一", 5), scribe("w2", "网二", 5)}}};
  service.onJson("/apis/scribe/getUserScribes", list);
  // The shelf is made here and not by the open helper, because the clock has to be replaced before
  // the push starts the first sync.
  shelf = std::dynamic_pointer_cast<MediaShelfViewController>(ScreenMakers::make(MediaShelfRequest{4}));
  shelf->shelfSync().setClockForTesting([&clock] { return clock; });
  push(shelf);
  const std::string cached = myMediaShelfItem::localLogoPath("w1");
  EXPECT_TRUE(cached.ends_with("/fvRes/rssResource/w1/w1_cover.jpg"));
  ASSERT_TRUE(RunLoop::main().runUntil([] {
    return std::filesystem::exists(myMediaShelfItem::localLogoPath("w1")) &&
           std::filesystem::exists(myMediaShelfItem::localLogoPath("w2"));
  }, 10));
  // The file exists before the tile shows it, so the tile is awaited separately.
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return tile(0) && tile(0)->hasOwnCover(); }, 10));
  EXPECT_EQ(shelf->shelfSync().lastUpdateLogoTime(), 1000);
  // One request for a cover address per source, w1 and w2.
  EXPECT_EQ(service.requestsTo("/rss/channelNewCover.jspx").size(), 2u);

  // Within two hours a merge starts no second bulk update; after them it does.
  clock += 7000;
  const auto sites = *RssSyncUtils::parseRssSite(list);
  // The clock stands at 8000, 7000 seconds after the update at 1000. That is below two hours, 7200
  // seconds, so the old time stays.
  shelf->shelfSync().saveCloudRssSiteToLoacal(sites);
  EXPECT_EQ(shelf->shelfSync().lastUpdateLogoTime(), 1000);
  clock += 300;
  // This time the cover answer is no picture: the cached file stays as it was.
  const auto before = std::filesystem::file_size(cached);
  // At 8300 the distance is 7300 seconds and the update runs again, now with an answer that cannot
  // be read as a picture.
  service.onText("/covers/w.png", "not a picture");
  service.clearRequests();
  shelf->shelfSync().saveCloudRssSiteToLoacal(sites);
  EXPECT_EQ(shelf->shelfSync().lastUpdateLogoTime(), 8300);
  // Two requests show that the bad answer was really fetched for both sources. Without this the
  // unchanged file size would prove nothing.
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return service.requestsTo("/covers/w.png").size() == 2; }, 10));
  settle();
  EXPECT_EQ(std::filesystem::file_size(cached), before);

  // A web reading source subscribed on another screen gets its cover (its tile is
  // refreshed 3 s after the bulk update began); another kind's notice fetches none.
  service.on("/covers/w.png", picture);
  storeSite("w3", "网三", 0, 2);
  // The refresh reads the store again, so w3 gets a tile, but it fetches no cover for it.
  shelf->refreshMediaShelf();
  settle();
  ASSERT_EQ(shelf->names(), (std::vector<std::string>{"网一", "网二", "网三"}));
  ASSERT_NE(tile(2), nullptr);
  ASSERT_FALSE(tile(2)->hasOwnCover());
  service.clearRequests();
  // At 8301 the bulk update of 8300 is one second old, so a cover that now arrives cannot come
  // from a new bulk update.
  clock += 1;
  auto added = std::make_shared<rssSiteInfo>();
  added->siteUUID = "n9";
  added->siteType = rssSiteInfo::kNewspaper;
  // The newspaper's notice goes first. If it caused a fetch, the request count checked at the end
  // would be two.
  RssSiteNotice::post(RssSiteNotice::kAdded, added);
  added->siteUUID = "w3";
  added->siteType = rssSiteInfo::kWebReading;
  RssSiteNotice::post(RssSiteNotice::kAdded, added);
  ASSERT_TRUE(RunLoop::main().runUntil([] { return std::filesystem::exists(myMediaShelfItem::localLogoPath("w3")); }, 15));
  // The condition is never true, so the loop runs for the full 0.2 seconds. Screen time is not
  // advanced, so a timer bound to it cannot fire yet.
  RunLoop::main().runUntil([] { return false; }, 0.2);  // the main queue's work, the screen's clock standing still
  EXPECT_FALSE(tile(2)->hasOwnCover()) << "not before 3 s after the bulk update began";
  // Each turn advances screen time a little, until the delayed refresh has put the cover on the
  // tile.
  ASSERT_TRUE(RunLoop::main().runUntil([this] {
    ui->advance(0.05);
    return tile(2) && tile(2)->hasOwnCover();
  }, 15));
  ASSERT_EQ(service.requestsTo("/rss/channelNewCover.jspx").size(), 1u);
  EXPECT_EQ(service.requestsTo("/rss/channelNewCover.jspx")[0].queryValue("uuid"), "w3");

  // A tile without a cached cover shows the stand-by picture.
  myMediaShelfItem fresh(4);
  fresh.setMedia_rss_siteUUID("");
  fresh.setNetCoverUrl("");
  EXPECT_FALSE(fresh.hasOwnCover());
}

TEST_F(MediaShelfTest, Screenshots) {
  setNetwork(0);
  const char* papers[] = {"人民日报", "光明日报", "经济日报", "中国青年报", "参考消息"};
  // The loop variable is both id and position, so the papers appear in the order of the array.
  for (int k = 0; k < 5; ++k) storeSite("n" + std::to_string(k), papers[k], 1, k);
  storeSite("a1", "三国演义评书", 3, 10, 120);
  storeSite("a2", "英语听力入门", 3, 11, 36);
  storeSite("a3", "唐诗三百首朗诵", 3, 12, 300);
  open(1);
  ui->advance(0.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("media-shelf-newspapers.png")));
  shelf->mediaShelfViewBeginEdit();
  shelf->didSelectedItem(1);
  shelf->didSelectedItem(3);
  ui->advance(0.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("media-shelf-editing.png")));
  // Edit mode is left before the shelf is closed, and the next pictures show shelves in their
  // normal state.
  shelf->swichEditMode();
  nav->popToRootViewControllerAnimated(false);
  settle();
  open(3);
  ui->advance(0.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("media-shelf-audiobooks.png")));

  // Videos and web reading sources without covers show their stand-by pictures.
  storeSite("v1", "名师讲堂", 2, 20);
  storeSite("v2", "纪录片精选", 2, 21);
  storeSite("w1", "图书馆新闻", 0, 30);
  storeSite("w2", "读书周刊", 0, 31);
  // The pairs hold shelf types: 2 shows the two videos, while 4 shows the web reading sources
  // stored as type 0.
  for (const auto& [type, name] : {std::pair{2, "media-shelf-videos.png"}, std::pair{4, "media-shelf-web-reading.png"}}) {
    nav->popToRootViewControllerAnimated(false);
    settle();
    open(type);
    ui->advance(0.5);
    ASSERT_TRUE(ui->screenshot(screenshotPath(name)));
  }
}

}  // namespace

namespace {

// Whether any pixel of the rows [top, bottom) is dark (text).
bool darkRows(const UIImage& picture, int top, int bottom) {
  // The lower bound is exclusive, so neighbouring ranges such as 0 to 15 and 15 to 30 do not share
  // a row.
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < picture.pixelWidth(); ++x) {
      const auto p = picture.pixelAt(x, y);
      // Pixels with alpha 0 are passed over, since their colour could read as black although
      // nothing was drawn. The red part alone is enough for the black text used here.
      if (p.a > 0 && p.r < 128) return true;
    }
  return false;
}

}  // namespace

// Draws the same short title with both label classes and finds the text by its dark pixel rows, so
// the plain label serves as the counterexample.
TEST(MediaShelfItemLabelTest, AOneLineTitleOfATwoLineLabelStaysOnTheFirstLine) {
  for (const bool top : {true, false}) {
    SCOPED_TRACE(top ? "myMediaItemLable" : "a plain label");
    std::shared_ptr<UILabel> label = top ? std::make_shared<myMediaItemLable>(CGRectMake(0, 0, 68, 30))
                                         : std::make_shared<UILabel>(CGRectMake(0, 0, 68, 30));
    label->setNumberOfLines(2);
    label->setFont(UIFont::systemFontOfSize(11));
    label->setTextColor(UIColor::blackColor());
    label->setText("报纸");
    // The picture is not opaque, so the ground stays transparent, and its scale is 1, so a row of
    // pixels equals a point of the 30 point high label.
    UIGraphicsBeginImageContextWithOptions(label->bounds().size, false, 1);
    label->layer().renderInContext(*UIGraphicsGetCurrentContext());
    const auto picture = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    ASSERT_NE(picture, nullptr);
    // Either half may hold the text, as the plain label centres it; an empty picture would
    // otherwise pass the checks for missing text.
    EXPECT_TRUE(darkRows(*picture, 0, 15) || darkRows(*picture, 15, 30)) << "the title is drawn";
    // The plain label leaves rows 0 to 3 free above its centred line, while the top-aligned one
    // already has text there.
    EXPECT_EQ(darkRows(*picture, 0, 4), top) << "text at the very top only when top-aligned";
    if (top) { EXPECT_FALSE(darkRows(*picture, 16, 30)) << "nothing on the second line"; }
  }
  // The tiles' titles are such labels.
  myMediaShelfItem tile(1);
  EXPECT_NE(dynamic_cast<myMediaItemLable*>(tile.titleLabel()), nullptr);
}

// Checks the add tile by itself for several types, then the one that the shelf makes with itself
// as the receiver of the tap.
TEST_F(MediaShelfTest, TheAddTileOfEachTypeActsAsTheAddButton) {
  struct Case {
    int type;
    CGSize size;
    bool picture;
  };
  // Type 3 has a size but no picture, and type 9, which is no shelf type, gives an empty button
  // without a picture.
  for (const Case& c : {Case{0, {68, 94}, true}, Case{2, {135, 84}, true}, Case{3, {300, 70}, false},
                        Case{9, {0, 0}, false}}) {
    SCOPED_TRACE(c.type);
    myMediaAddItem tile(c.type);
    EXPECT_EQ(tile.imageButton().frame().size.width, c.size.width);
    EXPECT_EQ(tile.imageButton().frame().size.height, c.size.height);
    EXPECT_EQ(tile.imageButton().imageForState(UIControlStateNormal) != nullptr, c.picture);
    EXPECT_EQ(tile.imageButton().imageForState(UIControlStateHighlighted) != nullptr, c.picture);
    tile.setItemStatus(1);  // answered, nothing happens
    tile.setNetCoverUrl("http://x/y.png");
    tile.setSelectedViewHidden(false);
    // No delegate has been set on this tile, so the tap must pass without effect.
    tile.imageButton().sendActionsForControlEvents(UIControlEventTouchUpInside);  // no delegate: nothing
  }
  const auto box = myMediaAddItem::getImageWithBounds(CGRectMake(0, 0, 135, 84));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size().width, 135);

  // The shelf's own add tile opens what its add button opens.
  setNetwork(0);
  open(1);
  // The shelf makes the tile with its own type, and the tap is then expected to open the market of
  // that type.
  auto tile = shelf->createMediaAddView();
  EXPECT_EQ(tile->mediaViewType(), 1);
  EXPECT_NE(tile->imageButton().imageForState(UIControlStateNormal), nullptr);
  tile->imageButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  settle();
  auto* market = dynamic_cast<RssMarketViewController*>(nav->topViewController());
  ASSERT_NE(market, nullptr);
  // Type 1 is carried on into the market's request, so the market opens for newspapers.
  EXPECT_EQ(market->request().mediaViewType, 1);
  EXPECT_EQ(market->request().toolbarTitle, "报纸市场");
  settle();
}
