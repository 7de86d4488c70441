// The academic results screen against a loopback service that stands in for the
// search sites and the video catalogue (every host of the client reaches it).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/academic/screens/detail/AcademicQuickDelivery.h"
#include "app/academic/screens/search/AcademicMainPageSearchView.h"
#include "app/account/screens/AccountScreens.h"
#include "app/academic/screens/search/academicSearchBrowser.h"
#include "app/academic/screens/search/academicSearchbar.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "app/academic/data/store/academicSqlite.h"
#include "app/pagebook/screens/entry/BookPathResolution.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Runs the academic results screen through its six channels and checks what it requests, shows and
// opens. The fixture's open builds the screen from Json arguments, pushes it and waits for the
// first page; a test then triggers searches, filters, pull-ups or row taps and calls settle before
// reading the list, the search status or the service's request log. Answers can be swapped between
// steps, since a request gets the one registered when it arrives. The host redirect, the book path
// hooks and the recorded stubs are process-wide, so the fixture resets or clears them around each
// test.
constexpr const char* kSearchLog = "/api/hisfav/search/addSearch.jspx";
constexpr const char* kVideoCatalogue = "/ipad/getdata.aspx";

// The total is independent of the rows sent, so a partial page can be described: (0, 24, 100) is
// rows 0 to 23 of 100, and (24, 24, 100) continues with 24 to 47.
Json academicBooksAnswer(int first, int count, int total) {
  Json results = Json::array();
  for (int i = first; i < first + count; ++i)
    results.push_back(Json{{"title", "书" + std::to_string(i)}, {"author", "作者"}, {"fvnum", "b" + std::to_string(i)}});
  return Json{{"hitcount", total}, {"results", results}};
}

// The status can differ from 200 while the body stays well formed, which lets a test show that the
// status alone makes an answer bad.
FakeService::Answer academicJson(const Json& body, int status = 200) {
  FakeService::Answer answer;
  answer.status = status;
  answer.body = jsonCompact(body);
  answer.contentType = "application/json";
  return answer;
}

// Sets up account, store tables, navigation and service for one results screen. /search has no
// default answer here, so each test registers the paths its channels ask for; just the search log
// is answered for all.
struct AcademicScreenFixture {
  AcademicScreenFixture() {
    HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service.port()));
    StoreTestHome::signIn("80001", "20001");
    academicSqlite store;
    store.createAcademicSqlite();
    store.createSearchRecordTable();
    RecordingScreenStub::clearRecords();
    navigation = std::make_shared<UINavigationController>();
    navigation->setNavigationBarHidden(true);
    navigation->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    // The log is answered by default, so tests can count its requests without caring about the
    // reply.
    service.on(kSearchLog, academicJson(Json{{"result", 1}}));
  }
  ~AcademicScreenFixture() {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    // The hooks capture a test's local variables by reference, so they must not stay installed for
    // the next test.
    BookPathResolution::setRequest({});
    BookPathResolution::setRuleFileFetch({});
    HttpConnectTo::setEveryHost("");
    HttpClient::closeIdleConnections();
  }
  bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 20); }
  // Returns after the first page has ended, whether with rows or as a failure. A page that stalls
  // would run into the waiting limit, so stalled answers are used only for searches started later.
  std::shared_ptr<academicSearchBrowser> open(const Json& arguments) {
    auto screen = academicSearchBrowser::fromArguments(arguments);
    navigation->pushViewController(screen, false);
    ui.advance(0.1);
    EXPECT_TRUE(waitFor([&] { return !screen->fetching(); }));
    ui.advance(0.1);
    return screen;
  }
  // Call it after a trigger: it waits for the page to end and then gives animations and hints time
  // to finish. When nothing is being fetched, it merely advances the clock.
  void settle(academicSearchBrowser& screen) {
    EXPECT_TRUE(waitFor([&] { return !screen.fetching(); }));
    ui.advance(0.5);
  }
  std::string alertText() {
    auto* alert = UIAlertView::visibleAlert();
    return alert ? alert->message() : "";
  }
  void dismissAlert() {
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
  }
  // Calls the delegate directly, so the row need not be visible. It does not wait for work that
  // runs on after the tap, which is why the chapter test adds its own waits.
  void tapRow(academicSearchBrowser& screen, int64_t row) {
    screen.didSelectRowAtIndexPath(screen.list().tableView(), NSIndexPath::indexPathForRow(row, 0));
    ui.advance(0.1);
  }

  // The navigation stack is destroyed before the service and the driver, and the store home goes
  // last, so screens are released while what they use still exists.
  StoreTestHome home;
  SettingsOverride settings{Json::object(), {"images"}};
  UIDriver ui;
  FakeService service;
  std::shared_ptr<UINavigationController> navigation;
};

}  // namespace

