/*
 * Runs the category market for videos (kind 2) and audio books (kind 3) against a fake service and
 * checks the requests it sends, the rows and hints it shows and the screens it opens. The fixture
 * prepares the database tables and the screen makers, and a test sets up its answers before it
 * opens the market, since opening starts the loading. Answers come in through the run loop, so
 * tests wait for a condition before they read the lists. The search panel is also tried on a bare
 * view, and the menu and the category row without a market.
 */
#include <gtest/gtest.h>

#include "app/cloud/data/records/CloudScreenRequests.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/foundation/state/webAppSqlite.h"
#include "app/resource/screens/AudioBookSearch.h"
#include "app/resource/screens/MediaShelfViewController.h"
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/screens/RSSSiteListViewController.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/screens/SourceSubscribing.h"
#include "app/resource/screens/VideoCateViewController.h"
#include "app/resource/screens/VideoCateViews.h"
#include "app/resource/data/records/MediaShelfRequest.h"
#include "app/resource/data/records/RSSSiteListRequest.h"
#include "app/resource/data/records/VideoCateRequest.h"
#include "app/resource/data/records/rssCatagoryInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIButton.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace video_cate_test {

constexpr const char* kCatas = "/apis/scribe/getScribeCatas";
constexpr const char* kCataRes = "/apis/scribe/getScribeCataRes";

// Ids count from 1 behind the prefix, a1, a2 and so on, which lets a test tell whose page it sees.
// pages is the total the service claims, whatever the count. Each series carries cataid 31, even
// when it is served for another category.
Json audioBooks(const std::string& prefix, int count, int pages) {
  Json list = Json::array();
  for (int i = 1; i <= count; ++i)
    list.push_back({{"rzid", prefix + std::to_string(i)},
                    {"audioName", prefix + "书" + std::to_string(i)},
                    {"author", "讲者"},
                    {"cataid", "31"},
                    {"itemCount", 12}});
  return {{"audioList", list}, {"pageInfo", {{"pages", pages}}}};
}

class VideoCateTest : public ListScreenFixture {
 protected:
  // The tables must exist before a test saves search words or subscribes to a series, and the
  // makers must be installed before open() asks for a screen by name.
  void SetUp() override {
    ListScreenFixture::SetUp();
    rssSqlite().createRssSiteSubscription();
    webAppSqlite store;
    store.createWebAppSqlite();
    store.createTableSearchHistoryList();
    ResourceScreens::install();
  }
  void TearDown() override {
    // The market is let go before the makers are removed and the base fixture takes down what the
    // screen was running on.
    market.reset();
    for (const char* name : {VideoCateRequest::kScreen, RSSSiteListRequest::kScreen, MoveToFolderRequest::kScreen,
                             MediaShelfRequest::kScreen})
      ScreenMakers::removeMaker(name);
    ListScreenFixture::TearDown();
  }
  // Makes the screen by name from JSON arguments, as other screens do, so the reading of the
  // request is tested along with it. The kind goes in as cateType.
  void open(int kind) {
    market = std::dynamic_pointer_cast<VideoCateViewController>(ScreenMakers::make(
        VideoCateRequest::kScreen, Json{{"cataName", kind == 2 ? "视频" : "有声读物"}, {"cateType", kind}}));
    ASSERT_NE(market, nullptr);
    nav->pushViewController(market, false);
  }
  // Moves the interface on by a hundredth of a second before each check, so that animations and
  // timed steps progress while the run loop delivers answers. Gives false when the time runs out,
  // so callers wrap it in ASSERT_TRUE.
  bool until(const std::function<bool()>& done, double seconds = 10) {
    return RunLoop::main().runUntil(
        [&] {
          ui->advance(0.01);
          return done();
        },
        seconds);
  }
  // Audio categories 小说 (31) and 评书 (32); each category's series by its id.
  void serveAudioMarket(double seriesDelay = 0) {
    // The categories are answered without delay; seriesDelay holds back the series alone. A test
    // can thus look at the market while it has its categories but no series yet.
    service.onJson(kCatas, Json::array({{{"cataid", "31"}, {"cataName", "小说"}}, {{"cataid", "32"}, {"cataName", "评书"}}}));
    service.on(kCataRes, [seriesDelay](const FakeService::Request& request) {
      const std::string id = request.queryValue("cataid");
      // Category 31 has a1 to a24 on page 1 and b1 and b2 on page 2, 26 in all. Any other id gets
      // p1 to p3 on a single page.
      if (id == "31") return FakeService::jsonAnswer(request.queryValue("cpage") == "1" ? audioBooks("a", 24, 2) : audioBooks("b", 2, 2),
                                        seriesDelay);
      return FakeService::jsonAnswer(audioBooks("p", 3, 1), seriesDelay);
    });
  }
  std::string hint() { return hintOf(&market->messageView()); }
  // Asks the data source and not the table, so the count does not depend on the table having
  // reloaded.
  int64_t rowsOf(UIMyTableView* list) { return list->dataSource()->numberOfRowsInSection(list->tableView(), 0); }

