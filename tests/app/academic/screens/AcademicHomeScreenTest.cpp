// The academic home (channels, search history, hot lists) and the scan history
// against a loopback service that stands in for the hot-list hosts and the book search.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/academic/screens/browse/academicCatagoryViewController.h"
#include "app/academic/screens/browse/publication_Infor_browser.h"
#include "app/academic/screens/home/AcademicViewController.h"
#include "app/academic/screens/home/ScanHistoryViewController.h"
#include "app/academic/screens/home/academicHotTableCell.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/screens/search/AcademicMainPageSearchView.h"
#include "app/academic/screens/search/academicSearchBrowser.h"
#include "app/academic/screens/search/academicSearchbar.h"
#include "app/academic/data/store/academicSqlite.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Drives the academic home and the scan history as real view controllers, with network answers and
// pushed pages under the test's control. Apart from the link table, which calls a static function,
// the tests build a HomeFixture that points the client at its own FakeService, signs in an account
// and registers default answers. A test then opens a screen, calls its delegate methods, advances
// the UI clock and reads back rows, records, recorded stubs or received requests. Answers have to
// be registered before the screen asks for them, and the host redirect is process-wide, so the
// fixture built last decides where requests go.
constexpr const char* kHomeReco = "/apis/ird/reco.jspx";
constexpr const char* kHomeHotInfo = "/api/group/hotinfo/hotInfo.jspx";
constexpr const char* kHomeSeries = "/openv/getdata.aspx";

FakeService::Answer homeJson(const Json& body, int status = 200) {
  FakeService::Answer answer;
  answer.status = status;
  answer.body = jsonCompact(body);
  answer.contentType = "application/json";
  return answer;
}

// Adds the XML declaration, so callers pass just the root element. The status stays at the
// FakeService default.
FakeService::Answer homeXml(const std::string& body) {
  FakeService::Answer answer;
  answer.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body;
  answer.contentType = "text/xml";
  return answer;
}

// The first link packs several query oddities into one row: a parameter without a value, an
// "&amp;amp;" entity, an escaped slash, a raw space and a raw "#". The second book has neither
// author nor link, which is what the blank author line is tested with.
Json homeBooks() {
  return Json{{"result", 1},
              {"msg", Json::array({Json{{"title", "目录学导论"}, {"author", "林清远"}, {"rzid", "r1"},
                                        {"channelLink", "http://x.test/detail?junk&amp;d=a%2Fb c&amp;rzNumber=r#1"}},
                                   Json{{"title", "无作者"}, {"author", ""}, {"channelLink", ""}}})}};
}

// One shape serves journals and newspapers. The name prefix tells the rows apart, for example
// "期刊一" against "报纸一", and both id fields are filled, so either channel can read the body.
Json homeItems(const char* name) {
  return Json{{"items", Json::array({Json{{"title", std::string(name) + "一"}, {"period", "月刊"}, {"magid", "m1"}, {"npid", "n1"}},
                                      Json{{"title", std::string(name) + "二"}, {"period", "周刊"}, {"magid", "m2"}, {"npid", "n2"}}})}};
}

// Builds ids s0 to s(count-1). A count other than the default 2 lets a test tell its own reply
// from the fixture's, as the slow video case does with 3.
std::string homeSeries(int count) {
  std::string items;
  for (int i = 0; i < count; ++i)
    items += "<seriesitem><id>s" + std::to_string(i) + "</id><title>公开课" + std::to_string(i) +
             "</title><owner>周老师</owner><catename>人文</catename></seriesitem>";
  return "<series>" + items + "</series>";
}