// 9 of 9 and 24 of 24 are complete after one page; 24 of 100 is not and goes on to a second page.
// The count line shows the total, not the number of rows loaded.
TEST(AcademicSearchScreen, FirstPagesEndThePullUpOnlyBelowTenOrAtTheTotal) {
  struct Case {
    int count;
    int total;
    bool complete;
  } cases[] = {{9, 9, true}, {24, 24, true}, {24, 100, false}};
  for (const Case& c : cases) {
    AcademicScreenFixture s;
    s.service.on("/search", academicJson(academicBooksAnswer(0, c.count, c.total)));
    auto screen = s.open(Json{{"channelType", 1}, {"searchWords", "abc"}});
    EXPECT_EQ(screen->listdata().size(), static_cast<size_t>(c.count));
    EXPECT_EQ(screen->list().hasLoadAllData(), c.complete) << c.count << " of " << c.total;
    EXPECT_EQ(screen->countLine().text(), "   共" + std::to_string(c.total) + "条搜索结果");
    // After page 1 has loaded, currPageNum already names the page to ask for next. The pull-up
    // below therefore sends Pages=2.
    EXPECT_EQ(screen->searchStatus().currPageNum, 2);
    if (c.complete) continue;
    s.service.on("/search", academicJson(academicBooksAnswer(24, 24, c.total)));
    screen->DidPullUpTriggerRefreshInTableView(screen->list().tableView());
    s.settle(*screen);
    EXPECT_EQ(s.service.lastRequest("/search").queryValue("Pages"), "2");
    // The second page is appended: 24 + 24 = 48 rows, still short of 100, so pulling up stays
    // possible.
    EXPECT_EQ(screen->listdata().size(), 48u);
    EXPECT_FALSE(screen->list().hasLoadAllData());
  }
}

// Six steps, of which two may log: the chapter search, the search within chapters, the pull-up and
// the narrowed search send nothing, while "first" and "second" are new keyword searches in books.
// The order matters, because each step starts from the state the one before left.
TEST(AcademicSearchScreen, TheSearchLogFollowsOnlyTheFirstPageOfAKeywordSearchInLoggedChannels) {
  AcademicScreenFixture s;
  s.service.on("/search", academicJson(academicBooksAnswer(0, 24, 100)));
  s.service.on("/json", academicJson(Json{{"hitcount", 1}, {"results", Json::array({Json{{"title", "章"}, {"url", "u"}}})}}));
  auto screen = s.open(Json{{"channelType", 4}, {"searchWords", "chapter"}});
  EXPECT_EQ(screen->listdata().size(), 1u);
  screen->triggerSearchEventInResultsWithWords("within");  // chapters have no search within; nothing logged either
  s.settle(*screen);
  // The second argument is the channel, so this leaves chapters for books and makes the first
  // search that is logged.
  screen->triggerSearchEventWithWords("first", 1);
  s.settle(*screen);
  screen->DidPullUpTriggerRefreshInTableView(screen->list().tableView());
  s.settle(*screen);
  screen->triggerSearchEventInResultsWithWords("narrow");
  s.settle(*screen);
  // Searching within results carries the earlier word along in allsw, here "first" behind the
  // "#,all" prefix.
  EXPECT_EQ(s.service.lastRequest("/search").queryValue("allsw"), "#,allfirst");
  screen->triggerSearchEventWithWords("second", 1);
  s.settle(*screen);
  // The log is a request of its own and can reach the service after the list has settled, so it is
  // waited for separately.
  ASSERT_TRUE(s.waitFor([&] { return s.service.requestCount(kSearchLog) == 2; }));
  const auto logs = s.service.requestsTo(kSearchLog);
  EXPECT_EQ(logs[0].queryValue("sw"), "first");
  // The log reports the total of 100 hits, not the 24 rows of the page.
  EXPECT_EQ(logs[0].queryValue("searchNum"), "100");
  EXPECT_EQ(logs[1].queryValue("sw"), "second");
}

