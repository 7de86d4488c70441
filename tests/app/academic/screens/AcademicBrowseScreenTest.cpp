// The browsing screens (categories, journal lists, the publication browser, the
// journal issue picker, the newspaper issue calendar and its picker) against a
// loopback service that stands in for the search sites (every host reaches it).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/academic/data/AcademicBrowseRequests.h"
#include "app/academic/screens/browse/IssueCalendarViewController.h"
#include "app/academic/screens/browse/JournalListViewController.h"
#include "app/academic/screens/browse/academicCatagoryViewController.h"
#include "app/academic/screens/browse/journal_catalog_launcherCell.h"
#include "app/academic/screens/browse/journal_catalog_pick.h"
#include "app/academic/screens/browse/newspaper_picker_view.h"
#include "app/academic/screens/browse/publication_Infor_browser.h"
#include "app/academic/data/records/issue_year_range.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/academic/data/AcademicSearchRequests.h"
#include "app/academic/screens/search/academicSearchBrowser.h"
#include "app/academic/data/store/academicSqlite.h"
#include "app/academic/screens/detail/JournalDetailViewController.h"
#include "app/academic/screens/detail/academicNewspaperBrowser.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/CalendarDay.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Directory shared by the JSON pages; browsePath appends the page name, so that stubs and request
// checks use the same path.
constexpr const char* kBrowseJson = "/views/specific/mobilejson/";

std::string browsePath(const char* file) { return std::string(kBrowseJson) + file; }

FakeService::Answer browseAnswer(const Json& body) {
  FakeService::Answer answer;
  answer.body = jsonCompact(body);
  answer.contentType = "application/json";
  return answer;
}

// An HTML page where a screen expects JSON: the tests use it for a reply that arrives but cannot
// be read.
FakeService::Answer browseHtml() {
  FakeService::Answer answer;
  answer.body = "<html>维护中</html>";
  answer.contentType = "text/html";
  return answer;
}

// count rows are sent while total is merely claimed, so a test can announce more than it delivers,
// such as 8 rows of 30. Ids run from "m0", which lets a test tell from the id which row was
// opened.
Json browseJournals(int count, int total) {
  Json results = Json::array();
  for (int i = 0; i < count; ++i)
    results.push_back(Json{{"magid", "m" + std::to_string(i)}, {"kname", "期刊" + std::to_string(i)}, {"period", "月刊"}});
  return Json{{"hitcount", total}, {"results", results}};
}

// As with journals, total is independent of the rows sent; a total of 0 with 24 rows is used for a
// service that gives no usable count. Every article carries the same year and issue, from which
// the browser builds its header label.
Json browseArticles(int count, int total, const std::string& year = "2014", const std::string& issue = "06") {
  Json results = Json::array();
  for (int i = 0; i < count; ++i)
    results.push_back(Json{{"title", "文章" + std::to_string(i)}, {"year", year}, {"qihao", issue},
                           {"interfdetailurl", "http://x.test/detail?d=j" + std::to_string(i)}});
  return Json{{"hitcount", total}, {"results", results}};
}

Json browseNames(std::initializer_list<const char*> names) {
  Json list = Json::array();
  for (const char* name : names) list.push_back(Json{{"name", name}});
  return list;
}

// Years, months and days of a newspaper by the query, newest first as the service sends them.
struct BrowseDates {
  std::vector<int> years;
  // An empty function makes the service answer with HTML, an unreadable list. A function returning
  // an empty vector gives a valid empty array instead, so the two failures can be tested apart.
  std::function<std::vector<int>(int year)> months;
  std::function<std::vector<int>(int year, int month)> days;
  // One address serves three lists, chosen by which parameters are present. Without a year it
  // sends the years; with year=2014 alone, that year's months; with year=2014 and month=9, the
  // days 26 and 19 of the example below. Absent parameters read as empty strings, so the year has
  // to be tested before the month and both before std::stoi, which throws on empty text.
  FakeService::Answer operator()(const FakeService::Request& request) const {
    auto list = [](const char* key, const std::vector<int>& values) {
      Json out = Json::array();
      for (int v : values) out.push_back(Json{{key, v}});
      return browseAnswer(out);
    };
    const std::string year = request.queryValue("year"), month = request.queryValue("month");
    if (year.empty()) return list("year", years);
    if (month.empty()) return months ? list("month", months(std::stoi(year))) : browseHtml();
    return days ? list("day", days(std::stoi(year), std::stoi(month))) : browseHtml();
  }
};

// The Part's example: 2014 (September, August), 2013 (December); September's 26 and 19.
BrowseDates browseExampleDates() {
  // Years other than 2014 fall through to December, and months other than the two listed fall
  // through to the 27th, so 2013 yields 27 December.
  return {{2014, 2013},
          [](int year) { return year == 2014 ? std::vector<int>{9, 8} : std::vector<int>{12}; },
          [](int year, int month) {
            if (year == 2014 && month == 9) return std::vector<int>{26, 19};
            if (year == 2014 && month == 8) return std::vector<int>{15};
            return std::vector<int>{27};
          }};
}