  std::shared_ptr<VideoCateViewController> market;
};

TEST_F(VideoCateTest, TheVideoMarketListsItsCategoriesWithoutSearchOrUploadAndACategoryOpensItsSeries) {
  // The half-second delay leaves time to see the loading hint, which is checked after a tenth.
  service.on(kCatas, [](const FakeService::Request&) {
    return FakeService::jsonAnswer(Json::array({{{"cataid", "21"}, {"cataName", "公开课"}}, {{"cataid", "22"}, {"cataName", "纪录片"}}}),
                      0.5);
  });
  open(2);
  ui->advance(0.1);
  EXPECT_EQ(market->toolbar().titleLable().text(), "视频分类");
  // For videos these views are not made at all, so code that serves both kinds must expect null
  // here.
  EXPECT_EQ(market->searchButton(), nullptr);
  EXPECT_EQ(market->uploadButton(), nullptr);
  EXPECT_EQ(market->menuView(), nullptr);
  EXPECT_EQ(hint(), VideoCateViewController::kLoadingText);
  ASSERT_TRUE(until([this] { return market->catagoryArray().size() == 2; }));
  // The categories are in the array before the hint has gone; this gives it time to go.
  settle(1);
  EXPECT_EQ(hint(), "");
  EXPECT_EQ(service.lastRequest(kCatas).queryValue("st"), "video");
  auto cell = std::dynamic_pointer_cast<VideoCateAndAreaPaperListTableViewCell>(
      market->cellForRowAtIndexPath(market->categoryTable()->tableView(), NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->type(), 1);
  EXPECT_EQ(cell->titleLabel()->text(), "纪录片");

  // Row 1 is the second category, so its id 22 and its name must both turn up in the opened list's
  // request.
  market->didSelectRowAtIndexPath(market->categoryTable()->tableView(), NSIndexPath::indexPathForRow(1, 0));
  settle();
  auto* list = dynamic_cast<RSSSiteListViewController*>(nav->topViewController());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->request().cateType, 2);
  EXPECT_EQ(list->request().cataID, "22");
  EXPECT_EQ(list->request().cataName, "纪录片");
  // The opened list starts its own fetch. This test sets up no series answer and looks only at the
  // request.
  ASSERT_TRUE(until([this] { return service.requestCount(kCataRes) == 1; }));
  EXPECT_EQ(service.lastRequest(kCataRes).queryValue("st"), "video");
  settle();
}