// Holds all that a screen test needs. The constructor body runs once the members exist, so the
// service already has a port to redirect to; the destructor body runs while they still exist, so
// connections are closed before the service goes.
struct HomeFixture {
  HomeFixture() {
    HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service.port()));
    StoreTestHome::signIn("80001", "20001");
    RecordingScreenStub::clearRecords();
    navigation = std::make_shared<UINavigationController>();
    navigation->setNavigationBarHidden(true);
    // A plain root below the screen under test gives the pops somewhere to land and the swipe test
    // a screen to return to.
    navigation->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    service.on(kHomeReco, homeJson(homeBooks()));
    // Journals and newspapers share this path and differ in the "hot" parameter: "jour" gets the
    // journal rows, anything else the newspaper rows.
    service.on(kHomeHotInfo, FakeService::Handler([](const FakeService::Request& r) {
      return homeJson(homeItems(r.queryValue("hot") == "jour" ? "期刊" : "报纸"));
    }));
    service.on(kHomeSeries, homeXml(homeSeries(2)));
    service.on("/search", homeJson(Json{{"hitcount", 0}, {"results", Json::array()}}));
  }
  // Alerts, the redirect and pooled connections outlive a fixture object, so they are cleared
  // here. An alert left open would show up in the next test's alertText.
  ~HomeFixture() {
    dismissAlerts();
    HttpConnectTo::setEveryHost("");
    HttpClient::closeIdleConnections();
  }
  // Turns the main loop until the condition holds or the limit of 20 runs out. A false result
  // means the condition was not met, so callers wrap it in an expectation.
  bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 20); }
  // Returns once channels 1, 2, 3 and 5 have stopped loading; chapters (4) and theses (6) show no
  // hot list. A finished load may have failed, so the lists can be empty here. A timeout is
  // recorded as a failure, yet the screen is still returned.
  std::shared_ptr<AcademicViewController> openHome() {
    auto home = std::make_shared<AcademicViewController>();
    navigation->pushViewController(home, false);
    ui.advance(0.1);
    EXPECT_TRUE(waitFor([&] {
      for (int64_t c : {1, 2, 3, 5})
        if (home->isLoadingHot(c)) return false;
      return true;
    }));
    ui.advance(0.1);
    return home;
  }
  UIViewController* top() const { return navigation->topViewController(); }
  // An empty string stands for "no alert", so comparing with "" checks that the screen stayed
  // quiet.
  std::string alertText() const {
    auto* alert = UIAlertView::visibleAlert();
    return alert ? alert->message() : "";
  }
  // Loops because closing one alert can leave another visible. Closing without animation matters:
  // the loop does not turn the run loop, so an animated close could not progress between two
  // checks.
  void dismissAlerts() {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
  }
  // One full search round: enter the word, let the push finish, come back. A rejected word leaves
  // the home on top, and then nothing is popped. The results' own request is not waited for.
  void search(AcademicViewController& home, const std::string& word) {
    home.searchbar().setText(word);
    home.textFieldShouldReturn(home.searchbar());
    ui.advance(0.6);
    if (top() != &home) navigation->popToViewController(&home, false);
    ui.advance(0.1);
  }

  // Members are destroyed in reverse order: the navigation stack lets go of its screens first,
  // then the service, the driver, the settings and at last the store home.
  StoreTestHome storeHome;
  SettingsOverride settings{Json::object(), {"images"}};
  UIDriver ui;
  FakeService service;
  std::shared_ptr<UINavigationController> navigation;
};

// Empty strings stand for missing values. Which of isbn, rzid and gcUrl are filled decides how the
// scan history opens the entry, so the tests vary just these and the name.
std::shared_ptr<book_info> homeScanEntry(const std::string& name, const std::string& isbn, const std::string& rzid,
                                         const std::string& gcUrl) {
  auto book = std::make_shared<book_info>();
  book->m_book_name = name;
  book->m_book_auth = "作者";
  book->m_isbn = isbn;
  book->m_rzid = rzid;
  book->m_gcUrl = gcUrl;
  return book;
}

}  // namespace