// Gives a test a signed-in app with a navigation stack and a service of its own. The host override
// is shared by the process: when a test builds a second fixture while the first is alive, requests
// go to the newer service, so the older fixture should not load anything after that point.
struct BrowseFixture {
  BrowseFixture() {
    // Comes before any screen exists, so that the first request already reaches the local service,
    // whichever site it names.
    HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service.port()));
    StoreTestHome::signIn("80001", "20001");
    academicSqlite store;
    store.createAcademicSqlite();
    store.createSearchRecordTable();
    // Stub records outlive a fixture. Clearing them here means that madeStubs().back() refers to a
    // screen opened since this fixture was built.
    RecordingScreenStub::clearRecords();
    navigation = std::make_shared<UINavigationController>();
    navigation->setNavigationBarHidden(true);
    // A plain bottom controller gives screens under test something to go back to, and
    // popToRootViewController a place to stop.
    navigation->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    // Default replies for the result screens that tests open by tapping; a test that cares about
    // other addresses registers them itself.
    service.on("/searchJour", browseAnswer(browseArticles(3, 3)));
    service.on("/searchNP", browseAnswer(Json{{"hitcount", 0}, {"results", Json::array()}}));
  }
  // Undoes what would leak into the next test: visible alerts, the host override, and idle
  // connections, which would otherwise still lead to this fixture's service after it has gone.
  ~BrowseFixture() {
    dismissAlerts();
    HttpConnectTo::setEveryHost("");
    HttpClient::closeIdleConnections();
  }
  // Runs the main loop until the condition holds or the limit of 20 is reached, and returns
  // whether it held. Callers wrap it in ASSERT_TRUE so that a stuck load ends the test before it
  // reads half-loaded state.
  bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 20); }
  void push(const std::shared_ptr<UIViewController>& screen) {
    navigation->pushViewController(screen, false);
    ui.advance(0.1);
  }
  UIViewController* top() const { return navigation->topViewController(); }
  // No visible alert reads as an empty string, so comparing with "" checks that nothing was
  // reported.
  std::string alertText() const {
    auto* alert = UIAlertView::visibleAlert();
    return alert ? alert->message() : "";
  }
  // Asks again after each dismissal, so several alerts go in one call. The dismissal is not
  // animated, because the loop does not run the UI between two checks.
  void dismissAlerts() {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
  }
  // The id holds a space and an ampersand. If it were put into a query unescaped, the ampersand
  // would end the value early and the service would not read "np 1&2" back.
  std::shared_ptr<publication_Infor_browser> newspaperBrowser() {
    auto paper = std::make_shared<newspaper_info>();
    paper->m_newspaper_id = "np 1&2";
    paper->m_newspaper_name = "青川日报";
    auto browser = std::make_shared<publication_Infor_browser>();
    browser->setM_newspaper_info(paper);
    browser->setM_channel_type(3);
    return browser;
  }
  // The date handler has to be registered before the push, since the calendar starts loading when
  // it is shown. The helper returns once loading has ended, whether or not it succeeded, so
  // callers must check calendarView() before using it in a failure case.
  std::shared_ptr<IssueCalendarViewController> openCalendar(BrowseDates dates) {
    service.on(browsePath("searchNpDatebyjson.jsp"), FakeService::Handler(std::move(dates)));
    auto paper = std::make_shared<newspaper_info>();
    paper->m_newspaper_id = "np1";
    paper->m_newspaper_name = "青川日报";
    auto calendar = std::make_shared<IssueCalendarViewController>();
    calendar->setM_info(paper);
    push(calendar);
    EXPECT_TRUE(waitFor([&] { return !calendar->loading(); }));
    ui.advance(0.1);
    return calendar;
  }

  // Declaration order matters: the store home and the settings are in place before the UI and the
  // service are built, and navigation, being last, releases its screens first.
  StoreTestHome home;
  SettingsOverride settings{Json::object(), {"images"}};
  UIDriver ui;
  FakeService service;
  std::shared_ptr<UINavigationController> navigation;
};

// The calendar keeps days as doubles, so expected days go through the same CalendarDay conversion
// to compare equal.
double browseDay(int year, int month, int day) { return CalendarDay{year, month, day}.date(); }

}  // namespace