TEST_F(VideoCateTest, TheAudioMarketChoosesItsFirstCategoryAndKeepsTheHintUntilItsFirstPage) {
  // Sets the two loading stages apart: categories at once, the first series page half a second
  // later.
  serveAudioMarket(0.5);
  open(3);
  ui->advance(0.1);
  EXPECT_EQ(market->toolbar().titleLable().text(), "添加有声");
  ASSERT_NE(market->searchButton(), nullptr);
  ASSERT_NE(market->uploadButton(), nullptr);
  ASSERT_TRUE(until([this] { return market->menuItems().size() == 2; }));
  ui->advance(0.1);
  EXPECT_EQ(service.lastRequest(kCatas).queryValue("st"), "audio");
  EXPECT_FALSE(market->menuView()->isHidden());
  EXPECT_EQ(market->menuView()->itemCount(), 2u);
  // Nobody has tapped yet: the market picks the first category by itself and asks for its series.
  EXPECT_EQ(market->currentMenuIndex(), 0);
  EXPECT_EQ(market->detailsCategoryInfo()->cataID, "31");
  EXPECT_EQ(hint(), VideoCateViewController::kLoadingText) << "until the first series page";

  ASSERT_TRUE(until([this] { return !market->sitesArray().empty(); }));
  settle(1);
  EXPECT_EQ(hint(), "");
  const auto first = service.lastRequest(kCataRes);
  EXPECT_EQ(first.queryValue("st"), "audio");
  EXPECT_EQ(first.queryValue("cataid"), "31");
  EXPECT_EQ(first.queryValue("cpage"), "1");
  EXPECT_EQ(first.queryValue("pagesize"), "24");
  EXPECT_EQ(first.queryValue("type"), "ios");
  EXPECT_EQ(rowsOf(market->detailsTableView()), 24);
  // Page 1 of 2 is in, so the pull-up must still be on offer.
  EXPECT_FALSE(market->hasLoadAllData());
  auto cell = std::dynamic_pointer_cast<RssSiteListCell>(
      market->cellForRowAtIndexPath(market->detailsTableView()->tableView(), NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(cell, nullptr);
  // Type 4 is the row whose detail line gives the number of episodes.
  EXPECT_EQ(cell->cellType(), 4);

  market->DidPullUpTriggerRefreshInTableView(market->detailsTableView()->tableView());
  // The second page is added to the first and does not replace it: 24 + 2 = 26. As page 2 is the
  // last one the service named, the list then counts as complete.
  ASSERT_TRUE(until([this] { return market->sitesArray().size() == 26; }));
  EXPECT_EQ(service.lastRequest(kCataRes).queryValue("cpage"), "2");
  EXPECT_TRUE(market->hasLoadAllData());
}

TEST_F(VideoCateTest, ChoosingAnotherCategoryDropsTheListAndALatePageOfTheOldOne) {
  // The delay has to be long enough for the first category's page to be still under way when the
  // second category is chosen.
  serveAudioMarket(0.6);
  open(3);
  // Waits until the first series request has been sent, not until it is answered; choosing earlier
  // would leave no late page to drop.
  ASSERT_TRUE(until([this] { return market->menuItems().size() == 2 && service.requestCount(kCataRes) == 1; }));
  // While the first category's page is on its way.
  market->menuItemSelected(1);
  EXPECT_EQ(market->currentMenuIndex(), 1);
  EXPECT_EQ(market->detailsCategoryInfo()->cataID, "32");
  EXPECT_TRUE(market->sitesArray().empty());
  ASSERT_TRUE(until([this] { return !market->isUpdating(); }));
  // Gives a late page of the old category time to show up before the list is counted. Had it been
  // let in, series a1 to a24 would be in the list beside or instead of p1 to p3.
  settle();
  ASSERT_EQ(market->sitesArray().size(), 3u);
  EXPECT_EQ(market->sitesArray().front()->siteUUID, "p1") << "the old category's page was dropped";

  // The chosen one again: nothing.
  market->menuItemSelected(1);
  settle();
  // One request for each of the two categories; a third would mean that choosing the current one
  // had loaded it again.
  EXPECT_EQ(service.requestCount(kCataRes), 2u);
  EXPECT_EQ(market->sitesArray().size(), 3u);
}

TEST_F(VideoCateTest, TheSearchRefusesSpacesAndOpensTheAudioBookSearchWithTheWordsFirstInThisUsersHistory) {
  serveAudioMarket();
  webAppSqlite().saveSearchRecord("旧词", "u1", AudioBookSearch::kSearchChannel);
  // The same channel but another user: this word must never show in the list of u1, and must
  // outlive the clearing at the end.
  webAppSqlite().saveSearchRecord("别人的", "u2", AudioBookSearch::kSearchChannel);
  open(3);
  ASSERT_TRUE(until([this] { return !market->sitesArray().empty(); }));
  settle();
  EXPECT_EQ(market->search().searchRecordData(), std::vector<std::string>{"旧词"});

  market->searchButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Lets the bar finish moving in; its place and alpha are checked at their final values.
  settle(0.5);
  EXPECT_EQ(market->search().searchbar().alpha(), 1);
  EXPECT_GT(market->search().searchbar().frame().origin.y, 0);
  EXPECT_EQ(market->search().searchHistoryView().alpha(), 1);
  EXPECT_EQ(rowsOf(&market->search().searchHistoryView()), 2) << "a word and the clearing row";

  market->search().searchbar().setText("   ");
  // False means the words were refused. The field holds spaces only, so nothing is left after
  // trimming, and the alert explains why no search opens.
  EXPECT_FALSE(market->search().textFieldShouldReturn(market->search().searchbar()));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), AudioBookSearch::kInvalidWordsText);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);

  market->search().searchbar().setText(" 三国 ");
  EXPECT_TRUE(market->search().textFieldShouldReturn(market->search().searchbar()));
  settle();
  auto* list = dynamic_cast<RSSSiteListViewController*>(nav->topViewController());
  ASSERT_NE(list, nullptr);
  // A search opens the same list screen as a category does; cateType 10 and the search words tell
  // it what to ask for. The words arrive trimmed, without the spaces typed around them.
  EXPECT_EQ(list->request().cateType, 10);
  EXPECT_EQ(list->request().cataName, VideoCateViewController::kSearchTitle);
  EXPECT_EQ(list->request().searchWords, "三国");
  EXPECT_EQ(market->search().searchbar().alpha(), 0) << "the search closed";
  EXPECT_LT(market->search().searchbar().frame().origin.y, 0);
  // The newest word stands first. The refused spaces were not saved.
  EXPECT_EQ(market->search().searchRecordData(), (std::vector<std::string>{"三国", "旧词"}));
  ASSERT_TRUE(until([this] { return service.requestCount("/apis/scribe/getScribeAudioSearch") == 1; }));
  EXPECT_EQ(service.lastRequest("/apis/scribe/getScribeAudioSearch").queryValue("sw"), "三国");
  settle();
  nav->popToViewController(market.get(), false);
  settle();

  // A word of the history searches as it stands; deleting and clearing.
  market->search().cellSelectWithTitle("旧词");
  settle();
  ASSERT_NE(dynamic_cast<RSSSiteListViewController*>(nav->topViewController()), nullptr);
  nav->popToViewController(market.get(), false);
  settle();
  // Searching a known word moves it to the front and does not list it twice: 三国, 旧词 becomes 旧词,
  // 三国.
  EXPECT_EQ(market->search().searchRecordData(), (std::vector<std::string>{"旧词", "三国"}));
  market->search().deleteCellRecord("三国");
  EXPECT_EQ(market->search().searchRecordData(), std::vector<std::string>{"旧词"});
  market->search().deleteSearchRecord();
  EXPECT_TRUE(market->search().searchRecordData().empty());
  // A store of its own reads the table again, independent of the list the search keeps.
  webAppSqlite other;
  // Fills arrayData, which the next check reads, so the query has to succeed first.
  ASSERT_TRUE(other.enumSearchRecordsInChannel(AudioBookSearch::kSearchChannel, "u2"));
  EXPECT_EQ(other.arrayData.size(), 1u) << "another user's words stay";
}

