/*
 * Follows a shared link from its address to the page it opens, and a kiosk code from its lookup to
 * the shelf. A link is decoded, its item fetched from the fake service and a page pushed on the
 * selected stack; for a logged-out user the book or journal link waits until the login succeeds or
 * is cancelled. Kiosk books pass through a replaceable lookup, a check of the shelf and a download
 * notification. Answers arrive asynchronously, so the tests wait for the loading hint to go or for
 * an alert to appear before looking at the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/bookstore/data/records/BookScanRequest.h"
#include "app/news/data/records/NewsScreenRequests.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shell/push/ContentScreens.h"
#include "app/shell/root/ReadingRecordSync.h"
#include "app/shell/root/RootShareLinks.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIAlertView.h"
#include "tests/app/shell/root/RootTabbarFixture.h"
#include "tests/support/UIPanelDriver.h"

// Shared links and kiosk books, with every host connected to the fake service
// (the search domains keep their names in the Host field).
class ShareLinksTest : public RootTabbarFixture {
 protected:
  void SetUp() override {
    RootTabbarFixture::SetUp();
    // Set before start(), so that the root's first requests already reach the fake service.
    HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service->port()));
    start();
    // A fatal failure in SetUp keeps the test body from running, and the bodies use root without a
    // check.
    ASSERT_TRUE(root);
  }
  void TearDown() override {
    // An alert left up would outlive the test's window.
    for (int i = 0; i < 5 && UIAlertView::visibleAlert(); ++i) UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    // The lookup and the host override are static and would otherwise reach into the next test.
    RootShareLinks::setDudaBookLookup(nullptr);
    HttpConnectTo::setEveryHost("");
    RootTabbarFixture::TearDown();
  }

  static std::string encoded(const std::string& text) { return GlobalEncoder::URLEncodedString(text).value_or(""); }
  // A link as the share screen hands it to WeChat: the query escaped once more.
  static std::string link(const std::string& query) {
    // The escaping covers the two appended pairs as well, so "&" and "=" travel as %26 and %3D and
    // the receiver must decode the query before splitting it.
    return "quillmarshare://info?" + encoded(query + "&productId=3&shareId=1");
  }
  void open(const std::string& query) {
    root->shareLinks().openShareMediaWithURLString(link(query));
    // Comes first because waitForAnswer() returns early while the loading hint is not up yet.
    settle(1);
    waitForAnswer();
  }
  // The loading hint goes as the item's answer arrives.
  void waitForAnswer() {
    // Gives up after 10 seconds without reporting it; a lost answer then shows in the checks that
    // follow. The extra second leaves room for the page to be pushed.
    RunLoop::main().runUntil([this] { return shownHint() != RootShareLinks::kLoadingText; }, 10);
    settle(1);
  }
  // The screen on top of the selected stack, made by the screen makers.
  std::pair<std::string, Json> topScreen() const {
    // Without a stack or a screen the name is empty, so a comparison fails instead of following a
    // null pointer.
    auto* nav = selectedStack();
    if (!nav || !nav->topViewController()) return {"", Json()};
    return {ScreenMakers::nameOf(*nav->topViewController()), ScreenMakers::argumentsOf(*nav->topViewController())};
  }
  // The root opens a pending link in reply to this notification, which is why the helper also
  // waits for an answer.
  void userChanges() {
    center().postNotificationName(RootTabbarViewController::kUserDidChanged);
    settle(1);
    waitForAnswer();
  }
  // A single bookinfo entry is enough for the detail page to open with its title.
  void serveBookDetail() {
    service->onJson("/views/specific/mobilejson/searchbookforiphone.jsp",
                    Json{{"bookinfo", Json::array({{{"title", "青川图志"}, {"rzid", "r1"}}})}, {"epuburl", ""}});
  }
};

// The query is split at "&" and each piece at "=". A piece with three parts, such as a=1=2, is
// passed over and a=3 is found; "a=" still has two parts and gives an empty value. In x=1?a=2 the
// second "?" separates nothing, so no key "a" exists. Keys are compared whole, so "ab" does not
// answer for "a".
TEST(ShareLinkQuery, PairsCountOnlyWhenTheySplitIntoTwo) {
  struct Case {
    const char* address;
    const char* key;
    // nullopt stands for an absent key, while "" is a key that is present without a value.
    std::optional<std::string> value;
  } cases[] = {
      {"x://info?a=1&b=2", "b", "2"},
      {"x://info?a=1&a=2", "a", "1"},           // the first wins
      {"x://info?a=1=2&a=3", "a", "3"},         // three parts: not a pair
      {"x://info?a=&b=2", "a", ""},
      {"x://info?ab=1", "a", std::nullopt},
      {"x://info", "a", std::nullopt},
      {"x://info?x=1?a=2", "a", std::nullopt},  // only the first "?" starts the query
  };
  for (const auto& c : cases) EXPECT_EQ(RootShareLinks::parseUrl(c.address, c.key), c.value) << c.address;
}

// Nothing is fetched before the login; the link is kept and the login screen presented. Once the
// user changes, the link is taken from the pending list, its book requested and the page pushed.
TEST_F(ShareLinksTest, ABookLinkWhileLoggedOutAsksForTheLibraryLoginAndOpensAfterIt) {
  serveBookDetail();
  open("shareMediaType=0&rzNumber=r1&d=k9&languageType=0&source=");
  auto [name, arguments] = presentedScreen();
  EXPECT_EQ(name, UserLoginRequest::kScreen);
  EXPECT_EQ(arguments["requestLoginID"], 1);
  ASSERT_EQ(root->shareLinks().pendingShareLinks().size(), 1u);
  EXPECT_TRUE(service->requestsTo("/views/specific/mobilejson/searchbookforiphone.jsp").empty());

  // The login screen closes before the user changes.
  presentedTop()->dismissViewControllerAnimated(false);
  signIn();
  // The pending link's request reads the unit id when it is sent, so 77 must be set before the
  // change is announced.
  AppState::shared().updateUserInfor([](User_Infor& user) { user.rzFidStr = "77"; });
  userChanges();
  const auto requests = service->requestsTo("/views/specific/mobilejson/searchbookforiphone.jsp");
  ASSERT_EQ(requests.size(), 1u);
  // With every connection going to one port, the Host header is what tells which search domain was
  // meant.
  EXPECT_EQ(requests[0].header("Host"), "book.search.library.test");
  EXPECT_EQ(requests[0].queryValue("rzNumber"), "r1");
  EXPECT_EQ(requests[0].queryValue("unitid"), "77");
  EXPECT_EQ(requests[0].queryValue("d"), "k9");
  std::tie(name, arguments) = topScreen();
  EXPECT_EQ(name, ContentScreens::kBookDetail);
  EXPECT_EQ(arguments["m_nType"], 3);
  EXPECT_EQ(arguments["m_title"], "青川图志");
  EXPECT_TRUE(root->shareLinks().pendingShareLinks().empty());
}

// A cancelled login clears the pending link, so a later login opens nothing. Of two links opened
// while logged out, the newer replaces the older, and only one is left pending.
TEST_F(ShareLinksTest, ACancelledLoginForgetsTheLinkAndOnlyTheSecondOfTwoOpens) {
  serveBookDetail();
  open("shareMediaType=0&rzNumber=r1&d=k&languageType=0&source=");
  presentedTop()->dismissViewControllerAnimated(false);
  center().postNotificationName(RootTabbarViewController::kUserLoginCancelNotification);
  EXPECT_TRUE(root->shareLinks().pendingShareLinks().empty());
  signIn();
  userChanges();
  EXPECT_TRUE(service->requestsTo("/views/specific/mobilejson/searchbookforiphone.jsp").empty());

  // Returns to the logged-out state, in which links are held back again.
  becomeUser([](User_Infor&) {});
  open("shareMediaType=0&rzNumber=first&d=k&languageType=0&source=");
  // Type and language differ from the first link, so the request's path already tells which of the
  // two was opened.
  open("shareMediaType=2&rzNumber=second&d=k&languageType=1&source=");
  ASSERT_EQ(root->shareLinks().pendingShareLinks().size(), 1u);
  presentedTop()->dismissViewControllerAnimated(false);
  signIn();
  userChanges();
  EXPECT_TRUE(service->requestsTo("/views/specific/mobilejson/searchbookforiphone.jsp").empty());
  const auto journal = service->requestsTo("/views/specific/mobilejson/searchFJourDetailInfo.jsp");
  ASSERT_EQ(journal.size(), 1u) << "a foreign-language journal goes to the foreign-language domain";
  EXPECT_EQ(journal[0].header("Host"), "eng.search.library.test");
  EXPECT_EQ(journal[0].queryValue("rzNumber"), "second");
}

// With both addresses in the answer a journal of languageType=1 reads the pdf; the next test
// offers the same pair with languageType=0 and gets the picture address.
TEST_F(ShareLinksTest, AForeignJournalPrefersThePdfAndAnAnswerWithoutEntriesFails) {
  signIn();
  service->onJson("/views/specific/mobilejson/searchFJourDetailInfo.jsp",
                  Json{{"maginfo", Json::array({{{"title", "On Gardens"}, {"hasfirst", "1"}}})},
                       {"pictureurl", "http://p/1"},
                       {"pdfurl", "http://p/1.pdf"}});
  open("shareMediaType=2&rzNumber=j1&d=k&languageType=1&source=");
  auto [name, arguments] = topScreen();
  ASSERT_EQ(name, ContentScreens::kJournalDetail);
  EXPECT_EQ(arguments["journalInfor"]["m_read_url"], "http://p/1.pdf");
  // hasfirst comes as the text "1" here and as the number 1 for the newspaper below; both have to
  // become true.
  EXPECT_EQ(arguments["journalInfor"]["m_hasDeliverurl"], true);
  EXPECT_EQ(arguments["needToGetJournalInfor"], false);

  // Without an entry there is nothing to build a journal from, so the failure alert appears in
  // place of a page.
  service->onJson("/views/specific/mobilejson/searchjourdetailbyjson.jsp", Json{{"maginfo", Json::array()}});
  open("shareMediaType=2&rzNumber=j2&d=k&languageType=0&source=");
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), RootShareLinks::kShareInforFailedText);
}

// The article's fields come from the answer's first entry, the delivery address
// and the reading address from the answer itself; keys of the other answers
// ("kname", "rzNumber", "year" for a newspaper) are not read. The article reaches
// its page in the record's own field names, the ones the page reads.
TEST_F(ShareLinksTest, AJournalAndANewspaperOpenWithEveryFieldOfTheirAnswer) {
  signIn();
  // firsturl stands in both places, "entry-first" in the entry and "f" in the answer, and "f" must
  // win. The expected values differ from one another, so two swapped fields would show.
  service->onJson("/views/specific/mobilejson/searchjourdetailbyjson.jsp",
                  Json{{"maginfo", Json::array({{{"knam", "园林"},
                                                 {"kname", "wrong"},
                                                 {"title", "On Gardens"},
                                                 {"author", "Li"},
                                                 {"year", "2014"},
                                                 {"qihao", "3"},
                                                 {"pages", "5-9"},
                                                 {"keyword", "K"},
                                                 {"introduce", "I"},
                                                 {"rzid", "a1"},
                                                 {"rzNumber", "wrong"},
                                                 {"id", "j1"},
                                                 {"coverurl", "c"},
                                                 {"interfdetailurl", "d"},
                                                 {"firsturl", "entry-first"},
                                                 {"hasfirst", "1"}}})},
                       {"firsturl", "f"},
                       {"pdfurl", "http://p/1.pdf"},
                       {"pictureurl", "http://p/1"}});
  open("shareMediaType=2&rzNumber=j1&d=k&languageType=0&source=");
  auto [name, arguments] = topScreen();
  ASSERT_EQ(name, ContentScreens::kJournalDetail);
  const Json journal = arguments["journalInfor"];
  // The comparison is between Json values, so the type counts as well: the text "3" is not the
  // number 3.
  for (const auto& [key, value] : std::vector<std::pair<const char*, Json>>{
           {"m_journal_name", "园林"}, {"m_title_name", "On Gardens"}, {"m_author", "Li"}, {"m_year", "2014"},
           {"m_issue", "3"}, {"m_pages", "5-9"}, {"m_keyWords", "K"}, {"m_introduce", "I"}, {"m_artical_id", "a1"},
           {"m_journal_id", "j1"}, {"m_remote_cover_url", "c"}, {"m_datail_url", "d"}, {"m_read_url", "http://p/1"},
           {"m_firsturl", "f"}, {"m_hasDeliverurl", true}})
    EXPECT_EQ(journal[key], value) << key;
  // The detail address is passed a second time, beside the record.
  EXPECT_EQ(arguments["m_remote_url"], "d");

  // A newspaper's fields lie directly in the answer, without an entry array. Its day comes from
  // "date", and its reading address from "readerurl".
  service->onJson("/views/specific/mobilejson/searchnpdetailjson.jsp",
                  Json{{"from", "青川日报"}, {"npid", "n1"}, {"title", "春讯"}, {"rzid", "a2"}, {"rzNumber", "wrong"},
                       {"author", "Wang"}, {"date", "2014-05-06"}, {"year", "wrong"}, {"interfdetailurl", "d2"},
                       {"readerurl", "r2"}, {"firsturl", "f2"}, {"hasfirst", 1}, {"coverurl", "not read"}});
  open("shareMediaType=6&rzNumber=n1&d=k&languageType=0&source=");
  std::tie(name, arguments) = topScreen();
  ASSERT_EQ(name, ContentScreens::kNewspaperBrowser);
  const Json paper = arguments["newspaperInfor"];
  for (const auto& [key, value] : std::vector<std::pair<const char*, Json>>{
           {"m_newspaper_name", "青川日报"}, {"m_newspaper_id", "n1"}, {"m_title", "春讯"}, {"m_artical_id", "a2"},
           {"m_author", "Wang"}, {"m_date", "2014-05-06"}, {"m_datail_url", "d2"}, {"m_read_url", "r2"},
           {"m_firsturl", "f2"}, {"m_hasDeliverurl", true}})
    EXPECT_EQ(paper[key], value) << key;
}

// Type 6 with languageType=1 ends in the failure alert, whereas type 5 is dropped silently: no
// request, page, alert or presented screen.
TEST_F(ShareLinksTest, AForeignNewspaperHasNoAddressAndUnknownTypesDoNothing) {
  signIn();
  open("shareMediaType=6&rzNumber=n1&d=k&languageType=1&source=");
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), RootShareLinks::kShareInforFailedText);
  // Closed here, or the check for no alert at the end would find this one.
  UIPanelDriver::answerPanel(0);

  // The push gateway's registration tries again on its own time, and the messages tab
  // fetches its lists for the user signed in above when it gets to it: only the rest counts.
  const auto linkRequests = [&] {
    // rfind with position 0 matches only at the start of the path, so the comparison with 0 asks
    // whether the path begins with that prefix.
    const auto all = service->requests();
    return std::count_if(all.begin(), all.end(), [](const auto& r) {
      return r.path.rfind("/v1/", 0) != 0 && r.path.rfind("/apis/message/", 0) != 0;
    });
  };
  const auto before = linkRequests();
  const size_t stack = selectedStack()->viewControllers().size();
  open("shareMediaType=5&rzNumber=n1&d=k");
  EXPECT_EQ(linkRequests(), before) << "last: " << service->requests().back().path;
  EXPECT_EQ(selectedStack()->viewControllers().size(), stack);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(presentedTop(), nullptr);
}

// The description may arrive with two or three layers of encoding, and both forms have to end as
// the same kind of JSON object. Text that is no JSON after decoding leads to the failure alert.
TEST_F(ShareLinksTest, AStoreBookEncodedOnlyTwiceStillParses) {
  const std::string description = R"({"bookName":"山居随笔","author":"林清远","bookPath":"http://b/1.epub","pageNumber":12})";
  // The builder's two encodings, the link's one: the description is decoded once more.
  root->shareLinks().openShareMediaWithURLString("quillmarshare://info?" +
                                    encoded("shareMediaType=3&json=" + encoded(encoded(description)) + "&source="));
  // The page is pushed with a delay: at 0.2 seconds it must not be there yet, at 0.7 it must.
  settle(0.2);
  EXPECT_NE(topScreen().first, ContentScreens::kStoreBookDetail) << "half a second later";
  settle(0.5);
  auto [name, arguments] = topScreen();
  ASSERT_EQ(name, ContentScreens::kStoreBookDetail);
  EXPECT_EQ(arguments["bookInfo"]["bookName"], "山居随笔");
  // The link's pageNumber reaches the page under the name "pages".
  EXPECT_EQ(arguments["bookInfo"]["pages"], 12);
  // Encoded only twice in all (once by the builder, once for the link).
  root->shareLinks().openShareMediaWithURLString("quillmarshare://info?" +
                                    encoded("shareMediaType=3&json=" + encoded(R"({"bookName":"春江小记"})") + "&source="));
  settle(1);
  // The earlier store page has the same screen name, so only the title shows that a second book
  // was opened.
  EXPECT_EQ(topScreen().second["bookInfo"]["bookName"], "春江小记");

  root->shareLinks().openShareMediaWithURLString(link("shareMediaType=3&json=notjson&source="));
  settle(1);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), RootShareLinks::kShareInforFailedText);
}

// The item's id is the number 42 in the answer and the text "42" for the reader. The origin shown
// there is the link's own source, as the answer has none.
TEST_F(ShareLinksTest, ANewsItemOpensTheNewsReaderWithItsOrigin) {
  service->onJson("/apis/rss/rssChannelItemInfo.jspx",
                  Json{{"result", 1}, {"msg", {{"title", "春讯"}, {"id", 42}, {"chnlUuid", "site-9"}}}});
  open("shareMediaType=1&siteID=site-9&id=42&source=青川日报");
  const auto requests = service->requestsTo("/apis/rss/rssChannelItemInfo.jspx");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header("Host"), "m.client.test");
  auto [name, arguments] = topScreen();
  ASSERT_EQ(name, ContentScreens::kNewsDetail);
  // The reader's own fields (NewsDetailRequest), the item among them.
  EXPECT_EQ(arguments["newsID"], "42");
  EXPECT_EQ(arguments["originateFrom"], "青川日报");
  EXPECT_EQ(arguments["listStyle"], 3);
  EXPECT_EQ(arguments["subscribeStatus"], false);
  // Reads the arguments back through the reader's own parser, so a field name changed on one side
  // alone fails here.
  EXPECT_EQ(NewsDetailRequest::fromJson(arguments).sharedNews->newsID, "42") << "the reader reads what the link sent";
}

// The book is matched with the shelf by its id: kiosk-1 is already there and only brings an alert,
// kiosk-2 is new and posts one download.
TEST_F(ShareLinksTest, AKioskBookOnTheShelfIsNotDownloadedAgain) {
  auto shelved = std::make_shared<book_info>();
  shelved->m_fvid = "kiosk-1";
  shelved->m_book_name = "青川图志";
  ASSERT_TRUE(fvBookSQLite().addBookWithInfor(*shelved));
  std::vector<std::string> asked;
  // The stub keeps the codes it is given, which shows that "code-1" arrives unchanged and is
  // looked up once.
  RootShareLinks::setDudaBookLookup([&asked, shelved](const std::string& address) {
    asked.push_back(address);
    return RootShareLinks::DudaBookResult{shelved, ""};
  });
  int downloads = 0;
  const auto token = center().addObserverForName(ReadingRecordSync::kDownloadBook, nullptr,
                                                 [&](const NSNotification&) { ++downloads; });

  root->shareLinks().downloadDuDaBook("code-1");
  // The lookup's result comes through the run loop, and the alert is the sign that it has been
  // dealt with.
  ASSERT_TRUE(RunLoop::main().runUntil([] { return UIAlertView::visibleAlert() != nullptr; }, 10));
  EXPECT_EQ(asked, std::vector<std::string>{"code-1"});
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "《青川图志》已在本地书架中");
  EXPECT_EQ(downloads, 0);
  // The old alert has to go before the second code, or the next wait would end at once on it.
  UIPanelDriver::answerPanel(0);

  auto fresh = std::make_shared<book_info>();
  fresh->m_fvid = "kiosk-2";
  RootShareLinks::setDudaBookLookup(
      [fresh](const std::string&) { return RootShareLinks::DudaBookResult{fresh, ""}; });
  root->shareLinks().downloadDuDaBook("code-2");
  ASSERT_TRUE(RunLoop::main().runUntil([] { return UIAlertView::visibleAlert() != nullptr; }, 10));
  EXPECT_EQ(downloads, 1);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), RootShareLinks::kBookPutOnShelfText);
  UIPanelDriver::answerPanel(1);
  settle(1);
  EXPECT_EQ(presentedScreen().first, ContentScreens::kBookScan) << "继续扫描 opens the scanner";
  // Removed while the counter it refers to still exists.
  center().removeObserver(token);
}

// The scanner keeps its receiver weakly, so something on the root's side must hold it alive while
// scanning. The hint at the end shows that the call gets through to the root.
TEST_F(ShareLinksTest, TheScannerAfterAKioskBookReportsALostNetworkToTheRoot) {
  // The scanner as the book store makes it, reduced to the receiver it was given.
  auto receiver = std::make_shared<std::weak_ptr<ScanResultDelegate>>();
  // The destructor takes the maker back, which also covers a failed ASSERT that returns from the
  // test early.
  struct ScannerMaker {
    explicit ScannerMaker(std::shared_ptr<std::weak_ptr<ScanResultDelegate>> into) {
      // The maker holds its own share of the slot, so the slot stays valid for as long as the
      // maker is registered.
      ScreenMakers::registerRequest<BookScanRequest>([into](const BookScanRequest& request) {
        *into = request.delegate;
        return std::make_shared<UIViewController>();
      });
    }
    ~ScannerMaker() { ScreenMakers::removeMaker(BookScanRequest::kScreen); }
  } maker(receiver);
  auto fresh = std::make_shared<book_info>();
  fresh->m_fvid = "kiosk-3";
  RootShareLinks::setDudaBookLookup(
      [fresh](const std::string&) { return RootShareLinks::DudaBookResult{fresh, ""}; });
  root->shareLinks().downloadDuDaBook("code-3");
  ASSERT_TRUE(RunLoop::main().runUntil([] { return UIAlertView::visibleAlert() != nullptr; }, 10));
  UIPanelDriver::answerPanel(1);
  settle(1);
  // lock() gives null both when no scanner was made and when its receiver has already gone.
  const auto scanner = receiver->lock();
  ASSERT_NE(scanner, nullptr) << "继续扫描 hands the scanner a receiver";
  scanner->showInternetErrorMsg();
  EXPECT_EQ(shownHint(), RootShareLinks::kNoNetworkText);
}

// A lookup without a book shows the text it returned; if that text is empty, the default one takes
// its place. Here "bad" brings its own text and "none" the default.
TEST_F(ShareLinksTest, AFailedKioskLookupShowsItsTextOrTheDefault) {
  RootShareLinks::setDudaBookLookup(
      [](const std::string& address) { return RootShareLinks::DudaBookResult{nullptr, address == "bad" ? "协议信息解析失败！" : ""}; });
  for (const auto& [address, text] : std::vector<std::pair<std::string, std::string>>{
           {"bad", "协议信息解析失败！"}, {"none", RootShareLinks::kKioskBookNotFoundText}}) {
    root->shareLinks().downloadDuDaBook(address);
    ASSERT_TRUE(RunLoop::main().runUntil([] { return UIAlertView::visibleAlert() != nullptr; }, 10));
    EXPECT_EQ(UIAlertView::visibleAlert()->message(), text);
    // Closes the alert of this round, so that the next wait sees only its own.
    UIPanelDriver::answerPanel(0);
  }
}