// The inputs carry characters that mean something in an address: a space, "&", "=" and "#". Each
// must come out percent-encoded within its own value, as "m&1" does in magid=m%261; a space
// becomes %20, not a plus sign.
TEST(AcademicBrowseRequests, AddressesCarryEveryValueAsOneComponent) {
  AcademicSearchSites sites;
  sites.jourDomain = "jour.test";
  sites.engDomain = "eng.test";
  sites.npDomain = "np.test";
  sites.rzFid = "u 1";
  sites.unitId = "100";
  // Points the rows pin down: language 1 moves a journal request to engDomain and turns the year
  // key into sectyear. The unitid of a publication page comes from rzFid, "u 1", but that of the
  // journal list from unitId, "100". Newspapers count with page instead of Pages and send no
  // unitid. The month goes out unpadded, as month=9. Channel 4 has no publication page and
  // category 6 no address, and both give an empty string rather than a partial URL.
  struct Case {
    std::string url;
    std::string expected;
  } cases[] = {
      {AcademicBrowseRequests::publicationPageUrl(2, 0, "m&1", 2, sites),
       "http://jour.test/views/specific/mobilejson/searchJourInfobyjson.jsp?showinfo=true&magid=m%261&Pages=2&jpagesize=24&unitid=u%201"},
      {AcademicBrowseRequests::publicationPageUrl(2, 1, "f1", 1, sites),
       "http://eng.test/views/specific/mobilejson/searchLatestFJourByJourid.jsp?magid=f1&Pages=1&jpagesize=24&unitid=u%201"},
      {AcademicBrowseRequests::publicationPageUrl(3, 0, "np=1", 3, sites),
       "http://np.test/views/specific/mobilejson/searchNPInfobyjson.jsp?showinfo=true&npid=np%3D1&page=3&jpagesize=24"},
      {AcademicBrowseRequests::publicationPageUrl(4, 0, "x", 1, sites), ""},
      {AcademicBrowseRequests::journalIssueCondition("m1", "2014", "增刊 1&2", 0),
       "&jourid=m1&year=2014&qihao=%E5%A2%9E%E5%88%8A%201%262"},
      {AcademicBrowseRequests::journalIssueCondition("f1", "2014", "No.1", 1), "&jourid=f1&sectyear=2014&qihao=No.1"},
      {AcademicBrowseRequests::journalYearsUrl("m 1", 1, sites),
       "http://eng.test/views/specific/mobilejson/searchFMagYearByJson.jsp?magid=m%201"},
      {AcademicBrowseRequests::journalIssuesUrl("m1", "2014", 0, sites),
       "http://jour.test/views/specific/mobilejson/searchJourInfobyjson.jsp?magid=m1&year=2014"},
      {AcademicBrowseRequests::journalListUrl("c&1", 2, 1, sites),
       "http://eng.test/magguide?go=magsearch&isort=0&f=c%261&json=mjson&size=15&pages=2&choren=1&unitid=100"},
      {AcademicBrowseRequests::newspaperDatesUrl("np#1", 2014, 9, sites),
       "http://np.test/views/specific/mobilejson/searchNpDatebyjson.jsp?npid=np%231&year=2014&month=9"},
      {AcademicBrowseRequests::newspaperDayCondition("np&1", "2014.09.19"), "&np_id=np%261&date=2014.09.19"},
      {AcademicBrowseRequests::categoryUrl(6, 1, sites), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.url, c.expected);
}

// The three channels answer in different shapes: books as an object with a "cate" array, journals
// as a bare array and videos as XML. All must end as the same kind of name list, finished after
// one load and without a count line.
TEST(AcademicBrowseScreen, CategoriesOfEachChannelAndWhatARowOpens) {
  BrowseFixture s;
  s.service.on(browsePath("bookclassifybyjson.jsp"),
               browseAnswer(Json{{"cate", Json::array({Json{{"cid", "b1"}, {"name", "哲学"}}, Json{{"cid", "b2"}, {"name", "文学"}}})}}));
  s.service.on(browsePath("jourclassifybyjson.jsp"), browseAnswer(Json::array({Json{{"cid", "c1"}, {"name", "教育"}}})));
  FakeService::Answer subjects;
  subjects.contentType = "text/xml";
  subjects.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cate><cateitem><id>v1</id><name>人文</name><level>1</level>"
                  "<seriescount>2</seriescount></cateitem><cateitem><id>v11</id><name>历史</name><level>2</level>"
                  "<seriescount>1</seriescount></cateitem></cate>";
  s.service.on("/ipad/getdata.aspx", subjects);
  struct Case {
    int64_t channel;
    const char* title;
    std::vector<std::string> rows;
    const char* opens;
  } cases[] = {{1, "图书分类", {"哲学", "文学"}, "academicSearchBrowser"},
               {2, "期刊分类", {"教育"}, "JournalListViewController"},
               {5, "视频分类", {"人文", "历史"}, "academicSearchBrowser"}};
  for (const Case& c : cases) {
    auto screen = academicCatagoryViewController::fromArguments(Json{{"channelType", c.channel}});
    s.push(screen);
    ASSERT_TRUE(s.waitFor([&] { return !screen->loading(); }));
    s.ui.advance(0.1);
    EXPECT_EQ(s.ui.findViewsByText(c.title).size(), 1u) << c.title;
    ASSERT_EQ(screen->listdata().size(), c.rows.size()) << c.title;
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(screen->listdata()[i].name, c.rows[i]);
    EXPECT_TRUE(screen->list().hasLoadAllData());
    EXPECT_EQ(screen->countLine(), nullptr);
    // Taps the last row, so a screen that passed on the first row's id would fail: books must
    // yield "b2" and videos "v11".
    screen->didSelectRowAtIndexPath(screen->list().tableView(), NSIndexPath::indexPathForRow(c.rows.size() - 1, 0));
    s.ui.advance(0.6);
    ASSERT_NE(s.top(), screen.get());
    // The table holds the class name as text, so the cast to try is picked here; any name other
    // than academicSearchBrowser is checked as a journal list.
    const bool opened = std::string(c.opens) == "academicSearchBrowser"
                            ? dynamic_cast<academicSearchBrowser*>(s.top()) != nullptr
                            : dynamic_cast<JournalListViewController*>(s.top()) != nullptr;
    EXPECT_TRUE(opened) << c.opens;
    // Skipped for journals, whose row opens a list and not results.
    if (auto* results = dynamic_cast<academicSearchBrowser*>(s.top())) {
      EXPECT_EQ(results->searchStatus().browseType, academicSearchStatus::kBrowsing);
      EXPECT_EQ(results->searchStatus().catagoryID, c.channel == 1 ? "b2" : "v11");
      // A video category names the results screen after the tapped row, while a book category
      // keeps the general title.
      EXPECT_EQ(results->topToolbartitle(), c.channel == 5 ? "历史" : "图书");
    }
    // Back to the root, so that the next channel starts from the same stack and s.top() cannot be
    // a leftover screen.
    s.navigation->popToRootViewControllerAnimated(false);
    s.ui.advance(0.1);
  }
}

// The announced count decides when paging stops. Page 1 brings 2 of 3, so the list stays open;
// page 2 brings the last one, 2 + 1 = 3, and the list is finished.
TEST(AcademicBrowseScreen, NewspapersPageUntilTheCountAndOpenTheirPublication) {
  BrowseFixture s;
  auto papers = [](int from, int count) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i)
      list.push_back(Json{{"npname", "报" + std::to_string(i)}, {"npid", "np" + std::to_string(i)}});
    return list;
  };
  s.service.on(browsePath("searchNPInfobyjson.jsp"), FakeService::Handler([&](const FakeService::Request& r) {
    const bool first = r.queryValue("page") == "1";
    return browseAnswer(Json{{"resultcount", 3}, {"result", first ? papers(0, 2) : papers(2, 1)}});
  }));
  s.service.on(browsePath("searchNpDatebyjson.jsp"), browseAnswer(Json::array()));
  auto screen = academicCatagoryViewController::fromArguments(Json{{"channelType", 3}});
  s.push(screen);
  ASSERT_TRUE(s.waitFor([&] { return !screen->loading(); }));
  ASSERT_NE(screen->countLine(), nullptr);
  EXPECT_EQ(screen->countLine()->text(), "   共3条相关信息");
  EXPECT_FALSE(screen->list().hasLoadAllData());
  // Calls the pull-up handler directly in place of a drag, which keeps the check on paging and not
  // on scrolling.
  screen->DidPullUpTriggerRefreshInTableView(screen->list().tableView());
  ASSERT_TRUE(s.waitFor([&] { return !screen->loading(); }));
  EXPECT_EQ(s.service.lastRequest(browsePath("searchNPInfobyjson.jsp")).queryValue("page"), "2");
  EXPECT_EQ(screen->listdata().size(), 3u);
  EXPECT_TRUE(screen->list().hasLoadAllData());
  // Row 2 came with the second page, so "np2" shows that appended rows open their own newspaper.
  screen->didSelectRowAtIndexPath(screen->list().tableView(), NSIndexPath::indexPathForRow(2, 0));
  s.ui.advance(0.6);
  auto* browser = dynamic_cast<publication_Infor_browser*>(s.top());
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->m_channel_type(), 3);
  EXPECT_EQ(browser->m_newspaper_info()->m_newspaper_id, "np2");

  // Without "resultcount" the count is what came; an empty first reply is an empty, finished list.
  BrowseFixture t;
  t.service.on(browsePath("searchNPInfobyjson.jsp"), browseAnswer(Json{{"result", papers(0, 2)}}));
  auto counted = academicCatagoryViewController::fromArguments(Json{{"channelType", 3}});
  t.push(counted);
  ASSERT_TRUE(t.waitFor([&] { return !counted->loading(); }));
  EXPECT_EQ(counted->countLine()->text(), "   共2条相关信息");
  EXPECT_TRUE(counted->list().hasLoadAllData());
  // The replaced answer applies to requests from here on; the screen loaded before keeps its two
  // rows.
  t.service.on(browsePath("searchNPInfobyjson.jsp"), browseHtml());
  auto empty = academicCatagoryViewController::fromArguments(Json{{"channelType", 3}});
  t.push(empty);
  ASSERT_TRUE(t.waitFor([&] { return !empty->loading(); }));
  EXPECT_TRUE(empty->listdata().empty());
  EXPECT_TRUE(empty->list().hasLoadAllData());
  // An unreadable first reply is silent on this screen: neither the hint box nor an alert appears,
  // unlike in the publication browser.
  EXPECT_EQ(empty->hintBox().alpha(), 0);
  EXPECT_EQ(t.alertText(), "");
}