// The history's rows on a bare view: a word's row searches that word again and
// puts it first, the last row clears this user's words; blank words search nothing.
TEST_F(VideoCateTest, TheSearchHistorysRowsSearchTheirWordAndTheLastRowClears) {
  webAppSqlite().saveSearchRecord("甲", "u1", AudioBookSearch::kSearchChannel);
  webAppSqlite().saveSearchRecord("乙", "u1", AudioBookSearch::kSearchChannel);
  auto view = std::make_shared<UIView>(CGRectMake(0, 0, 320, 480));
  // Declared before the search because its callback holds a reference to this vector, which must
  // therefore live longer.
  std::vector<std::string> searched;
  auto search = AudioBookSearch::create(view, [&searched](const std::string& words) { searched.push_back(words); });
  ASSERT_EQ(search->searchRecordData(), (std::vector<std::string>{"乙", "甲"}));
  search->showSearchView();
  UITableView& table = search->searchHistoryView().tableView();
  // Two words and the clearing row, which comes last at index 2.
  ASSERT_EQ(rowsOf(&search->searchHistoryView()), 3);
  EXPECT_EQ(search->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(2, 0))->textLabel()->text(),
            AudioBookSearch::kClearHistoryTitle);

  search->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
  EXPECT_EQ(searched, std::vector<std::string>{"甲"});
  EXPECT_EQ(search->searchbar().text(), "甲");
  // The word was in row 1 and moves to the front, so the rows change under the same indexes: row 1
  // is now 乙.
  EXPECT_EQ(search->searchRecordData(), (std::vector<std::string>{"甲", "乙"}));
  EXPECT_TRUE(search->searchHistoryView().isHidden()) << "the search closed";

  search->searchbar().setText("  ");
  EXPECT_FALSE(search->textFieldShouldReturn(search->searchbar()));
  while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
  // Still the one search from the tapped row: blank words never reach the callback.
  EXPECT_EQ(searched.size(), 1u);

  // Moving a word left the count at two, so the clearing row is still at index 2. It must empty
  // the history without running a search.
  search->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(2, 0));
  EXPECT_TRUE(search->searchRecordData().empty());
  EXPECT_EQ(rowsOf(&search->searchHistoryView()), 0) << "no clearing row without words";
  EXPECT_EQ(searched.size(), 1u);
}