// The cancelled search changes both the channel (1 to 2) and the word, so the checks can tell a
// full return to the previous state from a partial one.
TEST(AcademicSearchScreen, ATapOnTheDimmingLayerCancelsAFirstPageAndBringsThePreviousSearchBack) {
  AcademicScreenFixture s;
  s.service.on("/search", academicJson(academicBooksAnswer(0, 9, 9)));
  FakeService::Answer stalled;
  // The journal request gets no answer, so nothing but the cancellation can end the fetch.
  stalled.stall = true;
  s.service.on("/searchJour", stalled);
  auto screen = s.open(Json{{"channelType", 1}, {"searchWords", "abc"}});
  // The search panel has to be open, because the tap below aims at the dimming layer next to it.
  screen->panels().showSearchView();
  s.ui.advance(0.5);
  screen->triggerSearchEventWithWords("slow", 2);
  // Waiting until the service has the request makes sure the tap interrupts a running fetch and
  // not one about to start.
  ASSERT_TRUE(s.waitFor([&] { return s.service.requestCount("/searchJour") == 1; }));
  EXPECT_TRUE(screen->fetching());
  EXPECT_FALSE(screen->searchPanel().searchbar().isEnabled());
  // A real touch through the window, so it also checks that the layer receives touches while the
  // search bar is disabled.
  s.ui.tap(CGPointMake(160, 250));  // below the panel, above the keyboard
  s.settle(*screen);
  EXPECT_EQ(screen->hintBox().message(), academicSearchBrowser::kCancelledText);
  EXPECT_EQ(screen->searchStatus().channelType, 1);
  EXPECT_EQ(screen->searchStatus().searchWords, "abc");
  // Channel, word, next page and the nine rows all come back from before the cancelled search,
  // without asking /search again.
  EXPECT_EQ(screen->searchStatus().currPageNum, 2);
  EXPECT_EQ(screen->listdata().size(), 9u);
  EXPECT_FALSE(screen->searchPanel().isHidden()) << "the panel stays open";
  EXPECT_TRUE(screen->searchPanel().searchbar().isEnabled());
  s.ui.advance(2.5);
  EXPECT_EQ(screen->hintBox().alpha(), 0);
  // The first search's log went out; the cancelled one sent none.
  ASSERT_TRUE(s.waitFor([&] { return s.service.requestCount(kSearchLog) >= 1; }));
  for (const auto& log : s.service.requestsTo(kSearchLog)) EXPECT_NE(log.queryValue("sw"), "slow");
}

// Filter values are compared with those in use before a request is made. Choosing the same ones
// just closes the panel; a change starts a new first page and keeps the old values in
// lastSearchStatus.
TEST(AcademicSearchScreen, AFilterWithTheValuesInUseStartsNothing) {
  AcademicScreenFixture s;
  s.service.on("/search", academicJson(academicBooksAnswer(0, 9, 9)));
  auto screen = s.open(Json{{"channelType", 1}, {"searchWords", "abc"}});
  ASSERT_NE(screen->filterButton(), nullptr);
  EXPECT_FALSE(screen->filterButton()->isHidden());
  screen->panels().showFilterView();
  s.ui.advance(0.5);
  screen->triggerFilterEventWithSearchField(0, 0, 0);
  EXPECT_FALSE(screen->fetching());
  s.ui.advance(0.5);
  // The one request is the opening search, so the unchanged filter added none.
  EXPECT_EQ(s.service.requestCount("/search"), 1u);
  EXPECT_TRUE(screen->filterPanel()->isHidden());
  screen->triggerFilterEventWithSearchField(3, 1, 0);
  s.settle(*screen);
  const auto last = s.service.lastRequest("/search");
  EXPECT_EQ(last.queryValue("Field"), "3");
  // The filter's second argument is a position in the panel, not the value sent: position 1 goes
  // out as Sort=3. The field number 3 is passed on as it is.
  EXPECT_EQ(last.queryValue("Sort"), "3");
  EXPECT_EQ(screen->lastSearchStatus().searchField, 0);
}