TEST(AcademicBrowseScreen, JournalListsEndAtTheTotalOrBelowTenAndSwitchLanguage) {
  struct Case {
    int count;
    int total;
    bool complete;
  } cases[] = {{12, 12, true}, {8, 30, true}, {15, 20, false}};
  for (const Case& c : cases) {
    BrowseFixture s;
    s.service.on("/magguide", browseAnswer(browseJournals(c.count, c.total)));
    auto list = std::make_shared<JournalListViewController>();
    // The space has to survive encoding and decoding: the service must read "c 1" again.
    list->setCatagoryID("c 1");
    list->setTopToolbartitle("教育");
    s.push(list);
    ASSERT_TRUE(s.waitFor([&] { return !list->loading(); }));
    EXPECT_EQ(list->listdata().size(), static_cast<size_t>(c.count));
    EXPECT_EQ(list->list().hasLoadAllData(), c.complete) << c.count << " of " << c.total;
    EXPECT_EQ(list->countLine().text(), "   共" + std::to_string(c.total) + "条搜索结果");
    EXPECT_TRUE(list->languageButton().isEnabled());
    const auto request = s.service.lastRequest("/magguide");
    EXPECT_EQ(request.queryValue("f"), "c 1");
    EXPECT_EQ(request.queryValue("choren"), "0");
    EXPECT_EQ(request.queryValue("size"), "15");
  }
  BrowseFixture s;
  // The reply depends on choren: the other language has no journals, the default one has three.
  s.service.on("/magguide", FakeService::Handler([](const FakeService::Request& r) {
    return browseAnswer(r.queryValue("choren") == "1" ? browseJournals(0, 0) : browseJournals(3, 3));
  }));
  auto list = std::make_shared<JournalListViewController>();
  list->setCatagoryID("c1");
  s.push(list);
  ASSERT_TRUE(s.waitFor([&] { return !list->loading(); }));
  list->ChangeLanguage();
  // Checked before waiting: the button's title changes with the call, not with the reply.
  EXPECT_EQ(list->languageButton().titleForState(UIControlStateNormal), "语言/外文");
  ASSERT_TRUE(s.waitFor([&] { return !list->loading(); }));
  EXPECT_EQ(s.service.lastRequest("/magguide").queryValue("choren"), "1");
  EXPECT_TRUE(list->listdata().empty());
  EXPECT_EQ(list->hintBox().message(), "没有找到检索内容\n换个关键词试试吧");
  // With no journals in this language the button is disabled, whereas the lists with rows above
  // leave it enabled.
  EXPECT_FALSE(list->languageButton().isEnabled());
  EXPECT_TRUE(list->list().hasLoadAllData());
  EXPECT_EQ(list->countLine().text(), "   共0条搜索结果");
  // A journal opens its publication browser in the listed language.
  list->ChangeLanguage();
  // The direct call works although the button is disabled. It brings back the three journals of
  // choren=0, so row 1 is "m1".
  ASSERT_TRUE(s.waitFor([&] { return !list->loading(); }));
  list->didSelectRowAtIndexPath(list->list().tableView(), NSIndexPath::indexPathForRow(1, 0));
  s.ui.advance(0.6);
  auto* browser = dynamic_cast<publication_Infor_browser*>(s.top());
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->m_journal_info()->m_journal_id, "m1");
}