TEST_F(VideoCateTest, TheUploadNeedsALoggedInUser) {
  serveAudioMarket();
  // Must be in force before the upload button is pressed and stay so until the screen's arguments
  // are checked.
  SettingsOverride domains{Json{{"searchServiceDomains", {{"webDomain", "upload.example.test"}}}}};
  open(3);
  ASSERT_TRUE(until([this] { return !market->sitesArray().empty(); }));
  settle();
  market->uploadButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  settle();
  EXPECT_EQ(topStubName(), UploadHistoryRequest::kScreen);
  // The upload screen is replaced by a stub that keeps the arguments it was made with, so they can
  // be read back here.
  auto* stub = dynamic_cast<RecordingScreenStub*>(nav->topViewController());
  ASSERT_NE(stub, nullptr);
  EXPECT_EQ(stub->arguments().value("webDomain", ""), "upload.example.test");
  // The upload screen has its own numbering: audio books are 2 there, though this market's
  // cateType is 3.
  EXPECT_EQ(stub->arguments().value("uploadItemType", 0), 2);
  nav->popToViewController(market.get(), false);
  settle();

  logIn(0);
  // Drops the notifications posted so far, so that the login request can be compared as the whole
  // list.
  posted.clear();
  market->uploadBook();
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), VideoCateViewController::kNotLoggedInText);
  // Button 1 agrees to log in. The market does not open the login itself; it posts a notification
  // asking for it.
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(1, false);
  EXPECT_EQ(postedNames(), std::vector<std::string>{"ToPresentUserLoginComponent"});
}

TEST_F(VideoCateTest, ASubscribedSeriesGetsTheChosenCategory) {
  serveAudioMarket();
  open(3);
  ASSERT_TRUE(until([this] { return !market->sitesArray().empty(); }));
  settle();
  auto site = market->sitesArray().front();
  // The served series already names category 31. Emptying the field makes sure that the 31 found
  // later was put there by the market from its chosen category.
  site->cateIdStr = "";
  market->collectionButtonPressedInRssSiteListCell(ResModel(site));
  settle();
  // Pressing the add button does not finish the subscription: the folder is asked for first.
  auto* picker = dynamic_cast<MoveToFolderViewController*>(nav->topViewController());
  ASSERT_NE(picker, nullptr);
  // Gives the picker's answer by hand, with 0 as the parent folder. This goes on with the series
  // chosen above, so the press has to come first.
  market->moveToFolderViewDidTriggerMoveEventWithParentFid(*picker, 0);
  nav->popToViewController(market.get(), false);
  settle();
  EXPECT_TRUE(rssSqlite().rssExist("a1", rssSqlite::kSourceTable, "siteUUID"));
  EXPECT_EQ(site->cateIdStr, "31");
  EXPECT_EQ(hintOf(&market->messageView()), SourceSubscribing::kSubscribedText);
  // Removing needs no picker: the row is gone from the table and the notification posted by the
  // time the call returns.
  market->removeFromCollectionInRssSiteListCell(ResModel(site));
  EXPECT_FALSE(rssSqlite().rssExist("a1", rssSqlite::kSourceTable, "siteUUID"));
  EXPECT_EQ(postedNames().back(), "didRemoveRssSite");
}

TEST_F(VideoCateTest, TheAudioShelfsAddButtonOpensTheAudioBookMarket) {
  serveAudioMarket();
  // An empty list of subscriptions is enough here, as only the shelf's add button is used.
  service.onJson("/apis/scribe/getUserScribes", Json{{"result", 1}, {"msg", Json::array()}});
  auto shelf = ScreenMakers::make(MediaShelfRequest::kScreen, Json{{"mediaViewType", 3}});
  push(shelf);
  auto* typed = dynamic_cast<MediaShelfViewController*>(shelf.get());
  ASSERT_NE(typed, nullptr);
  typed->addButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  settle();
  auto* opened = dynamic_cast<VideoCateViewController*>(nav->topViewController());
  ASSERT_NE(opened, nullptr);
  // The shelf was opened with mediaViewType 3 and must hand the market the matching cateType.
  EXPECT_EQ(opened->request().cateType, 3);
  // Waits for the new market's first page, so that its loading is over before the fixture takes it
  // down.
  ASSERT_TRUE(until([opened] { return !opened->sitesArray().empty(); }));
  settle();
}