// Each bad answer is tried twice, as a first page and as a later page, with a good search in
// between to fill the list. The first time the screen reports nothing found with a total of 0; the
// second time the loaded rows have to survive.
TEST(AcademicSearchScreen, BadAnswersEndAFirstPageAsNothingFoundAndKeepALaterOnesList) {
  FakeService::Answer notJson;
  notJson.body = "<html>维护中</html>";
  struct Case {
    const char* name;
    FakeService::Answer answer;
  } cases[] = {{"status 500", academicJson(academicBooksAnswer(0, 24, 100), 500)}, {"not JSON", notJson},
               {"no hits", academicJson(Json{{"hitcount", 0}, {"results", Json::array()}})}};
  for (const Case& c : cases) {
    AcademicScreenFixture s;
    s.service.on("/search", c.answer);
    auto screen = s.open(Json{{"channelType", 1}, {"searchWords", "abc"}});
    EXPECT_EQ(screen->hintBox().message(), academicSearchBrowser::kNothingFoundText) << c.name;
    EXPECT_TRUE(screen->listdata().empty()) << c.name;
    EXPECT_EQ(screen->searchStatus().totalRecords, 0) << c.name;
    EXPECT_EQ(screen->countLine().text(), "   共0条搜索结果") << c.name;

    s.service.on("/search", academicJson(academicBooksAnswer(0, 24, 100)));
    screen->triggerSearchEventWithWords("again", 1);
    s.settle(*screen);
    ASSERT_EQ(screen->listdata().size(), 24u);
    s.service.on("/search", c.answer);
    screen->DidPullUpTriggerRefreshInTableView(screen->list().tableView());
    s.settle(*screen);
    EXPECT_EQ(screen->listdata().size(), 24u) << c.name;
    // The page number stays at 2 after the failure, so the next pull-up asks for the same page
    // again and no rows are skipped.
    EXPECT_EQ(screen->searchStatus().currPageNum, 2) << c.name;
    EXPECT_EQ(screen->hintBox().alpha(), 0) << c.name;
  }
}

// A video search takes two requests to the same path: the count first, then the page if there are
// hits. A reply without a count element is treated like a count of 0, so neither of the first two
// cases may ask for a page.
TEST(AcademicSearchScreen, VideosAskTheCountFirstAndNoPageWithoutHits) {
  struct Case {
    const char* countDocument;
    size_t pageRequests;
    size_t hits;
  } cases[] = {
      {"<root><count>0</count></root>", 0, 0},
      {"<root></root>", 0, 0},
      {"<root><count>2</count></root>", 1, 2},
  };
  for (const Case& c : cases) {
    AcademicScreenFixture s;
    std::atomic<int> pages{0};
    std::string kw;
    // Tells the two requests apart by getcount and counts the page requests separately. The page
    // holds two items, which agrees with the count of 2 in the last case.
    s.service.on(kVideoCatalogue, [&](const FakeService::Request& request) {
      FakeService::Answer answer;
      answer.contentType = "text/xml";
      if (request.queryValue("getcount") == "1") {
        // Keeps the raw target, because the check below is about the escaped bytes, which a
        // decoded query value would hide.
        kw = request.target;
        answer.body = c.countDocument;
      } else {
        ++pages;
        answer.body = "<series><seriesitem><id>1</id><title>甲</title></seriesitem>"
                      "<seriesitem><id>2</id><title>乙</title></seriesitem></series>";
      }
      return answer;
    });
    auto screen = s.open(Json{{"channelType", 5}, {"searchWords", "中"}});
    EXPECT_EQ(static_cast<size_t>(pages.load()), c.pageRequests) << c.countDocument;
    EXPECT_EQ(screen->listdata().size(), c.hits) << c.countDocument;
    // The word 中 has to go out as its two GBK bytes, %D6%D0. In UTF-8 it would be three bytes,
    // %E4%B8%AD.
    EXPECT_NE(kw.find("kw=%D6%D0&"), std::string::npos) << kw;
    if (c.hits == 0) {
      EXPECT_EQ(screen->hintBox().message(), academicSearchBrowser::kNothingFoundText);
    } else {
      // Two rows of two are everything, so pulling up has to be over.
      EXPECT_TRUE(screen->list().hasLoadAllData());
    }
  }
}