// Follows one browser through paging, header label, group information and article taps, first for
// a journal, then for a newspaper, then for a failed load. Each part has a fixture of its own, and
// the earlier one is not used again once the next exists.
TEST(AcademicBrowseScreen, PublicationPagesTheirLabelsAndWhatAnArticleOpens) {
  BrowseFixture s;
  // A foreign journal: its latest issue, without "showinfo".
  s.service.on(browsePath("searchLatestFJourByJourid.jsp"), browseAnswer(browseArticles(24, 0, "2013", "11")));
  auto journal = std::make_shared<journal_info>();
  journal->m_journal_id = "f1";
  journal->m_journal_name = "Library Journal";
  // Deliberately differs from the year in the articles: the header must read 2013.11, so it comes
  // from what was loaded and not from this field.
  journal->m_year = "1999";
  auto browser = std::make_shared<publication_Infor_browser>();
  browser->setM_journal_info(journal);
  browser->setM_languageType(1);
  browser->setM_channel_type(2);
  s.push(browser);
  ASSERT_TRUE(s.waitFor([&] { return !browser->loading(); }));
  auto request = s.service.lastRequest(browsePath("searchLatestFJourByJourid.jsp"));
  EXPECT_EQ(request.queryValue("magid"), "f1");
  EXPECT_EQ(request.queryValue("Pages"), "1");
  EXPECT_EQ(request.queryValue("jpagesize"), "24");
  // Looks at the raw target because queryValue returns an empty string for a missing parameter as
  // well as for an empty one.
  EXPECT_NE(request.target.find("&unitid="), std::string::npos);
  EXPECT_EQ(request.target.find("showinfo"), std::string::npos);
  EXPECT_EQ(browser->header().m_lableTitle(), " 2013.11 刊内文章");
  // No positive total and 24 articles: the list stays open; an empty later page is asked again.
  EXPECT_FALSE(browser->list().hasLoadAllData());
  s.service.on(browsePath("searchLatestFJourByJourid.jsp"), browseAnswer(browseArticles(0, 0)));
  browser->DidPullUpTriggerRefreshInTableView(browser->list().tableView());
  ASSERT_TRUE(s.waitFor([&] { return !browser->loading(); }));
  EXPECT_EQ(browser->m_CurrPageNum(), 2);
  browser->DidPullUpTriggerRefreshInTableView(browser->list().tableView());
  ASSERT_TRUE(s.waitFor([&] { return !browser->loading(); }));
  // The empty reply left the page number at 2, so the second pull asks for page 2 again instead of
  // moving to 3 and skipping a page that may fill later.
  EXPECT_EQ(s.service.lastRequest(browsePath("searchLatestFJourByJourid.jsp")).queryValue("Pages"), "2");
  EXPECT_EQ(browser->groupInfo(), (Json{{"name", "Library Journal"}, {"type", "2004"}, {"sid", "f1"}}));
  // Row 3 is from the first page; the empty replies must not have cleared the 24 articles.
  browser->didSelectRowAtIndexPath(browser->list().tableView(), NSIndexPath::indexPathForRow(3, 0));
  s.ui.advance(0.6);
  ASSERT_FALSE(RecordingScreenStub::madeStubs().empty());
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().screenName, "JournalDetailViewController");
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().arguments["languageType"], 1);

  // A newspaper: "showinfo=true", "npid", "page", no unit; the label from the first article's date.
  BrowseFixture t;
  // The first article has a reading address and a detail address, the second has neither. That one
  // difference decides between opening the newspaper page and showing the alert.
  Json results = Json::array({Json{{"title", "可读"}, {"year", "2014.09.26"}, {"readerurl", "http://x.test/read?d=n0"},
                                   {"interfdetailurl", "http://x.test/detail?d=n0&rzNumber=7"}},
                              Json{{"title", "无资源"}, {"year", "2014.09.25"}}});
  t.service.on(browsePath("searchNPInfobyjson.jsp"), browseAnswer(Json{{"hitcount", 2}, {"results", results}}));
  auto paper = t.newspaperBrowser();
  t.push(paper);
  ASSERT_TRUE(t.waitFor([&] { return !paper->loading(); }));
  request = t.service.lastRequest(browsePath("searchNPInfobyjson.jsp"));
  EXPECT_EQ(request.queryValue("showinfo"), "true");
  EXPECT_EQ(request.queryValue("npid"), "np 1&2");
  EXPECT_EQ(request.queryValue("page"), "1");
  // Here the empty value stands for an absent parameter: newspaper requests carry no unit.
  EXPECT_EQ(request.queryValue("unitid"), "");
  EXPECT_EQ(paper->header().m_lableTitle(), " 2014.09.26 报内文章");
  EXPECT_TRUE(paper->list().hasLoadAllData());
  EXPECT_EQ(paper->groupInfo()["type"], "2005");
  EXPECT_EQ(paper->groupInfo()["sid"], "np 1&2");
  // The article without addresses goes first, while no page has been opened over the browser; the
  // alert is dismissed before the readable one is tapped.
  paper->didSelectRowAtIndexPath(paper->list().tableView(), NSIndexPath::indexPathForRow(1, 0));
  EXPECT_EQ(t.alertText(), "抱歉，没有找到相关资源");
  t.dismissAlerts();
  paper->didSelectRowAtIndexPath(paper->list().tableView(), NSIndexPath::indexPathForRow(0, 0));
  t.ui.advance(0.6);
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().screenName, "academicNewspaperBrowser");
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().arguments["newspaperInfor"]["m_read_url"], "http://x.test/read?d=n0");
  t.navigation->popViewControllerAnimated(false);
  t.ui.advance(0.1);
  paper->openResGroup();
  t.ui.advance(0.6);
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().screenName, "EnterSectionViewController");
  // The group information travels as a JSON string inside the arguments, so it is parsed before
  // comparing and key order does not matter. A text that fails to parse becomes a null Json, which
  // cannot equal the expected object.
  EXPECT_EQ(parseJsonLenient(RecordingScreenStub::madeStubs().back().arguments["groupJsonInfo"].get<std::string>()).value_or(Json()),
            (Json{{"name", "青川日报"}, {"type", "2005"}, {"sid", "np 1&2"}}));
  t.navigation->popViewControllerAnimated(false);
  t.ui.advance(0.1);
  // "查看往期内容" pushes the one calendar each time.
  paper->browserCatalog();
  t.ui.advance(0.6);
  EXPECT_EQ(t.top(), paper->newspaperDatePicker().get());
  t.navigation->popViewControllerAnimated(false);
  t.ui.advance(0.1);
  paper->browserCatalog();
  t.ui.advance(0.6);
  EXPECT_EQ(t.top(), paper->newspaperDatePicker().get());

  // A failed first page: "加载失败", an empty finished list.
  BrowseFixture u;
  u.service.on(browsePath("searchNPInfobyjson.jsp"), browseHtml());
  auto failed = u.newspaperBrowser();
  u.push(failed);
  ASSERT_TRUE(u.waitFor([&] { return !failed->loading(); }));
  EXPECT_EQ(failed->hintBox().message(), "加载失败");
  EXPECT_TRUE(failed->list().hasLoadAllData());
  EXPECT_EQ(failed->header().m_lableTitle(), "");
}

