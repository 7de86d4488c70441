/*
 * Runs the source market screen, whose recommended sources and categories are two channels that
 * load separately, against a scripted web service. open() pushes the screen without waiting, so a
 * test can look at the loading state first and then use until() to drive the run loop and the
 * interface clock together. The tests switch channels, select rows and press buttons through the
 * screen's own methods, then check which requests went out and which screen is on top. Answers are
 * scripted before the channel that asks for them is shown, as showing a channel can start its
 * fetch.
 */
#include <gtest/gtest.h>

#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/screens/MediaShelfViewController.h"
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/screens/RSSSiteListViewController.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/screens/RssMarketViewController.h"
#include "app/resource/screens/SourceListCells.h"
#include "app/resource/screens/VideoCateViews.h"
#include "app/resource/data/records/MediaShelfRequest.h"
#include "app/resource/data/records/RSSSiteListRequest.h"
#include "app/resource/data/records/RssMarketRequest.h"
#include "app/resource/data/records/rssAreaInfo.h"
#include "app/resource/data/records/rssCatagoryInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISegmentedControl.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

constexpr const char* kNpRecs = "/apis/scribe/getScribeNpRecs";
constexpr const char* kCatas = "/apis/scribe/getScribeCatas";
constexpr const char* kRssRecomm = "/apis/scribe/getScribeRssRecomm";
constexpr const char* kRssCataList = "/apis/rss/rssCataList.jspx";

Json recommendedPapers() {
  return {{"result", 1},
          {"msg",
           {{"list",
             {{{"rzid", "np1"}, {"npName", "青川日报"}, {"cover", ""}, {"coverUrl", ""}},
              {{"rzid", "np2"}, {"npName", "江南晚报"}, {"cover", ""}, {"coverUrl", ""}}}}}}};
}

// The area ids are numbers here, while the list opened from a row gets them as text: 27 becomes
// "27".
Json paperAreas() {
  return {{"result", 1},
          {"msg",
           {{"list",
             {{{"areaid", 27}, {"areaname", "青川"}, {"paperSize", 27}},
              {{"areaid", 28}, {"areaname", "江南"}, {"paperSize", 2}}}}}}};
}

class RssMarketTest : public ListScreenFixture {
 protected:
  void SetUp() override {
    ListScreenFixture::SetUp();
    rssSqlite().createRssSiteSubscription();
    ResourceScreens::install();
  }
  void TearDown() override {
    // The fixture lets go of the screen before the base is torn down, then removes the four makers
    // by name, so that no later test finds them registered.
    market.reset();
    for (const char* name : {RssMarketRequest::kScreen, RSSSiteListRequest::kScreen, MoveToFolderRequest::kScreen,
                             MediaShelfRequest::kScreen})
      ScreenMakers::removeMaker(name);
    ListScreenFixture::TearDown();
  }
  // `kind` picks the services: 1 asks the newspaper addresses, 4 the web reading ones. With
  // `onlyCategories` the recommended channel is left out.
  void open(int kind, bool onlyCategories = false) {
    market = std::dynamic_pointer_cast<RssMarketViewController>(ScreenMakers::make(
        RssMarketRequest::kScreen,
        Json{{"toolbarTitle", "报纸市场"}, {"mediaViewType", kind}, {"isOnlyCategoryChannel", onlyCategories}}));
    ASSERT_NE(market, nullptr);
    nav->pushViewController(market, false);
  }
  // Moves the interface clock by 0.01 at each poll, so animations and timed hints go on while the
  // run loop waits for the network. `seconds` limits the run loop's wait. It returns false when
  // the time runs out, so callers wrap it in ASSERT_TRUE.
  bool until(const std::function<bool()>& done, double seconds = 10) {
    return RunLoop::main().runUntil(
        [&] {
          ui->advance(0.01);
          return done();
        },
        seconds);
  }
  std::string hint() { return hintOf(&market->messageView()); }
  int64_t rowsOf(UIMyTableView& list) { return market->numberOfRowsInSection(list.tableView(), 0); }

  // Set by open() alone. A market reached through another screen leaves it null, and then hint()
  // and rowsOf() cannot be used.
  std::shared_ptr<RssMarketViewController> market;
};