TEST_F(VideoCateTest, AnEmptyAudioBookCategoryAnswerKeepsTheSpinnerHintUp) {
  service.onJson(kCatas, Json::array());
  open(3);
  // An empty answer leaves the menu looking just as it did before, so the end of the fetch is what
  // must be waited for.
  ASSERT_TRUE(until([this] { return !market->isFetchingCategories(); }));
  settle(1);
  EXPECT_TRUE(market->menuItems().empty());
  EXPECT_EQ(market->menuView()->itemCount(), 0u);
  EXPECT_EQ(hint(), VideoCateViewController::kLoadingText) << "as the Part says";
  // With no category to choose, no series page is asked for. That page is what takes the hint down
  // for audio books, so here the hint stays.
  EXPECT_EQ(service.requestCount(kCataRes), 0u);
}

TEST(VideoCateViewsTest, TheMenuMovesItsBarByHundredsOfPointsAndTheRowLaysOutByItsDetail) {
  // A tenth of a second for every hundred points begun, whatever the direction: 250 reaches into
  // the third hundred and takes 0.3, -99 stays within the first and takes 0.1.
  EXPECT_DOUBLE_EQ(VideoCateMenuView::moveDuration(250), 0.3);
  EXPECT_DOUBLE_EQ(VideoCateMenuView::moveDuration(-99), 0.1);
  VideoCateMenuView menu(CGRectMake(0, 0, 75, 300));
  // The menu ignores the origin an item brings and stacks items by height from the left edge: the
  // third goes to x 0, y 2 × 45 = 90.
  for (int i = 0; i < 3; ++i) menu.addItem(std::make_shared<UIView>(CGRectMake(5, 5, 75, 45)));
  EXPECT_EQ(menu.viewAtIndex(3), nullptr);
  EXPECT_EQ(menu.viewAtIndex(2)->frame().origin.y, 90);
  EXPECT_EQ(menu.viewAtIndex(2)->frame().origin.x, 0);
  // Only indexes 0 to 2 exist. One out of range is ignored and does not even make the indicator,
  // so indicator() can be null.
  menu.setCurrentIndex(7, false);
  EXPECT_EQ(menu.indicator(), nullptr);
  menu.setCurrentIndex(2, false);
  ASSERT_NE(menu.indicator(), nullptr);
  EXPECT_EQ(menu.indicator()->center().y, menu.viewAtIndex(2)->center().y);
  menu.layoutSubviews();
  // Three items of 45 points give 135, though the menu itself is 300 high.
  EXPECT_EQ(menu.scrollView().contentSize().height, 135);

  VideoCateAndAreaPaperListTableViewCell row(UITableViewCellStyleDefault, "r");
  row.setFrame(CGRectMake(0, 0, 320, 55));
  row.layoutIfNeeded();
  row.setType(0);
  row.setTitle("青川");
  row.setTitle("");
  EXPECT_EQ(row.titleLabel()->text(), "青川") << "nothing clears it";
  row.setDetail("27 份");
  EXPECT_EQ(row.titleLabel()->frame().origin.y, 15);
  EXPECT_EQ(row.detailLable()->text(), "27 份");
  // Unlike the title, an empty detail does take effect: its label shrinks to no height.
  row.setDetail("");
  EXPECT_EQ(row.detailLable()->frame().size.height, 0);
  EXPECT_EQ(row.titleLabel()->textAlignment(), NSTextAlignmentLeft);
}

TEST_F(VideoCateTest, Screenshot) {
  serveAudioMarket();
  open(3);
  ASSERT_TRUE(until([this] { return !market->sitesArray().empty(); }));
  // The extra second lets the loading hint go, so the picture shows the filled list.
  settle(1);
  EXPECT_TRUE(ui->screenshot(screenshotPath("source-market-audiobooks.png")));
}

}  // namespace video_cate_test