// Walks through the picker's states in order, each building on the last: year 2014 on opening,
// 2013 picked, 2012 picked without issues, an issue opened, then a second visit with the same
// picker object. The journal object is shared with the picker, which writes the shown year and the
// tapped issue back into it.
TEST(AcademicBrowseScreen, JournalPickerPagesIssuesAndKeepsItsYearForTheNextVisit) {
  BrowseFixture s;
  // The thirteenth issue has a name with a space and an ampersand, needed at the end to check
  // encoding; the others are plain numbers.
  auto issues = [](int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i) list.push_back(Json{{"name", i == 13 ? "增刊 1&2" : std::to_string(i)}});
    return list;
  };
  // Years and issues share one address: a request without year asks for the years, one with it for
  // that year's issues.
  s.service.on(browsePath("searchJourInfobyjson.jsp"), FakeService::Handler([&](const FakeService::Request& r) {
    if (r.queryValue("year").empty()) return browseAnswer(browseNames({"2014", "2013", "2012"}));
    if (r.queryValue("year") == "2014") return browseAnswer(issues(13));
    if (r.queryValue("year") == "2013") return browseAnswer(issues(12));
    return browseAnswer(Json::array());
  }));
  auto journal = std::make_shared<journal_info>();
  journal->m_journal_id = "m1";
  journal->m_journal_name = "图书馆论坛";
  auto picker = std::make_shared<journal_catalog_pick>();
  picker->setM_journal_info(journal);
  picker->setM_channel_type(2);
  s.push(picker);
  ASSERT_TRUE(s.waitFor([&] { return !picker->loading(); }));
  s.ui.advance(0.5);
  EXPECT_EQ(picker->m_years_array().size(), 3u);
  // 13 issues need two pages and the 12 of 2013 need one, so a page holds twelve.
  EXPECT_EQ(picker->launchView().pageCount(), 2);
  EXPECT_EQ(picker->pageControl().numberOfPages(), 2);
  EXPECT_EQ(journal->m_year, "2014");
  // The arguments after the wheel are row and component: row 1 of 2014, 2013, 2012 is 2013.
  picker->didSelectRow(picker->yearsPicker(), 1, 0);
  ASSERT_TRUE(s.waitFor([&] { return !picker->loading(); }));
  EXPECT_EQ(picker->launchView().pageCount(), 1);
  EXPECT_EQ(picker->pageControl().numberOfPages(), 1);
  EXPECT_EQ(journal->m_year, "2013");
  // A year without issues keeps the grid and the year it shows.
  picker->didSelectRow(picker->yearsPicker(), 2, 0);
  ASSERT_TRUE(s.waitFor([&] { return !picker->loading(); }));
  EXPECT_EQ(picker->launchView().items().size(), 12u);
  EXPECT_EQ(journal->m_year, "2013");
  EXPECT_FALSE(picker->indicator().isAnimating());
  // items() counts from 0 across the grid, so index 4 is the issue named "5".
  auto* cell = dynamic_cast<journal_catalog_launcherCell*>(picker->launchView().items()[4].get());
  ASSERT_NE(cell, nullptr);
  cell->click_button();
  s.ui.advance(0.6);
  auto* results = dynamic_cast<academicSearchBrowser*>(s.top());
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->searchStatus().searchCondition, "&jourid=m1&year=2013&qihao=5");
  EXPECT_EQ(results->topToolbartitle(), "图书馆论坛-2013-5");
  EXPECT_EQ(journal->m_issue, "5");
  s.navigation->popViewControllerAnimated(false);
  // The first pop leaves the results, the second the picker itself, so that it can be pushed again
  // as a new visit.
  s.navigation->popViewControllerAnimated(false);
  s.ui.advance(0.5);
  // The second visit: the same year on the wheel, no new years request.
  s.push(picker);
  s.ui.advance(0.5);
  EXPECT_EQ(picker->yearsRequests(), 1);
  // The wheel returns to row 2, the last row picked, even though 2012 had no issues and the
  // journal still says 2013.
  EXPECT_EQ(picker->yearsPicker().selectedRowInComponent(0), 2);
  // One request for the years and one each for the issues of 2014, 2013 and 2012; the second visit
  // has added none.
  EXPECT_EQ(s.service.requestsTo(browsePath("searchJourInfobyjson.jsp")).size(), 4u);
  // 2014's thirteenth issue reaches the results encoded.
  picker->didSelectRow(picker->yearsPicker(), 0, 0);
  ASSERT_TRUE(s.waitFor([&] { return !picker->loading(); }));
  // A cast to a reference throws if the item is another type, where the pointer cast above gives
  // null and needs its own check.
  dynamic_cast<journal_catalog_launcherCell&>(*picker->launchView().items()[12]).click_button();
  s.ui.advance(0.6);
  results = dynamic_cast<academicSearchBrowser*>(s.top());
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->searchStatus().searchCondition, "&jourid=m1&year=2014&qihao=%E5%A2%9E%E5%88%8A%201%262");

  // No years: the alert, an empty grid.
  BrowseFixture t;
  t.service.on(browsePath("searchJourInfobyjson.jsp"), browseHtml());
  auto empty = std::make_shared<journal_catalog_pick>();
  empty->setM_journal_info(std::make_shared<journal_info>());
  t.push(empty);
  // Read straight after the push with no waitFor: the failed years request has already been
  // reported by then.
  EXPECT_EQ(t.alertText(), "获取期刊卷期信息失败！");
  EXPECT_TRUE(empty->launchView().items().empty());
  EXPECT_FALSE(empty->indicator().isAnimating());
}

// Takes one calendar through opening, day taps, two steps back, a day change and a memory warning.
// The steps depend on each other: each starts from the month and selection that the previous one
// left.
TEST(AcademicBrowseScreen, CalendarOpensOnTheNewestIssueAndStepsThroughMonthsWithIssues) {
  BrowseFixture s;
  auto calendar = s.openCalendar(browseExampleDates());
  ASSERT_NE(calendar->calendarView(), nullptr);
  const auto& ranges = calendar->m_times_range();
  // The service sends newest first, but the ranges are kept in ascending order at every level:
  // 2013 before 2014, August before September, the 19th before the 26th.
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0]->m_year, 2013);
  EXPECT_EQ(ranges[1]->m_year, 2014);
  ASSERT_EQ(ranges[1]->m_month_list.size(), 2u);
  EXPECT_EQ(ranges[1]->m_month_list[0]->m_month, 8);
  EXPECT_EQ(ranges[1]->m_month_list[1]->m_day_list,
            (std::vector<double>{browseDay(2014, 9, 19), browseDay(2014, 9, 26)}));
  // The newest issue is the last day of the last month of the last year, 26 September 2014.
  EXPECT_EQ(calendar->initialDate(), browseDay(2014, 9, 26));
  IssueCalendarView& view = *calendar->calendarView();
  EXPECT_EQ(view.titleButton().titleForState(UIControlStateNormal), "2014年9月");
  EXPECT_TRUE(view.gridView().isMarked({2014, 9, 19}));
  EXPECT_TRUE(view.gridView().isMarked({2014, 9, 26}));
  EXPECT_FALSE(view.gridView().isMarked({2014, 9, 20}));
  // September 2014 is the latest month with issues, so forward is closed and back is open.
  EXPECT_FALSE(view.nextButton().isEnabled());
  EXPECT_TRUE(view.previousButton().isEnabled());
  // No later month: "没有数据", nothing moves.
  calendar->showFollowingMonth();
  EXPECT_EQ(s.alertText(), "没有数据");
  s.dismissAlerts();
  // Touching the selected day opens nothing; 19 September opens that day's results.
  const size_t depth = s.navigation->viewControllers().size();
  // Finds the day's centre in the grid and converts it to window coordinates, which the tap uses.
  // The ASSERT_TRUE inside leaves the lambda and not the test, so a missing day is recorded as a
  // failure and the test continues.
  auto tapDay = [&](const CalendarDay& day) {
    auto center = view.gridView().centerOfDay(day);
    ASSERT_TRUE(center);
    s.ui.tap(view.gridView().convertPointToView(*center, nullptr));
    s.ui.advance(0.6);
  };
  // Neither tap may open a screen: the 26th is already selected and the 20th has no issue.
  tapDay({2014, 9, 26});
  tapDay({2014, 9, 20});
  EXPECT_EQ(s.navigation->viewControllers().size(), depth);
  tapDay({2014, 9, 19});
  auto* results = dynamic_cast<academicSearchBrowser*>(s.top());
  ASSERT_NE(results, nullptr);
  // The month is padded to two digits here, "2014.09.19", unlike the month number in the dates
  // request.
  EXPECT_EQ(results->searchStatus().searchCondition, "&np_id=np1&date=2014.09.19");
  EXPECT_EQ(results->searchStatus().channelType, 3);
  EXPECT_EQ(results->topToolbartitle(), "青川日报-2014.09.19");
  EXPECT_EQ(calendar->m_info()->m_date, "2014.09.19");
  s.navigation->popViewControllerAnimated(false);
  s.ui.advance(0.1);
  // Back to August (its days read at the previous arrow), then across to 2013's December.
  calendar->showPreviousMonth();
  // The slide runs on UI time, so it is still under way until the clock advances; reading the new
  // month's state has to wait for that.
  EXPECT_TRUE(view.isSliding());
  s.ui.advance(0.6);
  EXPECT_FALSE(view.isSliding());
  // Stepping to a month selects its first day, not its first issue: 1 August, although the issue
  // is on the 15th.
  EXPECT_EQ(calendar->selectedDate(), browseDay(2014, 8, 1));
  EXPECT_EQ(view.titleButton().titleForState(UIControlStateNormal), "2014年8月");
  EXPECT_TRUE(view.gridView().isMarked({2014, 8, 15}));
  EXPECT_TRUE(view.nextButton().isEnabled());
  // Selecting a day by stepping must not open that day's results as a tap would, so the stack
  // keeps its depth.
  EXPECT_EQ(s.navigation->viewControllers().size(), depth);
  calendar->showPreviousMonth();
  s.ui.advance(0.6);
  EXPECT_EQ(calendar->selectedDate(), browseDay(2013, 12, 1));
  EXPECT_TRUE(view.gridView().isMarked({2013, 12, 27}));
  // December 2013 is the earliest month with issues, which closes the way back.
  EXPECT_FALSE(view.previousButton().isEnabled());
  EXPECT_EQ(s.alertText(), "");
  // A new day: the selected day's month again, its marks kept; a memory warning keeps the day.
  NSNotificationCenter::defaultCenter().postNotificationName(UIApplication::kSignificantTimeChangeNotification, nullptr);
  s.ui.advance(0.1);
  EXPECT_EQ(view.titleButton().titleForState(UIControlStateNormal), "2013年12月");
  EXPECT_TRUE(view.gridView().isMarked({2013, 12, 27}));
  calendar->didReceiveMemoryWarning();
  // After the memory warning the selected day has become the initial one, so a rebuilt view would
  // open on December 2013 and not on the newest issue.
  EXPECT_EQ(calendar->initialDate(), browseDay(2013, 12, 1));
}