// Bar positions are not channel numbers: position 4 is channel 5, position 1 is channel 4, and 5
// is 6. Position 9 lies past the bar and falls back to channel 1 with an empty placeholder. That
// row stays last, because the reload check below needs channel 1 to be current.
TEST(AcademicHomeScreen, ChannelsSetPlaceholderCategoryEntryAndHotList) {
  HomeFixture s;
  auto home = s.openHome();
  EXPECT_EQ(home->channelType(), 1);
  EXPECT_EQ(home->searchbar().placeholder(), "书名、作者、主题词");
  struct Case {
    int64_t position;
    int64_t channel;
    const char* placeholder;
    bool category;
    size_t rows;
  } cases[] = {{2, 2, "标题、作者、刊名、关键词", true, 2}, {3, 3, "标题、作者、来源、全文", true, 2},
               {4, 5, "视频名称、主讲人", true, 2},        {1, 4, "关键词", false, 0},
               {5, 6, "标题、作者、授予单位", false, 0},   {0, 1, "书名、作者、主题词", true, 2},
               {9, 1, "", true, 2}};
  for (const Case& c : cases) {
    home->didSelectItemAtIndex(c.position);
    EXPECT_EQ(home->channelType(), c.channel) << c.position;
    EXPECT_EQ(home->searchbar().placeholder(), c.placeholder) << c.position;
    EXPECT_EQ(home->navigationBtn().isHidden(), !c.category) << c.position;
    EXPECT_EQ(home->numberOfRowsInSection(home->tableView().tableView(), 0), static_cast<int64_t>(c.rows)) << c.position;
    // No channel may spin here, because openHome has already waited for the four lists.
    EXPECT_FALSE(home->spinner().isAnimating());
    if (c.rows) {
      // Asked only where a row exists. Video rows are 87 high, the other hot lists 68.
      const CGFloat height = home->heightForRowAtIndexPath(home->tableView().tableView(), NSIndexPath::indexPathForRow(0, 0));
      EXPECT_EQ(height, c.channel == 5 ? 87 : 68);
    }
  }
  // The current channel again: no reload.
  const int reloads = home->reloads();
  home->didSelectItemAtIndex(0);
  EXPECT_EQ(home->reloads(), reloads);
  // "导航" opens the categories of the current channel.
  home->didSelectItemAtIndex(3);
  home->go_catagory();
  s.ui.advance(0.6);
  auto* categories = dynamic_cast<academicCatagoryViewController*>(s.top());
  ASSERT_NE(categories, nullptr);
  EXPECT_EQ(categories->channelType(), 3);
  s.navigation->popToRootViewControllerAnimated(false);
  s.ui.advance(0.1);
  // A new home starts on books.
  auto again = s.openHome();
  EXPECT_EQ(again->channelType(), 1);
  EXPECT_EQ(again->searchbar().placeholder(), "书名、作者、主题词");
}

// Follows the stored words through one account: refusal of blanks, trimming, the limit of ten,
// repeats, separation by channel, the drop-down, deletion, and then a second account. The steps
// build on each other's records, so their order matters.
TEST(AcademicHomeScreen, SearchesAreTrimmedAndKeptPerChannelAndUser) {
  HomeFixture s;
  auto home = s.openHome();
  // Nothing at all and mere whitespace, including a tab, must both be refused with the alert. The
  // empty record list checked after the loop shows that neither was stored.
  for (const char* blank : {"", "  \t "}) {
    home->searchbar().setText(blank);
    EXPECT_FALSE(home->textFieldShouldReturn(home->searchbar()));
    EXPECT_EQ(s.alertText(), "无效的检索词");
    s.dismissAlerts();
  }
  EXPECT_TRUE(home->searchRecords(1).empty());
  home->searchbar().setText(" 目录学 ");
  EXPECT_TRUE(home->textFieldShouldReturn(home->searchbar()));
  s.ui.advance(0.6);
  auto* results = dynamic_cast<academicSearchBrowser*>(s.top());
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->searchStatus().searchWords, "目录学");
  EXPECT_EQ(results->searchStatus().channelType, 1);
  EXPECT_EQ(results->searchStatus().browseType, 0);
  s.navigation->popToViewController(home.get(), false);
  s.ui.advance(0.1);
  EXPECT_EQ(home->searchRecords(1), std::vector<std::string>{"目录学"});
  // Eleven words: the first is gone; a repeat moves to the top once.
  for (int i = 1; i <= 10; ++i) s.search(*home, "词" + std::to_string(i));
  // "目录学" plus 词1 to 词10 makes eleven. The newest stands in front, so the oldest, "目录学", drops out
  // and 词1 becomes the last of the ten.
  ASSERT_EQ(home->searchRecords(1).size(), 10u);
  EXPECT_EQ(home->searchRecords(1).front(), "词10");
  EXPECT_EQ(home->searchRecords(1).back(), "词1");
  s.search(*home, "词5");
  ASSERT_EQ(home->searchRecords(1).size(), 10u);
  EXPECT_EQ(home->searchRecords(1).front(), "词5");
  EXPECT_EQ(std::count(home->searchRecords(1).begin(), home->searchRecords(1).end(), "词5"), 1);
  // A journal word stays with journals; the drop-down shows the current channel's words.
  home->didSelectItemAtIndex(2);
  s.search(*home, "期刊词");
  EXPECT_EQ(home->searchRecords(2), std::vector<std::string>{"期刊词"});
  EXPECT_EQ(std::count(home->searchRecords(1).begin(), home->searchRecords(1).end(), "期刊词"), 0);
  // Starting to edit opens the drop-down and fills it for channel 2, although channel 1 holds ten
  // words at this moment.
  home->textFieldShouldBeginEditing(home->searchbar());
  s.ui.advance(0.4);
  EXPECT_EQ(home->searchRecordView().alpha(), 1);
  EXPECT_EQ(home->searchRecordView().searchRecordArray(), std::vector<std::string>{"期刊词"});
  // A picked word is searched; deleting the last word empties the drop-down.
  home->cellSelectWithTitle("期刊词");
  s.ui.advance(0.6);
  EXPECT_EQ(dynamic_cast<academicSearchBrowser*>(s.top())->searchStatus().searchWords, "期刊词");
  s.navigation->popToViewController(home.get(), false);
  s.ui.advance(0.1);
  EXPECT_EQ(home->searchRecordView().alpha(), 0);
  // Deletion has to reach both the stored records and the array the drop-down is showing; the two
  // checks below cover one each.
  home->deleteCellRecord("期刊词");
  EXPECT_TRUE(home->searchRecords(2).empty());
  EXPECT_TRUE(home->searchRecordView().searchRecordArray().empty());
  // Another account sees none of it.
  StoreTestHome::signIn("80002", "20001");
  auto other = s.openHome();
  EXPECT_TRUE(other->searchRecords(1).empty());
  home->deleteSearchRecord();
}

