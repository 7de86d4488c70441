/*
 * Drives the launcher home screen against a fake web service and the local subscription database,
 * then compares tiles, stored rows and outgoing requests. Rows are seeded with store(); open()
 * registers the server's list, makes the screen by its request and pushes it. The screen then asks
 * for the list, merges it into the bound-app table and draws its grid from there. Answers come in
 * through the main run loop, so checks that depend on them follow runUntil or settle. The
 * database, the signed-in user and the service's request log are shared state, which the loops
 * over user kinds reset before they open the screen again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/foundation/state/AppState.h"
#include "app/resource/data/LauncherBindingSyncClient.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/data/RssSyncUtils.h"
#include "app/resource/data/records/RssSiteNotice.h"
#include "app/resource/data/records/SubscriptionBroadcasts.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/LauncherIcons.h"
#include "app/webapp/screens/MySubscriptionViewController.h"
#include "app/webapp/screens/WebAppScreens.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/LauncherHomeRequest.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/webapp/data/records/WebAppRecordNotice.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "platform/core/DictionaryValues.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// An app bound or unbound, broadcast as the market and the apps shelf do.
void postAppNotice(const char* name, const std::shared_ptr<RssAppInfo>& app) {
  // Model and user info are built from the same pointer, so a null app gives a notice without an
  // app; the unbinding test below uses that to ask for a plain redraw.
  SubscriptionBroadcasts::postModel(name, ResModel(app), WebAppRecordNotice::userInfoOf(app));
}

// Builds an app record with the server's field names. The defaults describe an available general
// app (cataid "0") that needs no login and has no icon; a case states just the fields in which it
// differs.
Json launcherApp(const std::string& aid, const std::string& name, const Json& extra = Json::object()) {
  Json app{{"aid", aid},     {"appid", "app" + aid}, {"appname", name},  {"cataid", "0"},
           {"available", "1"}, {"needLogin", "0"},   {"appurl", "http://127.0.0.1:1/app/" + aid},
           {"logopath", ""}};
  // Merged last, so a field of extra replaces a default: for aid "1" with extra {"appid":
  // "baozhi"}, the appid changes from "app1" to "baozhi".
  for (const auto& [key, value] : extra.items()) app[key] = value;
  return app;
}

// The vector is turned into Json explicitly, so an empty one becomes an empty list under "msg".
// That differs from a reply without "msg": the first unbinds apps, the second changes nothing.
Json listReply(std::vector<Json> apps) { return {{"result", 1}, {"msg", Json(std::move(apps))}}; }

// Adds the screen makers, the seeding of the bound-app table and the screen under test to the
// list-screen fixture, which supplies the service, the navigation stack and the UI driver.
class MySubscriptionTest : public ListScreenFixture {
 protected:
  // The base fixture comes up first and the makers are registered on top of it. TearDown goes the
  // other way round: makers out, then the base.
  void SetUp() override {
    ListScreenFixture::SetUp();
    WebAppScreens::install();
    ResourceScreens::install();
  }
  // The other tests of this program see these screens as stubs.
  void TearDown() override {
    for (const char* name : {FunctionDispatcher::kWebAppShelf, FunctionDispatcher::kAppMarket, WebAppPageRequest::kScreen,
                             LauncherHomeRequest::kScreen, FunctionDispatcher::kMediaShelf})
      ScreenMakers::removeMaker(name);
    ListScreenFixture::TearDown();
  }
  // Writes a row as if the app had been bound earlier. It uses the same parser as the tests'
  // notices, so parsing the same object again gives the siteUUID of the stored row; the deletions
  // further down rely on that. The place in the list comes from the caller, not from the object.
  void store(const Json& object, int64_t order) {
    auto app = WebappDictInfoParser::parserRssAppInfoInDictInfo(object);
    app->siteOrder = order;
    rssSqlite().addToRssAppSubscription(*app, rssSqlite::kBoundAppTable);
  }
  // The reply has to be registered before the push, because the screen asks for its list once it
  // appears. On return that request may still be under way, so a test that needs the answer waits
  // for it. The function returns void because ASSERT_NE can be used only in such a function.
  void open(const Json& reply) {
    service.onJson("/apis/app/boundApps.jspx", reply);
    home = std::dynamic_pointer_cast<MySubscriptionViewController>(ScreenMakers::make(LauncherHomeRequest{}));
    ASSERT_NE(home, nullptr);
    push(home);
  }
  // Keeps the order in which the table query returns the rows, so comparing with an expected list
  // checks the sorting as well as the content.
  std::vector<std::string> storedNames() const {
    std::vector<std::string> found;
    for (const auto& app : rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable))
      found.push_back(app->siteName);
    return found;
  }
  // The add tile has an empty title, so a trailing "" in an expected list means that the add tile
  // is present and last.
  std::vector<std::string> tileTitles() const {
    std::vector<std::string> found;
    for (const auto& tile : home->launcher()->grid().items()) found.push_back(tile->title());
    return found;
  }

  // Shares ownership of the screen, so it stays usable after being popped, until the next open()
  // assigns another one.
  std::shared_ptr<MySubscriptionViewController> home;
};

// Each case starts from the same three rows, merges one reply twice and compares the resulting
// table. For a registered user the reply decides which general apps stay; for a guest an empty
// list removes just the fixed one.
TEST_F(MySubscriptionTest, TheServersListMergesByUserKind) {
  // One reply for one kind of user, with the names expected in the table afterwards, in stored
  // order.
  struct Case {
    const char* name;
    int64_t userType;
    Json reply;
    std::vector<std::string> stored;
  };
  // Stored: A (fixed), B, and a journal of another kind that no merge here touches.
  const Case cases[] = {
      {"a guest loses only the fixed app", 0, listReply({}), {"B", "期刊"}},
      {"a registered user loses every unlisted app", 1, listReply({}), {"期刊"}},
      {"new apps go after the stored ones in the server's order", 1,
       listReply({launcherApp("1", "A", {{"focus", "1"}}), launcherApp("2", "B"), launcherApp("3", "C"),
                   launcherApp("4", "D")}),
       {"A", "B", "期刊", "C", "D"}},
      {"a changed app is rewritten in place", 1,
       listReply({launcherApp("1", "A", {{"focus", "1"}}), launcherApp("2", "B2")}), {"A", "B2", "期刊"}},
      {"a reply without a list changes nothing", 1, Json{{"result", 1}}, {"A", "B", "期刊"}},
      {"a list of the wrong type changes nothing", 1, Json{{"result", 1}, {"msg", "x"}}, {"A", "B", "期刊"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Popping the screen leaves the rows of the previous case in the database. Without this, C and
    // D of the third case would show up in the fourth.
    rssSqlite().rssExecSql("DELETE FROM binded_app_new");
    // The rows are stored under the registered user first, whatever user the case is about; the
    // kind under test is set afterwards.
    logIn(1);
    store(launcherApp("1", "A", {{"focus", "1"}}), 0);
    store(launcherApp("2", "B"), 1);
    store(launcherApp("9", "期刊", {{"cataid", "100000006"}}), 2);
    logIn(c.userType);
    // The owner is read after the second logIn, so the update hands the rows to the guest. Left
    // with the registered user, they would not be the guest's rows to merge.
    if (c.userType == 0) {
      // A guest sees the same rows: they belong to the owner that stored them.
      rssSqlite().rssExecSql("UPDATE binded_app_new SET siteOwner = '" + rssSqlite().currentUserUid() + "'");
    }
    // Emptied before the screen opens, so that the wait below ends on this case's request and not
    // on one left by the case before.
    service.clearRequests();
    open(c.reply);
    // A logged request shows just that the question was sent. The settle after it gives the answer
    // time to arrive and be merged.
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !service.requestsTo("/apis/app/boundApps.jspx").empty(); }, 10));
    settle();
    // Calls the merge directly with the reply that the screen has already handled. A merge that
    // appended blindly would turn A, B, 期刊, C, D into a list with C and D twice.
    home->relayoutAfterGetWebApps(c.reply);  // a second merge of the same list changes nothing
    EXPECT_EQ(storedNames(), c.stored);
    // Back to the fixture's root, so the next case pushes its screen onto the same stack as this
    // one did.
    nav->popToRootViewControllerAnimated(false);
    settle();
  }
}

// Opens the screen once as a guest and once as a registered user and compares the query of the
// list request.
TEST_F(MySubscriptionTest, AGuestsRequestCarriesOnlyTheProductAndTheKind) {
  for (int64_t userType : {0, 1}) {
    SCOPED_TRACE(userType);
    service.clearRequests();
    logIn(userType);
    open(listReply({}));
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !service.requestsTo("/apis/app/boundApps.jspx").empty(); }, 10));
    const auto request = service.requestsTo("/apis/app/boundApps.jspx").front();
    // Just the presence of a product id is checked; its value is left open.
    EXPECT_EQ(request.queryValue("productId").empty(), false);
    EXPECT_EQ(request.queryValue("pageSize"), "32767");
    EXPECT_EQ(request.queryValue("cataid"), "0");
    EXPECT_EQ(request.queryValue("clientType"), "4");
    EXPECT_EQ(request.queryValue("uid"), userType == 1 ? "u1" : "");
    // queryValue gives "" for a missing key too, so the uid check above cannot tell a missing uid
    // from an empty one. For a guest the pairs themselves are searched, since the keys must not be
    // sent at all.
    if (userType == 0) {
      for (const char* key : {"unitId", "fid", "rights", "uid"})
        EXPECT_FALSE(std::any_of(request.query.begin(), request.query.end(),
                                 [key](const auto& pair) { return pair.first == key; }))
            << key;
    }
    nav->popToRootViewControllerAnimated(false);
    settle();
  }
}

// Follows one edit from start to end: holding a tile starts editing, a drag reorders the grid, and
// the done button writes the new order to the table and ends editing.
TEST_F(MySubscriptionTest, TilesFollowTheStoreAndEditingWritesTheTileOrder) {
  store(launcherApp("1", "A", {{"focus", "1"}}), 0);
  store(launcherApp("2", "B"), 1);
  store(launcherApp("3", "C"), 2);
  open(listReply({launcherApp("1", "A", {{"focus", "1"}}), launcherApp("2", "B"), launcherApp("3", "C")}));
  EXPECT_EQ(tileTitles(), (std::vector<std::string>{"A", "B", "C", ""})) << "the add tile comes last";
  // The "focus" value "1" in A's record is what fixes it; B has no such field and can be deleted.
  EXPECT_FALSE(home->launcher()->grid().items()[0]->deletable()) << "a fixed app";
  EXPECT_TRUE(home->launcher()->grid().items()[1]->deletable());
  EXPECT_FALSE(home->addTile()->canEdit());

  HomeLauncherView& launcher = *home->launcher();
  HomeLauncherItem& third = *launcher.grid().items()[2];
  // Touching down just starts the hold. Dragging and edit mode begin when the hold interval has
  // passed, hence the extra 0.05 seconds in the next step.
  launcher.itemTouchedDown(third);
  ui->advance(HomeLauncherView::kHoldInterval + 0.05);
  ASSERT_TRUE(launcher.isDragging());
  EXPECT_TRUE(home->isEditMode());
  EXPECT_EQ(tileTitles(), (std::vector<std::string>{"A", "B", "C"})) << "no add tile while editing";
  ASSERT_NE(home->doneButton(), nullptr);
  EXPECT_FALSE(home->doneButton()->isHidden());
  EXPECT_EQ(home->doneButton()->titleForState(UIControlStateNormal), "完成");

  // The third tile dragged to the front, then the done button.
  const CGPoint start = third.center();
  launcher.beginTouchAt(start);
  // The middle of the first column: with tiles 80 wide, x is 40. Keeping the y of the third tile
  // works because three tiles fit in the first row.
  const CGPoint first = CGPointMake(0.5 * launcher.grid().itemWidth(), start.y);
  launcher.dragTo(first, CGPointMake(first.x, first.y + 20));
  launcher.endDrag();
  // Gives the tiles time to take their new places before the titles are read.
  ui->advance(0.4);
  EXPECT_EQ(tileTitles(), (std::vector<std::string>{"C", "A", "B"}));
  home->doneButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The table may be written after the tap has returned, so it is polled until C is the first row.
  // The check for an empty result guards the access to stored[0].
  ASSERT_TRUE(RunLoop::main().runUntil([] {
    const auto stored = rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable);
    return !stored.empty() && stored[0]->siteName == "C";
  }, 10));
  std::vector<int64_t> orders;
  for (const auto& app : rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable)) orders.push_back(app->siteOrder);
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"C", "A", "B"}));
  // The rows are renumbered from 0 in tile order: C goes from 2 to 0, A from 0 to 1 and B from 1
  // to 2.
  EXPECT_EQ(orders, (std::vector<int64_t>{0, 1, 2}));
  EXPECT_FALSE(home->isEditMode());
  EXPECT_TRUE(home->doneButton()->isHidden());
  // Editing took the add tile away; rebuilding the grid outside edit mode brings it back behind
  // the apps in their saved order.
  home->buildGrid();
  EXPECT_EQ(tileTitles(), (std::vector<std::string>{"C", "A", "B", ""}));
}

// An unbinding that the server refuses is kept as a pending action of the user. A newly opened
// screen sends it again, and it is dropped once the server answers with result 1.
TEST_F(MySubscriptionTest, AFailedUnbindIsKeptAndSentAgainAtTheNextFirstAppearance) {
  store(launcherApp("2", "B"), 0);
  open(listReply({launcherApp("2", "B")}));
  const std::string user = rssSqlite().currentUserUid();
  service.onJson("/apis/app/unbindApp.jspx", Json{{"result", 0}, {"msg", "失败"}});
  // Rows and tiles share the siteUUID as their key, so the tile is found through the screen's data
  // and not by its position.
  auto tile = home->launcher()->grid().itemWithUniqueID(home->datas().at(0)->siteUUID);
  ASSERT_NE(tile, nullptr);
  // Calls the grid's delegate method directly, so no delete gesture is needed.
  home->launcherViewDidRemoveItem(*tile);
  // The local row goes at once, without waiting for the server; the refusal does not bring it
  // back.
  EXPECT_TRUE(storedNames().empty());
  // The result is optional and may be empty, so presence, type and content are tested before it
  // counts as a saved action.
  ASSERT_TRUE(RunLoop::main().runUntil([&user] {
    auto pending = RssSyncUtils::allUnfinishedActionsForUSer(user);
    return pending && pending->is_object() && !pending->empty();
  }, 10));
  const auto pending = *RssSyncUtils::allUnfinishedActionsForUSer(user);
  ASSERT_EQ(pending.size(), 1u);
  // With exactly one entry, as just asserted, begin() is the action of the removed app.
  EXPECT_EQ(DictionaryValues::integer(pending.begin().value(), RssSyncUtils::kActionTypeKey), RssSyncUtils::kRemoveAction);
  EXPECT_EQ(DictionaryValues::integer(pending.begin().value(), RssSyncUtils::kRssTypeKey), 4);

  // A pending removal of a news source is replayed too, as an unsubscription.
  RssSyncUtils::saveUnFinishedAction(RssSyncUtils::kRemoveAction, "np-1", 1, user);
  // Replaces the refusal registered for the same path, so the replay succeeds.
  service.onJson("/apis/app/unbindApp.jspx", Json{{"result", 1}});
  service.onJson("/apis/scribe/cancelScribe", Json{{"result", 1}});
  nav->popToRootViewControllerAnimated(false);
  // The replay belongs to a screen's first appearance, so a new screen is made after the old one
  // has been popped.
  open(listReply({}));
  ASSERT_TRUE(RunLoop::main().runUntil([this] {
    // The log was not cleared: the first unbindApp request is the refused one, so two mean that
    // the replay has gone out.
    return service.requestsTo("/apis/app/unbindApp.jspx").size() >= 2 &&
           !service.requestsTo("/apis/scribe/cancelScribe").empty();
  }, 10));
  ASSERT_TRUE(RunLoop::main().runUntil([&user] {
    auto left = RssSyncUtils::allUnfinishedActionsForUSer(user);
    return !left || left->empty();
  }, 10)) << "answered with result 1, nothing is pending any more";
}

// Covers three outcomes of a tap: a known app opens its own screen, an app tapped offline stays
// here with a hint, and the add tile opens the market.
TEST_F(MySubscriptionTest, ATapOpensTheAppsScreenAndTheAddTileTheMarket) {
  store(launcherApp("1", "报纸", {{"appid", "baozhi"}}), 0);
  store(launcherApp("2", "课程", {{"appid", "kecheng"}}), 1);
  open(listReply({launcherApp("1", "报纸", {{"appid", "baozhi"}}), launcherApp("2", "课程", {{"appid", "kecheng"}})}));
  home->launcherViewItemSelected(*home->launcher()->grid().items()[0]);
  settle(0.6);
  ASSERT_NE(nav->topViewController(), home.get());
  EXPECT_EQ(ScreenMakers::nameOf(*nav->topViewController()), "MediaShelfViewController");
  // The appid decides the target, not the aid or the title: "baozhi" leads to the media shelf with
  // mediaViewType 1.
  EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController()), (Json{{"mediaViewType", 1}}));
  nav->popToViewController(home.get(), false);
  settle();
  // Offline from here on, so the second app must leave the home screen on top and show the network
  // hint.
  setNetwork(0);
  home->launcherViewItemSelected(*home->launcher()->grid().items()[1]);
  settle(0.6);
  EXPECT_EQ(nav->topViewController(), home.get());
  EXPECT_EQ(hintOf(home->messageView()), "亲，您的网络出错了哦");
  setNetwork(1);
  // The add tile goes through the same delegate method as an app; the screen has to tell it apart
  // by itself.
  home->launcherViewItemSelected(*home->addTile());
  settle(0.6);
  ASSERT_NE(nav->topViewController(), home.get());
  EXPECT_EQ(ScreenMakers::nameOf(*nav->topViewController()), "AppMarketViewController");
  EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController()),
            (Json{{"toolbarTitle", "应用市场"}, {"webAppType", 0}}));
}

// Walks the search page through opening, closing without words, a search offline and a search
// online. The online search must end in a web-app host that shows the mobile search address.
TEST_F(MySubscriptionTest, TheSearchStripsWordsOpenTheMobileSearchSitesResultsAsAnApp) {
  auto area = std::make_shared<area_Infor>();
  // The current area is copied into a new object, so holders of the old one do not see its domain
  // change.
  if (auto current = AppState::shared().areaInfor()) *area = *current;
  area->wapdomain = "m.client.test/";
  AppState::shared().setAreaInfor(area);
  store(launcherApp("1", "A"), 0);
  open(listReply({launcherApp("1", "A")}));
  ASSERT_NE(home->searchButton(), nullptr);
  home->searchButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // A plain pointer that stays valid while home lives. It is kept so that later openings can be
  // compared with it.
  QMDiscoverySearchView* search = home->searchView();
  ASSERT_NE(search, nullptr);
  settle(0.5);
  EXPECT_EQ(search->superview(), home->view());
  EXPECT_EQ(search->alpha(), 1);

  // Back, or empty words: the page closes and nothing opens.
  for (const std::optional<std::string>& words : {std::optional<std::string>(), std::optional<std::string>("")}) {
    home->dismissDiscoverySearchViewWithSearchWords(words);
    settle(0.5);
    EXPECT_EQ(search->superview(), nullptr);
    EXPECT_EQ(nav->topViewController(), home.get());
    // Opens the page again, so each round, and the offline search after the loop, starts with the
    // page showing.
    home->searchButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(home->searchView(), search) << "made once";
  }

  // Offline the network check stops it.
  setNetwork(0);
  home->dismissDiscoverySearchViewWithSearchWords("大学 图书馆");
  settle(0.6);
  EXPECT_EQ(nav->topViewController(), home.get());
  EXPECT_EQ(hintOf(home->messageView()), "亲，您的网络出错了哦");

  // Online the results open as the app "岚岫发现" in a web-app host.
  setNetwork(1);
  // The offline attempt closed the page as well, so it is opened once more before searching.
  home->searchButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  home->dismissDiscoverySearchViewWithSearchWords("大学 图书馆");
  settle(0.6);
  ASSERT_NE(nav->topViewController(), home.get());
  auto* page = dynamic_cast<WebAppViewController*>(nav->topViewController());
  ASSERT_NE(page, nullptr);
  // The words are percent-encoded as UTF-8: 大 becomes %E5%A4%A7, and the blank becomes %20 rather
  // than a plus sign.
  EXPECT_EQ(page->options().appHomeLink(), "http://m.client.test/msearch.jsp?sw=%E5%A4%A7%E5%AD%A6%20%E5%9B%BE%E4%B9%A6%E9%A6%86");
  EXPECT_EQ(page->options().appHomeTitle(), "岚岫发现");
  ASSERT_NE(page->options().webAppInfo(), nullptr);
  EXPECT_EQ(page->options().webAppInfo()->siteAppID, "vesk://webapp_quillmarfaxian");
}

// Checks where the title bar's buttons sit and what they trigger, first for a pushed screen and
// then for one that is the root of its own stack.
TEST_F(MySubscriptionTest, TheTitleBarsUserCentreAndScannerButtons) {
  open(listReply({launcherApp("1", "A")}));
  ASSERT_NE(home->userCenterButton(), nullptr);
  ASSERT_NE(home->scanButton(), nullptr);
  // Pushed above the fixture's root: the back button stays, the user centre beside it.
  EXPECT_EQ(home->userCenterButton()->frame().origin.x, 45);
  // Starting at 45 and 45 wide, the button ends at 90.
  EXPECT_EQ(home->userCenterButton()->frame().size.width, 45);
  EXPECT_EQ(home->scanButton()->frame().size.height, 35);
  // The scanner keeps 10 points from the right edge: in a view 320 wide its right side is at 310.
  EXPECT_EQ(CGRectGetMaxX(home->scanButton()->frame()), home->view()->bounds().size.width - 10);

  int centre = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      MySubscriptionViewController::kToPresentUserCenterComponent, nullptr, [&](const NSNotification&) { ++centre; });
  home->userCenterButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The block refers to the local counter, so the observer has to be removed before this test
  // returns.
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(centre, 1);

  // The count of unread messages travels under "object" in the user info. Above zero it switches
  // the button to the indicator image; zero takes the mark away again.
  const auto indicate = [](int count) {
    NSNotificationCenter::defaultCenter().postNotificationName(MySubscriptionViewController::kUserMsgIndicator, nullptr,
                                                               Json{{"object", count}});
  };
  indicate(3);
  EXPECT_TRUE(home->showsUserMsgIndicator());
  EXPECT_EQ(home->userCenterButton()->imageForState(UIControlStateNormal),
            UIImage::imageNamed(MySubscriptionViewController::kUserCenterIndicatorImage));
  indicate(0);
  EXPECT_FALSE(home->showsUserMsgIndicator());

  home->scanButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  settle();
  // The scanner is presented, not pushed, so it is found as the presented controller while the
  // stack stays as it was.
  auto* scanner = dynamic_cast<RecordingScreenStub*>(nav->presentedViewController());
  ASSERT_NE(scanner, nullptr);
  EXPECT_EQ(scanner->screenName(), MySubscriptionViewController::kBookScanScreen);
  nav->dismissViewControllerAnimated(false);
  settle();

  // The root of a stack of its own: the user centre takes the back button's place.
  auto own = std::dynamic_pointer_cast<MySubscriptionViewController>(ScreenMakers::make(LauncherHomeRequest{}));
  // With this screen as the root there is nothing to go back to, so the button moves from x 45 to
  // x 0.
  auto stack = UINavigationViewController::withRootViewController(own);
  nav->presentViewController(stack, false);
  settle();
  EXPECT_EQ(own->userCenterButton()->frame().origin.x, 0);
  nav->dismissViewControllerAnimated(false);
  settle();
}

// Takes pictures of the grid at rest and in edit mode. The same six records go into the table and
// into the reply, so the merge leaves the grid alone.
TEST_F(MySubscriptionTest, Screenshot) {
  const char* names[] = {"报纸", "视频", "有声读物", "网络阅读", "期刊", "图书馆"};
  const char* ids[] = {"baozhi", "shipin", "youshiduwu", "wangluoyuedu", "qikan", "tushuguan"};
  std::vector<Json> apps;
  for (int k = 0; k < 6; ++k) {
    apps.push_back(launcherApp(std::to_string(k + 1), names[k], {{"appid", ids[k]}}));
    store(apps.back(), k);
  }
  open(listReply(apps));
  ui->advance(0.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("launcher-home-grid.png")));
  // Starts editing directly; no hold on a tile is needed for the picture.
  home->launcher()->beginEditing();
  ui->advance(0.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("launcher-home-editing.png")));
}

}  // namespace

// Sends the notices of other screens while the home screen is open. The grid has to follow the
// table, and the server has to hear of each app that is named, with or without a tile.
TEST_F(MySubscriptionTest, AnAppBoundOrUnboundOnAnotherScreenReachesTheGridAndTheServer) {
  store(launcherApp("1", "A"), 0);
  open(listReply({launcherApp("1", "A")}));
  service.onJson("/apis/app/bindApp.jspx", Json{{"result", 1}});
  service.onJson("/apis/app/unbindApp.jspx", Json{{"result", 1}});
  const auto parsed = [](const Json& object) { return WebappDictInfoParser::parserRssAppInfoInDictInfo(object); };
  // The aid is accepted from the query or from the form body, so the test does not depend on how
  // the client sends it.
  const auto aidOf = [](const FakeService::Request& request) {
    const std::string query = request.queryValue("aid");
    return query.empty() ? request.formValue("aid") : query;
  };

  // As the market binds them: a general app comes onto the grid, an app of another kind does not.
  struct Case {
    const char* name;
    Json app;
    std::vector<std::string> tiles;
  };
  // The second case builds on the first: B stays bound, so B is still expected while C adds no
  // tile.
  for (const Case& c : {Case{"a general app", launcherApp("2", "B"), {"A", "B", ""}},
                        Case{"an app of another kind", launcherApp("3", "C", {{"cataid", "100000009"}}), {"A", "B", ""}}}) {
    SCOPED_TRACE(c.name);
    // The row is written before the notice because the grid is redrawn from the table. Order 5
    // puts the new app behind A, which has 0.
    store(c.app, 5);
    postAppNotice(WebAppRecordNotice::kAdded, parsed(c.app));
    // Read without running the loop in between: the notice is handled before the post returns.
    EXPECT_EQ(tileTitles(), c.tiles);
  }
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return service.requestsTo("/apis/app/bindApp.jspx").size() == 2; }, 10))
      << "the server hears of both";
  // Each goes out on a request of its own: they may land in either order.
  std::set<std::string> bound;
  for (const auto& request : service.requestsTo("/apis/app/bindApp.jspx")) bound.insert(aidOf(request));
  EXPECT_EQ(bound, (std::set<std::string>{"2", "3"}));

  // Unbound on the apps shelf: the tile goes and the server hears of it.
  rssSqlite().deleteRssSiteWithArrSiteID({parsed(launcherApp("2", "B"))->siteUUID}, rssSqlite::kBoundAppTable);
  postAppNotice(WebAppRecordNotice::kRemoved, parsed(launcherApp("2", "B")));
  EXPECT_EQ(tileTitles(), (std::vector<std::string>{"A", ""}));
  // Nothing was unbound earlier in this test, so a single request is the one for B.
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return service.requestsTo("/apis/app/unbindApp.jspx").size() == 1; }, 10));
  EXPECT_EQ(aidOf(service.requestsTo("/apis/app/unbindApp.jspx")[0]), "2");

  // A notice without its app only redraws from the store.
  rssSqlite().deleteRssSiteWithArrSiteID({parsed(launcherApp("1", "A"))->siteUUID}, rssSqlite::kBoundAppTable);
  postAppNotice(WebAppRecordNotice::kRemoved, nullptr);
  EXPECT_EQ(tileTitles(), (std::vector<std::string>{""}));
  // Half a second for an unwanted request to show up; the count of one then proves that the notice
  // without an app sent nothing.
  settle(0.5);
  EXPECT_EQ(service.requestsTo("/apis/app/unbindApp.jspx").size(), 1u);
}

// Sources travel by notices of their own and use other addresses than apps. The removal is refused
// on purpose, to see it saved as a pending action.
TEST_F(MySubscriptionTest, ASourceSubscribedOrRemovedOnAnotherScreenReachesTheServerAndLeavesTheGrid) {
  store(launcherApp("1", "A"), 0);
  open(listReply({launcherApp("1", "A")}));
  service.onJson("/apis/scribe/addScribe", Json{{"result", 1}});
  service.onJson("/apis/scribe/cancelScribe", Json{{"result", 0}, {"errorMsg", "不能取消不属于您的订阅"}});
  // Just id and kind matter to the checks, so the name is the same for both sources.
  const auto source = [](const std::string& id, int64_t type) {
    auto site = std::make_shared<rssSiteInfo>();
    site->siteUUID = id;
    site->siteType = type;
    site->siteName = "源";
    return site;
  };

  // As the media shelf removes them and a market adds them: by id and kind.
  RssSiteNotice::post(RssSiteNotice::kRemoved, source("7101", rssSiteInfo::kNewspaper));
  RssSiteNotice::post(RssSiteNotice::kAdded, source("rss-5103", rssSiteInfo::kWebReading));
  ASSERT_TRUE(RunLoop::main().runUntil([this] {
    return service.requestsTo("/apis/scribe/cancelScribe").size() == 1 && service.requestsTo("/apis/scribe/addScribe").size() == 1;
  }, 10));
  const auto cancel = service.requestsTo("/apis/scribe/cancelScribe")[0];
  EXPECT_EQ(cancel.queryValue("rzid"), "7101");
  // The kind is sent as a short text: a newspaper as "np", web reading as "rss". The id is called
  // rzid when cancelling and uuid when adding.
  EXPECT_EQ(cancel.queryValue("st"), "np");
  const auto add = service.requestsTo("/apis/scribe/addScribe")[0];
  EXPECT_EQ(add.queryValue("uuid"), "rss-5103");
  EXPECT_EQ(add.queryValue("st"), "rss");
  EXPECT_EQ(tileTitles(), (std::vector<std::string>{"A", ""})) << "a source has no tile here";
  EXPECT_TRUE(service.requestsTo("/apis/app/bindApp.jspx").empty());

  // The refused cancellation waits as the user's pending removal of that source.
  const std::string user = rssSqlite().currentUserUid();
  // The action is saved after the refusal has come back, so this waits for the entry and not
  // merely for the request.
  ASSERT_TRUE(RunLoop::main().runUntil([&user] {
    auto pending = RssSyncUtils::allUnfinishedActionsForUSer(user);
    return pending && pending->contains("7101");
  }, 10));
  const auto pending = *RssSyncUtils::allUnfinishedActionsForUSer(user);
  // The pending object is const, so looking up "7101" requires the key to exist; the wait above
  // has established that.
  EXPECT_EQ(DictionaryValues::integer(pending["7101"], RssSyncUtils::kActionTypeKey), RssSyncUtils::kRemoveAction);
  EXPECT_EQ(DictionaryValues::integer(pending["7101"], RssSyncUtils::kRssTypeKey), rssSiteInfo::kNewspaper);
  // The subscription's answer too, before the service goes.
  auto* sync = dynamic_cast<LauncherBindingSyncClient*>(home->bindingSync());
  ASSERT_NE(sync, nullptr);
  EXPECT_TRUE(RunLoop::main().runUntil([sync] { return sync->runningRequestCount() == 0; }, 30));
}

// Steps a clock by hand through the icon rules: forced refresh at 1000, nothing at 8000, a refresh
// at 8300 and a new app at 8301. Two hours are 7200 seconds.
TEST_F(MySubscriptionTest, IconsComeOnceInTwoHoursAndANewAppsIconNotBeforeThreeSecondsAfterTheRefresh) {
  std::vector<uint8_t> png;
  {
    // Needs QM_RESOURCES in the environment to name the resource directory. A file that cannot be
    // opened leaves the vector empty, which the assertion below catches.
    std::ifstream in(std::string(std::getenv("QM_RESOURCES")) + "/images/item_web_app@2x.png", std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_FALSE(png.empty());
  FakeService::Answer picture;
  picture.body.assign(png.begin(), png.end());
  picture.contentType = "image/png";
  service.on("/icons/a.png", picture);
  service.on("/icons/b.png", picture);
  // {WIDTH} and {HEIGHT} are filled in by the client before it asks for the picture; the checks on
  // "w" and "h" below depend on that.
  const Json a = launcherApp("1", "A", {{"logopath", service.url("/icons/a.png?w={WIDTH}&h={HEIGHT}")}});
  store(a, 0);
  service.onJson("/apis/app/boundApps.jspx", listReply({a}));
  double clock = 1000;
  home = std::dynamic_pointer_cast<MySubscriptionViewController>(ScreenMakers::make(LauncherHomeRequest{}));
  ASSERT_NE(home, nullptr);
  home->loadViewIfNeeded();
  // The clock must be in place before the push, since the first appearance starts the forced
  // refresh. That is why this test makes the screen itself and does not call open().
  home->icons()->setClockForTesting([&clock] { return clock; });
  push(home);
  const auto tileImage = [this](size_t index) { return home->launcher()->grid().items().at(index)->image(); };
  const std::string iconA = MySubscriptionViewController::iconPathOf(home->datas().at(0)->siteUUID, RssAppInfo::kSiteType);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return tileImage(0) == "file://" + iconA; }, 10)) << "the forced refresh";
  EXPECT_TRUE(std::filesystem::exists(iconA));
  EXPECT_EQ(home->icons()->lastRefreshTime(), 1000);
  ASSERT_EQ(service.requestsTo("/icons/a.png").size(), 1u) << "the unforced refresh after it does nothing";
  // The side is 40 points converted to pixels: at a scale of 2 the client asks for 80.
  const std::string side = std::to_string(static_cast<int>(40 * UIScreen::mainScreen().scale()));
  EXPECT_EQ(service.requestsTo("/icons/a.png")[0].queryValue("w"), side);
  EXPECT_EQ(service.requestsTo("/icons/a.png")[0].queryValue("h"), side);

  // Within two hours an unforced refresh fetches nothing; after them it does, and an
  // answer that is no picture leaves the icon file as it was.
  clock += 7000;
  // 8000 - 1000 = 7000 seconds, still under 7200, so the refresh time stays at 1000.
  home->icons()->refreshAll(home->datas(), false);
  EXPECT_EQ(home->icons()->lastRefreshTime(), 1000);
  // 8300 - 1000 = 7300 seconds, which is past the limit.
  clock += 300;
  const auto before = std::filesystem::file_size(iconA);
  service.onText("/icons/a.png", "not a picture");
  home->icons()->refreshAll(home->datas(), false);
  // The time is read before the answer is waited for, so it is set when the refresh starts,
  // whatever the download brings.
  EXPECT_EQ(home->icons()->lastRefreshTime(), 8300);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !home->icons()->isBusy(); }, 10));
  // One request from the forced refresh and one from 8300; the call at 8000 added none.
  EXPECT_EQ(service.requestsTo("/icons/a.png").size(), 2u);
  EXPECT_EQ(std::filesystem::file_size(iconA), before);

  // An app bound on the market one second after that refresh began: its icon shows
  // two seconds later.
  clock += 1;
  const Json b = launcherApp("2", "B", {{"logopath", service.url("/icons/b.png")}});
  // As with other bindings, the row has to exist before the notice, or datas() would have no
  // second entry to read below.
  store(b, 1);
  postAppNotice(WebAppRecordNotice::kAdded, WebappDictInfoParser::parserRssAppInfoInDictInfo(b));
  const std::string iconB = MySubscriptionViewController::iconPathOf(home->datas().at(1)->siteUUID, RssAppInfo::kSiteType);
  // Download and display are separate steps: the file exists first, and the tile takes it over
  // when the three seconds since the refresh are up.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return std::filesystem::exists(iconB); }, 10));
  settle(1);
  // At 8301 one of the three seconds had passed, so two remained; after a settle of one second the
  // tile must still lack the icon.
  EXPECT_NE(tileImage(1), "file://" + iconB) << "not yet";
  // Ends as soon as the icon shows and gives up after 20 rounds, so a missing icon fails the check
  // below and does not hang the test.
  for (int step = 0; step < 20 && tileImage(1) != "file://" + iconB; ++step) {
    RunLoop::main().runUntil([&] { return !home->icons()->isBusy(); }, 0.2);
    settle(0.5);
  }
  EXPECT_EQ(tileImage(1), "file://" + iconB);
  EXPECT_FALSE(home->icons()->isBusy());
}