TEST(AcademicBrowseScreen, CalendarSkipsMonthsWithoutIssuesAndSaysWhatFails) {
  BrowseFixture s;
  // 2014: June and September, nothing between.
  auto skipping = s.openCalendar({{2014},
                                  [](int) { return std::vector<int>{9, 6}; },
                                  [](int, int month) { return month == 9 ? std::vector<int>{5} : std::vector<int>{30}; }});
  // One step goes from September straight to June, passing two months without issues, and lands on
  // 1 June with the 30th marked.
  skipping->showPreviousMonth();
  s.ui.advance(0.6);
  EXPECT_EQ(skipping->selectedDate(), browseDay(2014, 6, 1));
  EXPECT_TRUE(skipping->calendarView()->gridView().isMarked({2014, 6, 30}));
  EXPECT_FALSE(skipping->calendarView()->previousButton().isEnabled());

  // The adjacent year's months cannot be read: "月号超限", nothing moves.
  BrowseFixture t;
  auto unreadable = t.openCalendar(
      {{2014, 2013}, [](int year) { return year == 2014 ? std::vector<int>{9} : std::vector<int>{}; },
       [](int, int) { return std::vector<int>{20}; }});
  ASSERT_NE(unreadable->calendarView(), nullptr);
  EXPECT_EQ(unreadable->initialDate(), browseDay(2014, 9, 20));
  // The button is enabled because an earlier year is listed; that its months are missing shows up
  // when the step asks for them. The selection then stays on 20 September and no slide starts.
  EXPECT_TRUE(unreadable->calendarView()->previousButton().isEnabled());
  unreadable->showPreviousMonth();
  EXPECT_EQ(t.alertText(), "月号超限");
  t.dismissAlerts();
  EXPECT_EQ(unreadable->selectedDate(), browseDay(2014, 9, 20));
  EXPECT_FALSE(unreadable->calendarView()->isSliding());

  // No years, or a first day list that cannot be read: the failure alert, back still works.
  for (BrowseDates dates : {BrowseDates{{}, nullptr, nullptr}, BrowseDates{{2014}, [](int) { return std::vector<int>{9}; }, nullptr}}) {
    // A new fixture for each case. The first sends an empty list of years; the second gives a year
    // and a month but answers the day request with HTML. Both must end in the same alert and
    // without a calendar view.
    BrowseFixture u;
    auto failed = u.openCalendar(dates);
    EXPECT_EQ(u.alertText(), "获取报纸内容失败，请重新尝试或联系管理员解决此问题。");
    EXPECT_EQ(failed->calendarView(), nullptr);
    u.dismissAlerts();
    // Going back must work without a calendar view, or the user would be stuck on the failed
    // screen.
    failed->toggleGoBack();
    u.ui.advance(0.6);
    EXPECT_NE(u.top(), failed.get());
  }
}