// Both drags run the same 160 points to the right and differ only in height. The one on the bar
// comes first, because the other takes the home off the stack.
TEST(AcademicHomeScreen, ARightSwipeOnTheChannelBarScrollsItElsewhereItLeaves) {
  HomeFixture s;
  auto home = s.openHome();
  const CGRect bar = home->channelListView().frame();
  const CGFloat y = bar.origin.y + bar.size.height / 2;
  s.ui.drag(CGPointMake(40, y), CGPointMake(200, y), 0.15, 6);
  s.ui.advance(0.6);
  EXPECT_EQ(s.top(), home.get());
  s.ui.drag(CGPointMake(40, 400), CGPointMake(200, 400), 0.15, 6);
  s.ui.advance(0.6);
  EXPECT_NE(s.top(), home.get());
}

// Three fixtures live side by side here: bad replies, no connection, and a slow reply. Each new
// one takes over the host redirect from the one before.
TEST(AcademicHomeScreen, HotListsLoadOnceAndFailQuietly) {
  HomeFixture s;
  // A video reply without series and failing journal and newspaper lists.
  s.service.on(kHomeSeries, homeXml("<root></root>"));
  s.service.on(kHomeHotInfo, homeJson(Json{{"items", Json{{"not", "a list"}}}}));
  // The books in "msg" are well formed, so only the result value 0 can be the reason for dropping
  // them. The journal reply above fails differently, with an object where the list should be.
  s.service.on(kHomeReco, homeJson(Json{{"result", 0}, {"msg", homeBooks()["msg"]}}));
  auto home = s.openHome();
  for (int64_t channel : {1, 2, 3, 5}) {
    EXPECT_TRUE(home->hotList(channel).empty()) << channel;
    EXPECT_FALSE(home->isLoadingHot(channel));
  }
  EXPECT_FALSE(home->spinner().isAnimating());
  EXPECT_EQ(s.alertText(), "");
  // Offline: every list ends empty.
  HomeFixture t;
  // Has to follow the fixture, whose constructor points the hosts at its own service. Port 1 is
  // expected to have no listener, so connections fail instead of getting a bad answer.
  HttpConnectTo::setEveryHost("127.0.0.1:1");
  auto offline = t.openHome();
  for (int64_t channel : {1, 2, 3, 5}) EXPECT_TRUE(offline->hotList(channel).empty());
  EXPECT_FALSE(offline->spinner().isAnimating());

  // A channel still loading shows the spinner until its rows come.
  HomeFixture u;
  FakeService::Answer slow = homeXml(homeSeries(3));
  // The delay keeps channel 5 loading while the books arrive. openHome cannot be used here, since
  // it would wait for the videos as well.
  slow.delaySeconds = 1;
  u.service.on(kHomeSeries, slow);
  auto loading = std::make_shared<AcademicViewController>();
  u.navigation->pushViewController(loading, false);
  u.ui.advance(0.1);
  ASSERT_TRUE(u.waitFor([&] { return !loading->isLoadingHot(1); }));
  loading->didSelectItemAtIndex(4);
  EXPECT_TRUE(loading->isLoadingHot(5));
  EXPECT_TRUE(loading->spinner().isAnimating());
  ASSERT_TRUE(u.waitFor([&] { return !loading->isLoadingHot(5); }));
  EXPECT_FALSE(loading->spinner().isAnimating());
  // Three rows can only come from the slow reply, as the default has two. They appear without
  // selecting the channel again, so the arrival itself refreshed the table.
  EXPECT_EQ(loading->numberOfRowsInSection(loading->tableView().tableView(), 0), 3);
}