// Which link a hit holds decides how it opens. For newspapers, a readerurl opens the newspaper
// reader, a firsturl the delivery dialog, and neither gives the alert. For theses, what follows
// the reading action in the link decides.
TEST(AcademicSearchScreen, NewspaperAndThesisHitsOpenByWhatTheyHold) {
  AcademicScreenFixture s;
  s.service.on("/searchNP", academicJson(Json{
                                {"hitcount", 3},
                                {"results", Json::array({Json{{"title", "读"}, {"readerurl", "http://r/1"}},
                                                         Json{{"title", "递"}, {"firsturl", "http://f/1"}},
                                                         Json{{"title", "无"}}})}}));
  auto papers = s.open(Json{{"channelType", 3}, {"searchWords", "报"}});
  ASSERT_EQ(papers->listdata().size(), 3u);
  s.tapRow(*papers, 0);
  EXPECT_EQ(screenStubsNamed("academicNewspaperBrowser").size(), 1u);
  AccountScreens::install();
  s.tapRow(*papers, 1);
  ASSERT_NE(papers->opening().delivery(), nullptr) << "a hit with a delivery link opens the delivery dialog";
  ASSERT_NE(papers->opening().delivery()->dialog(), nullptr);
  // The dialog is laid over the results view and not pushed as a screen, so the results stay on
  // top of the navigation stack.
  EXPECT_EQ(papers->opening().delivery()->dialog()->superview(), papers->view());
  // Closes the dialog before the next row is tapped, so it does not lie over the remaining
  // newspaper check.
  papers->opening().delivery()->didTriggerUserInforCancelEvent();
  s.ui.advance(0.5);
  s.tapRow(*papers, 2);
  EXPECT_EQ(s.alertText(), academicSearchBrowser::kNoResourceText);
  s.dismissAlert();

  // The prefix ends in "&amp;amp;", as the service sends it. Behind it stand, in turn, a plain id
  // (not online), a readurl (web page) and a book link that is refused as bad; the first row lacks
  // the action altogether.
  const std::string action = "http://h/marrowlightactions?action=read&amp;";
  s.service.on("/searchThesis", academicJson(Json{
                                    {"hitcount", 4},
                                    {"results", Json::array({Json{{"title", "0"}, {"readerurl", "http://h/other?x=1"}},
                                                             Json{{"title", "1"}, {"readerurl", action + "id=1"}},
                                                             Json{{"title", "2"}, {"readerurl", action + "readurl=http://w/t.html"}},
                                                             Json{{"title", "3"}, {"readerurl", action + "book://b/p?fvid=1"}}})}}));
  auto theses = s.open(Json{{"channelType", 6}, {"searchWords", "论"}});
  ASSERT_EQ(theses->listdata().size(), 4u);
  // Counted after the thesis screen was pushed on top of the newspaper one, so an unchanged size
  // shows that the tap opened nothing.
  const size_t stacked = s.navigation->viewControllers().size();
  s.tapRow(*theses, 0);
  EXPECT_EQ(s.alertText(), "") << "a link without the reading action does nothing";
  EXPECT_EQ(s.navigation->viewControllers().size(), stacked);
  s.tapRow(*theses, 1);
  EXPECT_EQ(s.alertText(), academicSearchBrowser::kNotOnlineText);
  s.dismissAlert();
  s.tapRow(*theses, 2);
  const auto pages = screenStubsNamed("VCMyWebBrowser");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].arguments["link"], "http://w/t.html");
  // Removes the web page, so the thesis list is on top again for the last tap.
  s.navigation->popViewControllerAnimated(false);
  s.ui.advance(0.1);
  s.tapRow(*theses, 3);
  EXPECT_EQ(s.alertText(), academicSearchBrowser::kBadBookLinkText);
}