TEST(AcademicBrowseScreen, YearAndMonthPickerShowsLatestFirstAndKeepsAMonthWhenAYearFails) {
  BrowseFixture s;
  BrowseDates dates = browseExampleDates();
  dates.years = {2014, 2013, 2012};
  // Copied before dates.months is replaced, and captured by value, so the new function calls the
  // example's months and not itself.
  const auto exampleMonths = dates.months;
  dates.months = [exampleMonths](int year) { return year == 2012 ? std::vector<int>{} : exampleMonths(year); };
  auto calendar = s.openCalendar(dates);
  newspaper_picker_view* picker = calendar->picker();
  ASSERT_NE(picker, nullptr);
  // The wheels run newest first, the reverse of the ascending m_times_range: row 0 is 2014 and row
  // 1 is 2013.
  EXPECT_EQ(dynamic_cast<UILabel&>(*picker->yearWheel().viewForRow(0, 0)).text(), "2014年");
  EXPECT_EQ(dynamic_cast<UILabel&>(*picker->yearWheel().viewForRow(1, 0)).text(), "2013年");
  EXPECT_EQ(dynamic_cast<UILabel&>(*picker->monthWheel().viewForRow(0, 0)).text(), "9月");
  calendar->didSelectYearMonth();
  s.ui.advance(0.6);
  EXPECT_TRUE(calendar->pickerShown());
  EXPECT_EQ(calendar->maskView()->alpha(), 1);
  // Confirming untouched: the latest year and month, which is shown already.
  EXPECT_EQ(picker->m_current_year()->m_year, 2014);
  EXPECT_EQ(picker->m_current_month()->m_month, 9);
  picker->confirmButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  s.ui.advance(0.6);
  EXPECT_FALSE(calendar->pickerShown());
  // Confirming the month already shown keeps the selected 26th; a jump to another month selects
  // its first day, as the last step here shows.
  EXPECT_EQ(calendar->selectedDate(), browseDay(2014, 9, 26));
  // 2012's months cannot be read: an empty wheel, confirm works again, the month chosen before stays.
  calendar->didSelectYearMonth();
  picker->didSelectRow(picker->yearWheel(), 2, 0);
  // Confirm is blocked while the months of the picked year are loading, so a new year cannot be
  // confirmed with months that are not yet known. It opens again when the request ends, even if
  // that request brought nothing.
  EXPECT_FALSE(picker->confirmButton().isEnabled());
  ASSERT_TRUE(s.waitFor([&] { return picker->confirmButton().isEnabled(); }));
  EXPECT_EQ(picker->monthWheel().numberOfRowsInComponent(0), 0);
  EXPECT_EQ(picker->m_current_year()->m_year, 2012);
  // The year is now 2012 but the month is still September's 9, since an empty wheel offers nothing
  // to replace it.
  EXPECT_EQ(picker->m_current_month()->m_month, 9);
  // 2013 brings December: confirming jumps there without opening anything.
  picker->didSelectRow(picker->yearWheel(), 1, 0);
  ASSERT_TRUE(s.waitFor([&] { return picker->confirmButton().isEnabled(); }));
  // The first month of the new list is taken without touching the month wheel: 2013 has December
  // alone, so 9 becomes 12.
  EXPECT_EQ(picker->m_current_month()->m_month, 12);
  const size_t depth = s.navigation->viewControllers().size();
  picker->confirmButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  s.ui.advance(0.6);
  EXPECT_EQ(calendar->selectedDate(), browseDay(2013, 12, 1));
  EXPECT_TRUE(calendar->calendarView()->gridView().isMarked({2013, 12, 27}));
  EXPECT_EQ(s.navigation->viewControllers().size(), depth);
}

// A tap on an article of a publication opens the article's own page through the
// screen makers: the journal page shows the article's title, the newspaper page
// holds the article with its reading address.
TEST(AcademicBrowseScreen, ATappedArticleOpensItsPageOnThatArticle) {
  // shownText is set for the journal case and readUrl for the newspaper case; the other is null,
  // and a null shownText later selects the newspaper checks.
  struct Case {
    int64_t channel;
    Json results;
    const char* shownText;   // on the journal page
    const char* readUrl;     // what the newspaper page loads
  } cases[] = {
      {2, browseArticles(2, 2)["results"], "文章1", nullptr},
      {3,
       Json::array({Json{{"title", "春讯"}, {"year", "2014.09.26"}, {"readerurl", "http://x.test/read0"},
                         {"interfdetailurl", "http://x.test/detail?d=n0&rzNumber=7"}},
                    Json{{"title", "秋讯"}, {"year", "2014.09.26"}, {"readerurl", "http://x.test/read1"},
                         {"interfdetailurl", "http://x.test/detail?d=n1&rzNumber=8"}}}),
       nullptr, "http://x.test/read1"},
  };
  // Registers the real detail screens, so that a tap builds the actual pages and not recording
  // stubs.
  JournalDetailViewController::install();
  academicNewspaperBrowser::install();
  // Removes the two makers on every way out, including a failed ASSERT, which returns from the
  // test early. Left registered, they would still be there for later tests in the process.
  struct Makers {
    ~Makers() {
      ScreenMakers::removeMaker(JournalDetailRequest::kScreen);
      ScreenMakers::removeMaker(NewspaperBrowserRequest::kScreen);
    }
  } makers;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    BrowseFixture s;
    // Both addresses are stubbed in each round; the browser's channel decides which one is asked.
    s.service.on(browsePath("searchJourInfobyjson.jsp"), browseAnswer(Json{{"hitcount", 2}, {"results", c.results}}));
    s.service.on(browsePath("searchNPInfobyjson.jsp"), browseAnswer(Json{{"hitcount", 2}, {"results", c.results}}));
    std::shared_ptr<publication_Infor_browser> browser;
    if (c.channel == 3) {
      browser = s.newspaperBrowser();
    } else {
      auto journal = std::make_shared<journal_info>();
      journal->m_journal_id = "j";
      journal->m_journal_name = "图书馆论坛";
      browser = std::make_shared<publication_Infor_browser>();
      browser->setM_journal_info(journal);
      browser->setM_channel_type(2);
    }
    s.push(browser);
    // Waits for the two rows as well as for the end of loading, because the tap needs a laid-out
    // row to hit.
    ASSERT_TRUE(s.waitFor([&] { return !browser->loading() && browser->list().tableView().numberOfRowsInSection(0) == 2; }));
    // Taps the second article, so a page opened on the first, "文章0" or "春讯", would not pass.
    TableDriver(browser->list().tableView()).tapRow(NSIndexPath::indexPathForRow(1, 0));
    // Waits for the new screen to be on top, then lets the push animation finish before reading
    // what is on display.
    ASSERT_TRUE(s.waitFor([&] { return s.top() != browser.get(); }));
    s.ui.advance(0.6);
    if (c.shownText) {
      auto* page = dynamic_cast<JournalDetailViewController*>(s.top());
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->journalInfor().m_title_name, c.shownText);
      EXPECT_FALSE(s.ui.findViewsByText(c.shownText).empty()) << s.ui.dumpTree();
    } else {
      auto* page = dynamic_cast<academicNewspaperBrowser*>(s.top());
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->newspaperInfor().m_title, "秋讯");
      EXPECT_EQ(page->newspaperInfor().m_read_url, c.readUrl);
    }
  }
}