TEST(AcademicHomeScreen, HotRowsFillTheirLinesAndOpenTheirPages) {
  HomeFixture s;
  auto home = s.openHome();
  // The same table view serves all channels, so this reference stays usable after the channel
  // switches further down.
  UITableView& table = home->tableView().tableView();
  auto first = std::dynamic_pointer_cast<academicHotTableCell>(home->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->lableName()->text(), "目录学导论");
  EXPECT_EQ(first->lableAuthor()->text(), "林清远");
  // A reused row of a book without author shows an empty line.
  table.reloadData();
  // The reload and the short advance put the first cells up for reuse, so a cell that still held
  // "林清远" would give itself away in row 1.
  s.ui.advance(0.1);
  auto second = std::dynamic_pointer_cast<academicHotTableCell>(home->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0)));
  EXPECT_EQ(second->lableAuthor()->text(), "");
  // The book page gets the link rebuilt from "d" and "rzNumber" as they were read.
  home->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
  s.ui.advance(0.6);
  ASSERT_FALSE(RecordingScreenStub::madeStubs().empty());
  // A copy, so later pushes that add to the recorded stubs do not disturb the checks below.
  const auto stub = RecordingScreenStub::madeStubs().back();
  EXPECT_EQ(stub.screenName, "DetailViewController");
  EXPECT_EQ(stub.arguments["m_nType"], 1);
  EXPECT_EQ(stub.arguments["m_title"], "目录学导论");
  const std::string link = stub.arguments["m_remote_url"].get<std::string>();
  // "rzNumber=r#1" comes out as r%231; a bare "#" would end the query there. The search text stops
  // at "unitid=", so the unit's value is left open.
  EXPECT_NE(link.find("/views/specific/mobilejson/searchbookforiphone.jsp?json=mjson&rzNumber=r%231&unitid="),
            std::string::npos) << link;
  // The value was read as "a%2Fb c". The slash stays escaped once, not turned into %252F, and the
  // raw space becomes %20.
  EXPECT_NE(link.find("&d=a%2Fb%20c"), std::string::npos) << link;
  s.navigation->popToViewController(home.get(), false);
  // Journals and newspapers open their publication, videos the player.
  struct Case {
    int64_t position;
    int64_t channel;
  } cases[] = {{2, 2}, {3, 3}};
  for (const Case& c : cases) {
    home->didSelectItemAtIndex(c.position);
    home->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
    s.ui.advance(0.6);
    auto* browser = dynamic_cast<publication_Infor_browser*>(s.top());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->m_channel_type(), c.channel);
    s.navigation->popToViewController(home.get(), false);
    s.ui.advance(0.1);
  }
  home->didSelectItemAtIndex(4);
  home->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
  s.ui.advance(0.6);
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().screenName, "MoviePlayerViewController");
}