// Follows a chapter tap through its stages: the link is split into a query, the request hook
// returns the book, the rule file is fetched if it is missing on disk, and the reader opens. Both
// hooks replace the network, and the test changes their answers between taps.
TEST(AcademicSearchScreen, AChapterOpensTheReaderForFivePagesAndFetchesTheRuleFileOnce) {
  AcademicScreenFixture s;
  std::atomic<int> ruleFetches{0};
  std::atomic<int> pages{12};
  std::string fvid = "b1";
  // The hook and the test body share the book id under this lock, and the two counters are atomic,
  // so the hooks may run off the main thread.
  std::mutex mutex;
  // The expected values come from the chapter's link: fvid gives the book number, and ua is found
  // although "&amp;amp;" stands before it. The user id is the account signed in by the fixture.
  BookPathResolution::setRequest([&](const BookPathResolution::Query& query) {
    BookPathResolution::Answer answer;
    EXPECT_EQ(query.serviceUrl, "http://books.test/path");
    EXPECT_EQ(query.bookNumber, "b1");
    EXPECT_EQ(query.ua, "U");
    EXPECT_EQ(query.dun, "D");
    EXPECT_EQ(query.userUUID, "80001");
    answer.book = std::make_shared<book_info>();
    std::lock_guard lock(mutex);
    answer.book->m_fvid = fvid;
    answer.book->m_n_bookType = 3;
    answer.book->m_n_pages = pages;
    answer.book->m_remote_pdg_url = "http://books.test/pages/b1/000001.pdg";
    answer.responseErrorCode = 0;
    return answer;
  });
  BookPathResolution::setRuleFileFetch(
      [&](const book_info&, const std::string& url, const std::string&) -> std::optional<std::vector<uint8_t>> {
        // The rule file's address is the page address with its last part replaced:
        // ".../b1/000001.pdg" leads to ".../b1/InfoRule.dat".
        EXPECT_EQ(url, "http://books.test/pages/b1/InfoRule.dat");
        ++ruleFetches;
        return std::vector<uint8_t>{'r', 'u', 'l', 'e'};
      });
  s.service.on("/json", academicJson(Json{
                            {"hitcount", 2},
                            {"results", Json::array({Json{{"title", "章"}, {"datatype", "book"}, {"pageNum", "7"},
                                                          {"url", "book://books.test/path?fvid=b1&amp;ua=U&dun=D&usestyle=1"}},
                                                     Json{{"title", "无"}, {"datatype", "book"}}})}}));
  auto screen = s.open(Json{{"channelType", 4}, {"searchWords", "章"}});
  ASSERT_EQ(screen->listdata().size(), 2u);
  s.tapRow(*screen, 1);
  EXPECT_EQ(s.alertText(), academicSearchBrowser::kNoResourceText) << "a chapter without a link";
  s.dismissAlert();
  // Reads the recorded stubs afresh on each call, so it can serve as a wait condition while the
  // reader is still on its way.
  const auto readers = [] { return screenStubsNamed("ReaderViewController"); };
  // The same chapter is opened twice. Round 1 fetches the rule file and stores it; round 2 finds
  // it on disk, so the fetch count stays at 1 while a second reader is recorded.
  for (int round = 1; round <= 2; ++round) {
    s.tapRow(*screen, 0);
    ASSERT_TRUE(s.waitFor([&] { return readers().size() == static_cast<size_t>(round); }));
    const Json arguments = readers().back().arguments;
    // The chapter's pageNum "7" is text in the answer and arrives as the number 7, with a range of
    // 5 pages.
    EXPECT_EQ(arguments["sectionRange"]["startPage"], 7);
    EXPECT_EQ(arguments["sectionRange"]["range"], 5);
    s.navigation->popViewControllerAnimated(false);
    s.ui.advance(0.1);
  }
  EXPECT_EQ(ruleFetches.load(), 1) << "the rule file already there is not fetched again";
  EXPECT_TRUE(std::filesystem::exists(AppHome::libraryPath() + "/private_document/b1/InfoRule.dat"));

  {
    // The lock covers just the assignment. Held across the tap and the wait, it would block the
    // request hook, which takes the same lock, and the reader would not open.
    std::lock_guard lock(mutex);
    // The id names the book's directory on disk, and this one would lead out of private_document.
    // The fetch is skipped for it, but opening goes on.
    fvid = "../escape";
  }
  s.tapRow(*screen, 0);
  ASSERT_TRUE(s.waitFor([&] { return readers().size() == 3; })) << "a refused id downloads nothing, the reader opens";
  EXPECT_EQ(ruleFetches.load(), 1);
  s.navigation->popViewControllerAnimated(false);
  s.ui.advance(0.1);

  // A book with 0 pages counts as no book information: the alert comes up and the number of
  // readers stays at 3.
  pages = 0;
  s.tapRow(*screen, 0);
  ASSERT_TRUE(s.waitFor([&] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(s.alertText(), academicSearchBrowser::kNoBookInfoText);
  EXPECT_EQ(readers().size(), 3u);
}

// Saves one picture per channel, then the search panel, the filter and the drop-down. The pictures
// are not compared with anything; the checks are that the lists have rows and the files were
// written.
TEST(AcademicSearchScreen, PicturesOfEachChannelThePanelTheFilterAndTheDropDown) {
  AcademicScreenFixture s;
  Json books = Json::array();
  for (int i = 0; i < 6; ++i)
    books.push_back(Json{{"title", "图书馆学导论（第" + std::to_string(i + 1) + "卷）"}, {"author", "林清远"}});
  s.service.on("/search", academicJson(Json{{"hitcount", 6}, {"results", books}}));
  // The second journal has neither year nor issue, and the second newspaper no date, so the
  // pictures show full and shorter lines side by side.
  s.service.on("/searchJour", academicJson(Json{{"hitcount", 2}, {"results", Json::array({
      Json{{"title", "高校图书馆的移动服务"}, {"author", "林清远"}, {"year", "2024"}, {"qihao", "03"}},
      Json{{"title", "古籍数字化的元数据"}, {"author", "陈一帆"}}})}}));
  s.service.on("/searchNP", academicJson(Json{{"hitcount", 2}, {"results", Json::array({
      Json{{"title", "青川大学图书馆新馆开放"}, {"from", "青川日报"}, {"year", "2026-09-01"}},
      Json{{"title", "数字图书馆走进社区"}, {"from", "北林时报"}}})}}));
  s.service.on("/json", academicJson(Json{{"hitcount", 2}, {"results", Json::array({
      Json{{"title", "青川图志"}, {"datatype", "book"}, {"url", "book://b/p?usestyle=1"}, {"pageNum", "12"},
           {"content", "……图书馆始建于民国……"}},
      Json{{"title", "目录学"}, {"datatype", "book"}, {"url", "book://b/q?usestyle=1"}, {"content", "……目录之学……"}}})}}));
  s.service.on("/searchThesis", academicJson(Json{{"hitcount", 1}, {"results", Json::array({
      Json{{"title", "图书馆移动阅读行为研究"}, {"author", "许诺"}, {"year", "2025"}}})}}));
  // Answers both steps of a video search, the count and then the page, with two hits in each.
  s.service.on(kVideoCatalogue, [](const FakeService::Request& request) {
    FakeService::Answer answer;
    answer.contentType = "text/xml";
    answer.body = request.queryValue("getcount") == "1"
                      ? "<root><count>2</count></root>"
                      : "<series><seriesitem><id>1</id><title>图书馆的历史</title><owner>林清远</owner>"
                        "<catename>人文</catename></seriesitem><seriesitem><id>2</id><title>信息检索入门</title>"
                        "<owner>周若溪</owner><catename>计算机</catename></seriesitem></series>";
    return answer;
  });
  // Indexed by channel number. Channels start at 1, so the empty first name just fills place 0.
  const char* names[] = {"", "books", "journals", "newspapers", "chapters", "videos", "theses"};
  std::shared_ptr<academicSearchBrowser> bookScreen;
  for (int channel = 1; channel <= 6; ++channel) {
    auto screen = s.open(Json{{"channelType", channel}, {"searchWords", "图书馆"}});
    EXPECT_FALSE(screen->listdata().empty()) << channel;
    s.ui.advance(1);
    EXPECT_TRUE(s.ui.screenshot(screenshotPath(std::string("academic-search-") + names[channel] + ".png")));
    // The book screen stays on the stack for the panel pictures. The others are pushed above it
    // and popped again, so it is on top when the loop ends.
    if (channel == 1) bookScreen = screen;
    else s.navigation->popViewControllerAnimated(false);
    s.ui.advance(0.1);
  }
  bookScreen->panels().showSearchView();
  s.ui.advance(0.5);
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("academic-search-panel.png")));
  // The panel is closed before the filter opens, so the next picture shows the filter alone.
  bookScreen->panels().hideSearchView();
  s.ui.advance(0.5);
  bookScreen->panels().showFilterView();
  s.ui.advance(0.5);
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("academic-search-filter.png")));
  bookScreen->hideFilterView();
  s.ui.advance(0.5);
  // The drop-down is put straight into the window with words of its own, so this picture needs
  // neither the home screen nor stored records.
  auto dropDown = AcademicMainPageSearchView::create(s.ui.window().bounds());
  dropDown->setSearchRecordArray({"图书馆", "目录学", "古籍整理"});
  s.ui.window().addSubview(dropDown);
  s.ui.advance(0.2);
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("academic-search-dropdown.png")));
  dropDown->removeFromSuperview();
}