TEST_F(RssMarketTest, TheRecommendChannelShowsItsSpinnerUntilItsAnswerAndTheCategoriesStayHidden) {
  // The delay keeps the first fetch running while the checks of the loading state are made.
  service.on(kNpRecs, [](const FakeService::Request&) { return FakeService::jsonAnswer(recommendedPapers(), 0.5); });
  open(1);
  ui->advance(0.1);
  ASSERT_NE(market->channelBar(), nullptr);
  EXPECT_EQ(market->channelBar()->titleForSegmentAtIndex(0), "推荐");
  EXPECT_EQ(market->channelBar()->titleForSegmentAtIndex(1), "导航");
  EXPECT_EQ(market->channelBar()->selectedSegmentIndex(), 0);
  EXPECT_EQ(hint(), RssMarketViewController::kLoadingText);
  EXPECT_FALSE(market->recommendList().isHidden());
  EXPECT_TRUE(market->categoryList().isHidden());
  EXPECT_EQ(service.requestCount(kCatas), 0u) << "the categories wait until they are shown";

  ASSERT_TRUE(until([this] { return !market->arrRecommend().empty(); }));
  // The rows arrive before the hint has gone, so time has to pass before the hint is read as
  // empty.
  settle(1);
  EXPECT_EQ(hint(), "");
  EXPECT_EQ(rowsOf(market->recommendList()), 2);
  auto cell = std::dynamic_pointer_cast<RssSiteListCell>(market->cellForRowAtIndexPath(
      market->recommendList().tableView(), NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->cellType(), 2) << "newspaper rows";
  EXPECT_EQ(market->heightForRowAtIndexPath(market->recommendList().tableView(), NSIndexPath::indexPathForRow(0, 0)),
            90);
}

TEST_F(RssMarketTest, TheNavigationChannelKeepsItsOwnHintUntilItsAnswerEvenWhenTheRecommendOneComesFirst) {
  // The delays fix the order: the recommended papers come at 0.3 seconds and the areas at 1.5,
  // which leaves a gap where the hidden channel is done and the shown one is not.
  service.on(kNpRecs, [](const FakeService::Request&) { return FakeService::jsonAnswer(recommendedPapers(), 0.3); });
  service.on(kCatas, [](const FakeService::Request&) { return FakeService::jsonAnswer(paperAreas(), 1.5); });
  open(1);
  // Choosing the channel is what starts the fetch of the areas, so its 1.5 seconds count from
  // about here.
  market->setDefaultSelectedSegmentIndex(1);
  EXPECT_TRUE(market->recommendList().isHidden());
  EXPECT_FALSE(market->categoryList().isHidden());
  EXPECT_EQ(hint(), RssMarketViewController::kLoadingText);

  ASSERT_TRUE(until([this] { return !market->arrRecommend().empty(); }));
  // This has to end before the areas arrive, or the check for an empty list below would fail.
  settle(0.5);
  EXPECT_TRUE(market->areas().empty());
  // The one hint view serves both channels, so an answer for the hidden channel must not clear it.
  EXPECT_EQ(hint(), RssMarketViewController::kLoadingText) << "the shown channel still loads";

  ASSERT_TRUE(until([this] { return !market->areas().empty(); }));
  settle(1);
  EXPECT_EQ(hint(), "");
  EXPECT_EQ(service.lastRequest(kCatas).queryValue("st"), "np");
  EXPECT_EQ(rowsOf(market->categoryList()), 2);
  auto row = std::dynamic_pointer_cast<VideoCateAndAreaPaperListTableViewCell>(
      market->cellForRowAtIndexPath(market->categoryList().tableView(), NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  // An area row uses the cell's type 0, with the area's name as its title and an accessory view.
  EXPECT_EQ(row->type(), 0);
  EXPECT_EQ(row->titleLabel()->text(), "青川");
  EXPECT_NE(row->accessoryView(), nullptr);
}

TEST_F(RssMarketTest, AnEmptyChannelIsFetchedAgainWhenChosenButNotWhileItsFetchRuns) {
  // The answer is well formed but has no papers. An empty channel is what makes choosing it again
  // fetch again.
  service.on(kNpRecs, [](const FakeService::Request&) {
    return FakeService::jsonAnswer(Json{{"result", 1}, {"msg", {{"list", Json::array()}}}}, 0.3);
  });
  service.onJson(kCatas, paperAreas());
  open(1);
  // Chosen again while the first fetch runs: no second one.
  market->setDefaultSelectedSegmentIndex(1);
  // Going to the other channel and back falls within the 0.3 seconds of the first fetch, so the
  // running one is kept and its hint shown again.
  market->setDefaultSelectedSegmentIndex(0);
  EXPECT_EQ(hint(), RssMarketViewController::kLoadingText);
  // Both channels are awaited, since choosing channel 1 above started its fetch too.
  ASSERT_TRUE(until([this] { return !market->isLoading(0) && !market->isLoading(1); }));
  settle(1);
  EXPECT_EQ(service.requestCount(kNpRecs), 1u);
  EXPECT_EQ(hint(), "");
  EXPECT_EQ(rowsOf(market->recommendList()), 0);

  // Empty: asked again each time it is chosen; the areas are kept.
  market->setDefaultSelectedSegmentIndex(1);
  market->setDefaultSelectedSegmentIndex(0);
  // The fetch must have ended before the next choice, because choosing a channel that is still
  // loading sends nothing.
  ASSERT_TRUE(until([this] { return !market->isLoading(0); }));
  market->setDefaultSelectedSegmentIndex(1);
  market->setDefaultSelectedSegmentIndex(0);
  ASSERT_TRUE(until([this] { return !market->isLoading(0); }));
  // One fetch from opening and one for each of the two later returns make 3. The areas came with
  // the first answer, so three choices of their channel cost 1 request.
  EXPECT_EQ(service.requestCount(kNpRecs), 3u);
  EXPECT_EQ(service.requestCount(kCatas), 1u);
}

TEST_F(RssMarketTest, AnAreaRowOpensThatAreasNewspapersUnderItsName) {
  service.onJson(kNpRecs, recommendedPapers());
  service.onJson(kCatas, paperAreas());
  open(1);
  market->setDefaultSelectedSegmentIndex(1);
  ASSERT_TRUE(until([this] { return !market->areas().empty(); }));
  settle();
  market->didSelectRowAtIndexPath(market->categoryList().tableView(), NSIndexPath::indexPathForRow(0, 0));
  settle();
  auto* list = dynamic_cast<RSSSiteListViewController*>(nav->topViewController());
  ASSERT_NE(list, nullptr);
  // An area opens a list of kind 1, which reads `areaId`; a category opens one that reads
  // `cataID`.
  EXPECT_EQ(list->request().cateType, 1);
  EXPECT_EQ(list->request().areaId, "27");
  EXPECT_EQ(list->request().cataName, "青川");
  EXPECT_EQ(list->request().backButtontitle, "返回");
  ASSERT_TRUE(until([this] { return service.requestCount("/apis/scribe/getScribeCataRes") == 1; }));
  // The whole path of the id: 27 in the areas answer, "27" in the list's request, then "cataid" in
  // the address.
  EXPECT_EQ(service.lastRequest("/apis/scribe/getScribeCataRes").queryValue("cataid"), "27");
  settle();
}

TEST_F(RssMarketTest, CategoryOnlyModeHasNoChannelBarAndItsCategoriesOpenTheirLists) {
  // The category list is asked from the web domain of the settings, so that domain is pointed at
  // the fake service's port before open(). The override is a named local so that it lasts for the
  // whole test.
  SettingsOverride domains{Json{{"searchServiceDomains", {{"webDomain", "127.0.0.1:" + std::to_string(service.port())}}}}};
  service.onJson(kRssCataList,
                 Json{{"msg",
                       {{{"cataid", 7}, {"cataName", "资讯"}, {"intro", "新闻"}, {"resourceType", "rss"}},
                        {{"cataid", 8}, {"cataName", "应用"}, {"resourceType", "app"}}}}});
  open(4, true);
  ui->advance(0.1);
  EXPECT_EQ(market->channelBar(), nullptr);
  EXPECT_TRUE(market->recommendList().isHidden());
  // With no channel bar between them, the list starts right below the toolbar.
  EXPECT_EQ(market->categoryList().frame().origin.y, market->toolbar().frame().size.height);
  ASSERT_TRUE(until([this] { return market->categories().size() == 2; }));
  settle();
  // Checked after the categories have arrived, so a fetch for the hidden recommended channel would
  // have had time to go out.
  EXPECT_EQ(service.requestCount(kRssRecomm), 0u);
  auto cell = std::dynamic_pointer_cast<rssCatagoryCell>(
      market->cellForRowAtIndexPath(market->categoryList().tableView(), NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->categoryInfo()->cataName, "资讯");
  EXPECT_EQ(market->heightForRowAtIndexPath(market->categoryList().tableView(), NSIndexPath::indexPathForRow(0, 0)), 65);

  // An app category lists nothing.
  market->didSelectRowAtIndexPath(market->categoryList().tableView(), NSIndexPath::indexPathForRow(1, 0));
  settle();
  auto* list = dynamic_cast<RSSSiteListViewController*>(nav->topViewController());
  ASSERT_NE(list, nullptr);
  // "resourceType" decides the kind of list: "app" gives 4, and "rss" gives 0 further down.
  EXPECT_EQ(list->request().cateType, 4);
  EXPECT_EQ(list->request().cataID, "8");
  // The pop can release the list, so the plain pointer is not used again until it is set anew from
  // the next screen on top.
  nav->popViewControllerAnimated(false);
  settle();
  market->didSelectRowAtIndexPath(market->categoryList().tableView(), NSIndexPath::indexPathForRow(0, 0));
  settle();
  list = dynamic_cast<RSSSiteListViewController*>(nav->topViewController());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->request().cateType, 0);
  EXPECT_EQ(list->request().cataID, "7");
  EXPECT_EQ(list->request().cataName, "资讯");
  settle();
}

TEST_F(RssMarketTest, AnAnswerAfterTheBackButtonIsDropped) {
  service.on(kNpRecs, [](const FakeService::Request&) { return FakeService::jsonAnswer(recommendedPapers(), 0.5); });
  open(1);
  // The back button has to come after the request went out and before its answer at 0.5 seconds;
  // otherwise nothing would be left to drop.
  ASSERT_TRUE(until([this] { return service.requestCount(kNpRecs) == 1; }));
  market->backButtonBepressed();
  settle();
  EXPECT_EQ(nav->topViewController(), root.get());
  // The condition is never true, so this waits a full second, long enough for the late answer to
  // arrive.
  RunLoop::main().runUntil([] { return false; }, 1.0);
  settle();
  EXPECT_TRUE(market->arrRecommend().empty()) << "held here, but the answer touched nothing";
  // Handling the answer would have ended the loading state. That it still stands shows the answer
  // was dropped and not merely found empty.
  EXPECT_TRUE(market->isLoading(0));
}

TEST_F(RssMarketTest, ARecommendedSourceIsSubscribedIntoAFolderWithTheCategoryItCameWith) {
  service.onJson(kRssRecomm, Json{{"channelList", {{{"uuid", "c1"}, {"channel", "源一"}, {"cataid", 7}}}}});
  open(4);
  ASSERT_TRUE(until([this] { return !market->arrRecommend().empty(); }));
  settle();
  auto site = market->arrRecommend().front();
  // The category comes from the source's own "cataid", the number 7 turned into text.
  EXPECT_EQ(site->cateIdStr, "7");
  market->collectionButtonPressedInRssSiteListCell(ResModel(site));
  settle();
  auto* picker = dynamic_cast<MoveToFolderViewController*>(nav->topViewController());
  ASSERT_NE(picker, nullptr);
  // Plays the picker's part by reporting folder 0. The picker belongs to the navigation stack, so
  // it is used before the pop.
  market->moveToFolderViewDidTriggerMoveEventWithParentFid(*picker, 0);
  nav->popToViewController(market.get(), false);
  settle();
  EXPECT_TRUE(rssSqlite().rssExist("c1", rssSqlite::kSourceTable, "siteUUID"));
  // Subscribing keeps the category the source came with, as this market has no single category of
  // its own to put in its place.
  EXPECT_EQ(site->cateIdStr, "7");
  EXPECT_EQ(hintOf(&market->messageView()), SourceSubscribing::kSubscribedText);
  EXPECT_EQ(postedNames().back(), "didAddRssSite");

  market->removeFromCollectionInRssSiteListCell(ResModel(site));
  EXPECT_FALSE(rssSqlite().rssExist("c1", rssSqlite::kSourceTable, "siteUUID"));
  EXPECT_EQ(postedNames().back(), "didRemoveRssSite");
}

TEST_F(RssMarketTest, TheNewspaperShelfsAddButtonOpensTheNewspaperMarket) {
  // The shelf asks for the user's own subscriptions when it opens; an empty array is enough, as
  // the add button does not depend on them.
  service.onJson("/apis/scribe/getUserScribes", Json{{"result", 1}, {"msg", Json::array()}});
  service.onJson(kNpRecs, recommendedPapers());
  auto shelf = ScreenMakers::make(MediaShelfRequest::kScreen, Json{{"mediaViewType", 1}});
  push(shelf);
  auto* typed = dynamic_cast<MediaShelfViewController*>(shelf.get());
  ASSERT_NE(typed, nullptr);
  // Sends the button's action as a touch would, so the button's wiring is tested along with the
  // screen it opens.
  typed->addButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  settle();
  auto* opened = dynamic_cast<RssMarketViewController*>(nav->topViewController());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->request().toolbarTitle, "报纸市场");
  EXPECT_EQ(opened->request().mediaViewType, 1);
  EXPECT_FALSE(opened->request().isOnlyCategoryChannel);
  // The market is reached through the stack here, so `opened` is captured instead of the fixture's
  // `market`. It stays valid while the screen is on the stack.
  ASSERT_TRUE(until([opened] { return !opened->arrRecommend().empty(); }));
  settle();
}

TEST_F(RssMarketTest, Screenshot) {
  service.onJson(kNpRecs, recommendedPapers());
  service.onJson(kCatas, paperAreas());
  open(1);
  // Each picture waits for its channel's data and then for a second of settling, so that no
  // loading hint is left in it.
  ASSERT_TRUE(until([this] { return !market->arrRecommend().empty(); }));
  settle(1);
  EXPECT_TRUE(ui->screenshot(screenshotPath("source-market-recommend.png")));
  market->setDefaultSelectedSegmentIndex(1);
  ASSERT_TRUE(until([this] { return !market->areas().empty(); }));
  settle(1);
  EXPECT_TRUE(ui->screenshot(screenshotPath("source-market-categories.png")));
}

}  // namespace