// The rebuilt link puts rzNumber before d whatever the source order. A value ends at a second "=",
// so "d=%E4%B9%A6=x" loses "=x"; raw and escaped forms of 书 give the same output; a missing
// parameter or a link without a query leaves the value empty. The unit "u&1" is escaped to u%261,
// so its ampersand cannot split the query.
TEST(AcademicHomeScreen, HotBookLinksKeepTheirQueryForm) {
  struct Case {
    const char* link;
    const char* rebuilt;
  } cases[] = {
      {"http://x/detail?d=1&rzNumber=2", "http://b/views/specific/mobilejson/searchbookforiphone.jsp?json=mjson&rzNumber=2&unitid=u%261&d=1"},
      {"http://x/detail?only&d=%E4%B9%A6=x&rzNumber=a b#c",
       "http://b/views/specific/mobilejson/searchbookforiphone.jsp?json=mjson&rzNumber=a%20b%23c&unitid=u%261&d=%E4%B9%A6"},
      {"http://x/detail?d=书", "http://b/views/specific/mobilejson/searchbookforiphone.jsp?json=mjson&rzNumber=&unitid=u%261&d=%E4%B9%A6"},
      {"no query", "http://b/views/specific/mobilejson/searchbookforiphone.jsp?json=mjson&rzNumber=&unitid=u%261&d="},
  };
  for (const Case& c : cases) EXPECT_EQ(AcademicViewController::hotBookDetailUrl(c.link, "b", "u&1"), c.rebuilt) << c.link;
}

// One long visit to the scan history in a fixed order: the empty list, three ways an entry opens,
// a failed lookup, an abandoned one, a successful one, and deletion. The test writes through its
// own store object, and the screens read the same account's data.
TEST(AcademicScanHistory, EmptyListDeletionAndHowEntriesOpen) {
  HomeFixture s;
  academicSqlite store;
  store.createAcademicSqlite();
  store.createTableScanHistoryList();
  auto empty = std::make_shared<ScanHistoryViewController>();
  s.navigation->pushViewController(empty, false);
  s.ui.advance(0.1);
  ASSERT_NE(empty->defaultView(), nullptr);
  EXPECT_FALSE(empty->defaultView()->isHidden());
  EXPECT_EQ(empty->defaultView()->mainDescribe()->text(), "暂无扫描记录");
  EXPECT_TRUE(empty->editButton().isHidden());
  EXPECT_EQ(empty->countLine().text(), "   共0条扫描记录");
  s.navigation->popToRootViewControllerAnimated(false);

  // Three entries: holdings only; an ISBN whose links give no word; an ISBN looked up.
  store.saveBookInforToScanHistoryList(*homeScanEntry("只有馆藏", "", "", "http://book.test/holdings?sw=1"));
  // With no gcUrl there is no word to search for, so this entry goes straight to the book page
  // although it has an ISBN.
  store.saveBookInforToScanHistoryList(*homeScanEntry("无检索词", "9787000000001", "rz-a", ""));
  store.saveBookInforToScanHistoryList(
      *homeScanEntry("需要检索", "9787020002207", "rz-b", "http://book.test/gc?isbnstr=978 7020#002207"));
  auto history = std::make_shared<ScanHistoryViewController>();
  s.navigation->pushViewController(history, false);
  s.ui.advance(0.1);
  ASSERT_EQ(history->listdata().size(), 3u);
  EXPECT_EQ(history->countLine().text(), "   共3条扫描记录");
  EXPECT_FALSE(history->editButton().isHidden());
  // Finds an entry by name, so the test does not depend on the list's order. An unknown name gives
  // the list size, which is no valid index.
  const auto row = [&](const std::string& name) {
    for (size_t i = 0; i < history->listdata().size(); ++i)
      if (history->listdata()[i]->m_book_name == name) return i;
    return history->listdata().size();
  };
  const size_t holdingsOnly = row("只有馆藏"), noWord = row("无检索词"), lookedUp = row("需要检索");
  history->openEntry(holdingsOnly);
  s.ui.advance(0.6);
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().screenName, "VCMyWebBrowser");
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().arguments["link"], "http://book.test/holdings?sw=1");
  EXPECT_EQ(s.service.requestCount("/search"), 0u);
  s.navigation->popToViewController(history.get(), false);
  history->openEntry(noWord);
  s.ui.advance(0.6);
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().screenName, "DetailViewController");
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().arguments["m_nType"], 2);
  EXPECT_EQ(s.service.requestCount("/search"), 0u);
  s.navigation->popToViewController(history.get(), false);
  // A lookup that fails: the alert, the list takes touches again.
  s.service.on("/search", homeJson(Json{{"bookinfo", Json::array()}}));
  // The call returns before the reply, so the hint and the blocked table can be checked at once.
  // The block keeps a second tap from starting another lookup.
  history->openEntry(lookedUp);
  EXPECT_EQ(history->hintBox().message(), "正在载入数据，请稍候...");
  EXPECT_FALSE(history->table().isUserInteractionEnabled());
  ASSERT_TRUE(s.waitFor([&] { return history->lookupReplies() == 1; }));
  // The whole isbnstr value is the search word, "#" and space included. The raw target is checked
  // as well, because an unescaped "#" would have cut the query short.
  EXPECT_EQ(s.service.lastRequest("/search").queryValue("sw"), "978 7020#002207");
  EXPECT_NE(s.service.lastRequest("/search").target.find("sw=978%207020%23002207&"), std::string::npos);
  EXPECT_EQ(s.alertText(), "抱歉，没有查到此书!");
  s.dismissAlerts();
  EXPECT_TRUE(history->table().isUserInteractionEnabled());
  // Leaving during a lookup opens nothing afterwards.
  FakeService::Answer slow = homeJson(Json{{"bookinfo", Json::array({Json{{"title", "迟到"}, {"isbn", "1"}}})}});
  // Half a second is long enough for the done button to be pressed while the lookup is still open.
  slow.delaySeconds = 0.5;
  s.service.on("/search", slow);
  const size_t stubs = RecordingScreenStub::madeStubs().size();
  history->openEntry(lookedUp);
  history->doneButtonBeClicked();
  s.ui.advance(0.6);
  // The reply is still counted after the screen has been left, which gives the test something to
  // wait for. The further advance gives a wrongly pushed page or alert time to show up.
  ASSERT_TRUE(s.waitFor([&] { return history->lookupReplies() == 2; }));
  s.ui.advance(0.6);
  EXPECT_EQ(RecordingScreenStub::madeStubs().size(), stubs);
  EXPECT_EQ(s.alertText(), "");
  EXPECT_NE(s.top(), history.get());

  // A lookup that finds the book (a new visit): the entry takes its values and the page opens.
  history = std::make_shared<ScanHistoryViewController>();
  s.navigation->pushViewController(history, false);
  s.ui.advance(0.1);
  // The title differs from the stored "需要检索", so the page's m_title shows that the reply's values
  // were used.
  s.service.on("/search", homeJson(Json{{"bookinfo", Json::array({Json{{"title", "山居随笔"}, {"isbn", "9787020002207"},
                                                                         {"rzid", "rz-9787020002207"}}})},
                                        {"gcurl", "http://book.test/gc2"}}));
  history->openEntry(lookedUp);
  ASSERT_TRUE(s.waitFor([&] { return history->lookupReplies() == 1; }));
  s.ui.advance(0.6);
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().screenName, "DetailViewController");
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().arguments["m_title"], "山居随笔");
  s.navigation->popToViewController(history.get(), false);
  s.ui.advance(0.1);
  // Delete mode, and deleting every entry brings the empty view back.
  auto editing = std::make_shared<ScanHistoryViewController>();
  s.navigation->pushViewController(editing, false);
  s.ui.advance(0.1);
  editing->switchEditStatus();
  EXPECT_EQ(editing->editButton().titleForState(UIControlStateNormal), "完成");
  EXPECT_TRUE(editing->backButton().isHidden());
  // Row 0 is removed until none is left. Each commit has to shrink the list, or the loop would not
  // end.
  while (!editing->listdata().empty())
    editing->commitEditingStyle(editing->table().tableView(), UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(editing->countLine().text(), "   共0条扫描记录");
  ASSERT_NE(editing->defaultView(), nullptr);
  EXPECT_FALSE(editing->defaultView()->isHidden());
  // The store deletes by the entry's rzid: the holdings-only entry, which has none, stays there.
  store.enumInforOfScanHistoryList();
  ASSERT_EQ(store.arrayData.size(), 1u);
  EXPECT_EQ(store.arrayData[0]->m_book_name, "只有馆藏");
}
