// The document delivery request against a loopback service, the rules of the
// delivery form and of the quick delivery's addresses, and the favourites store.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/academic/screens/detail/AcademicQuickDelivery.h"
#include "app/academic/data/DocTransmit.h"
#include "app/academic/screens/detail/Doc_DeliverViewController.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/resource/data/store/rssFavoriteSqilite.h"
#include "app/news/data/FavoriteController.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/HeldAnswers.h"

namespace {

// What a delivery told its delegate.
struct DeliveryOutcomes : DocTransmitDelegate {
  int started = 0;
  std::vector<std::pair<bool, std::string>> outcomes;  // succeeded, message
  void docTransmitStarted(DocTransmit&) override { ++started; }
  // The message is copied while the callback runs, so a later start of the same transmit cannot
  // change an outcome already recorded.
  void docTransmitSucced(DocTransmit& t) override { outcomes.emplace_back(true, t.extraMsg()); }
  void docTransmitFailed(DocTransmit& t) override { outcomes.emplace_back(false, t.extraMsg()); }
};

// JSON is the default content type because three of the four answers in the first test are JSON;
// the HTML page names its own type.
FakeService::Answer deliveryBody(const std::string& body, const std::string& type = "application/json") {
  FakeService::Answer answer;
  answer.body = body;
  answer.contentType = type;
  return answer;
}

// Turns the main run loop instead of blocking, so whatever is queued on the main queue still runs
// while a test waits. Callers put the result in ASSERT_TRUE, so an outcome that does not come ends
// the test there.
bool deliveryWait(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 20); }

}  // namespace

// Three groups of addresses are tried: two too short to be sent, one where nobody answers, and
// four that the service answers. In each case the delegate hears exactly how it ended through one
// pair of success and message.
TEST(DocTransmit, JudgesTheReplyAndRefusesShortAddresses) {
  FakeService service;
  service.on("/html", deliveryBody("<html><body>维护中</body></html>", "text/html"));
  // Of the four answers only state "0" is a success. The refusal below sends its state as a number
  // and the last one as an empty string, so both JSON types and a blank state are judged.
  service.on("/accepted", deliveryBody(R"({"state":"0","msg":""})"));
  service.on("/refused", deliveryBody(R"({"state":3,"msg":"验证码错误"})"));
  service.on("/nostate", deliveryBody(R"({"state":"","msg":"稍后再试"})"));
  // The field sends means that the fake service sees the request. It is false for port 1 as well,
  // because that request is tried but goes to an address where the service does not listen.
  struct Case {
    std::string url;
    bool succeeded;
    std::string message;
    bool sends;
  } cases[] = {
      {"", false, "参数错误！", false},
      {"http:", false, "参数错误！", false},
      {"http://127.0.0.1:1/booksubmit.do", false, "亲，您的网络出错了哦", false},
      {service.url("/html"), false, "", true},
      {service.url("/accepted"), true, "", true},
      {service.url("/refused"), false, "验证码错误", true},
      {service.url("/nostate"), false, "稍后再试", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // The request log is shared by the rows, and the last check of the loop must see only this
    // row's request.
    service.clearRequests();
    auto outcomes = std::make_shared<DeliveryOutcomes>();
    auto transmit = DocTransmit::initWithSubmitUrl(c.url);
    transmit->setDelegate(outcomes);
    transmit->StartAsySubmit();
    ASSERT_TRUE(deliveryWait([&] { return !outcomes->outcomes.empty(); }));
    // The HTML page fails with an empty message, while the unreachable port yields the network
    // text, so a caller can tell an unusable reply from no connection.
    EXPECT_EQ(outcomes->outcomes.front(), std::make_pair(c.succeeded, c.message));
    // Both sides are booleans: an empty log must go with sends being false, and a filled one with
    // sends being true.
    EXPECT_EQ(service.requests().empty(), !c.sends);
  }
}

// Starting again on the same object supersedes the running request. The first answer is held back
// until the second has been delivered, then let go, and must leave no trace.
TEST(DocTransmit, ASecondStartDeliversOnlyItsOwnOutcome) {
  FakeService service;
  HeldAnswers held;
  int asked = 0;
  service.on("/magsubmit.do", [&](const FakeService::Request& request) {
    // The first request gets a refusal that stays in held until release(); later ones are answered
    // at once. The differing state and text show which request an outcome came from.
    if (++asked == 1) return held.answering(deliveryBody(R"({"state":"3","msg":"first"})"))(request);
    return deliveryBody(R"({"state":"0","msg":"second"})");
  });
  auto outcomes = std::make_shared<DeliveryOutcomes>();
  auto transmit = DocTransmit::initWithSubmitUrl(service.url("/magsubmit.do"));
  transmit->setDelegate(outcomes);
  transmit->StartAsySubmit();
  // The first request must have reached the service before the second start, or the two could
  // change places and the wrong one would be held.
  ASSERT_TRUE(deliveryWait([&] { return service.requestCount("/magsubmit.do") == 1; }));
  transmit->StartAsySubmit();
  ASSERT_TRUE(deliveryWait([&] { return !outcomes->outcomes.empty(); }));
  held.release();
  // The first request's end, cancelled, reaches the main queue before this marker.
  ASSERT_TRUE(DispatchQueue::waitForWorkers(20));
  bool drained = false;
  DispatchQueue::main().async([&] { drained = true; });
  ASSERT_TRUE(deliveryWait([&] { return drained; }));
  // Had the late answer been delivered, a second pair of false and "first" would stand here.
  ASSERT_EQ(outcomes->outcomes.size(), 1u);
  EXPECT_EQ(outcomes->outcomes.front(), std::make_pair(true, std::string("second")));
}

// The form's rules are static functions, so they are checked without building the screen.
TEST(DocDeliverForm, PageRangesMailAddressesAndTheDeliveryAddress) {
  // The end may lie at most 50 after the start: 51 - 1 = 50 passes, 52 - 1 = 51 does not. It must
  // also be greater than the start and no greater than the total, so 7-7 and 60-101 of 100 fail
  // while 50-100 of 100 passes. A start of 0 or a total of 0 is refused.
  struct Range {
    int64_t start, end, total;
    bool accepted;
  } ranges[] = {{1, 51, 100, true}, {1, 52, 100, false}, {7, 7, 100, false}, {60, 101, 100, false},
                {0, 10, 100, false}, {1, 2, 0, false},   {50, 100, 100, true}};
  for (const Range& r : ranges)
    EXPECT_EQ(Doc_DeliverViewController::pageRangeAccepted(r.start, r.end, r.total), r.accepted)
        << r.start << "-" << r.end << " of " << r.total;

  // The last part of the domain must be letters and not too long: "test" and "org" pass, "museum"
  // with six letters and "c0m" with a digit do not.
  const std::pair<const char*, bool> mails[] = {
      {"reader@library.test", true}, {"a.b+c_d%e-f@x-y.org", true}, {"reader@library", false},
      {"@library.test", false},      {"reader@library.museum", false}, {"reader@lib.c0m", false},
      {"rea der@library.test", false}, {"reader@@library.test", false}};
  for (const auto& [mail, ok] : mails) EXPECT_EQ(Doc_DeliverViewController::isMailAddress(mail), ok) << mail;

  const std::string host = "www.library.test";
  // The blanks around the code are trimmed, "&amp;" becomes "&", and only what follows the
  // document_transmit marker is carried over, here id=ac1&u=1. The flag true becomes
  // fbf.mulutag=1.
  EXPECT_EQ(Doc_DeliverViewController::deliveryAddress(host, 1, 51, true, " 4821 ",
                                                       "http://x.test/t?action=document_transmit&amp;id=ac1&amp;u=1", 0),
            "http://www.library.test/booksubmit.do?stpage=1&etpage=51&fbf.mulutag=1&fbf.verifycode=4821&id=ac1&u=1");
  EXPECT_EQ(Doc_DeliverViewController::deliveryAddress(host, 3, 9, false, "a&b", "http://eng.test/com/book.do?id=7", 1),
            "http://www.library.test/booksubmit.do?stpage=3&etpage=9&fbf.mulutag=0&fbf.verifycode=a%26b&id=7")
      << "a foreign book joins its own parameters with \"&\"; the code is one value";
  // The link is the one accepted just above, only the last argument differs. The empty result is
  // an address that DocTransmit refuses without sending.
  EXPECT_EQ(Doc_DeliverViewController::deliveryAddress(host, 3, 9, false, "1", "http://eng.test/com/book.do?id=7", 0), "")
      << "a Chinese book has no such link";
}

// The kind decides which host is addressed and where the code goes: before the link's parameters
// for an article, after them for a foreign one.
TEST(AcademicQuickDelivery, SubmitAddressesByKind) {
  using Submit = AcademicQuickDelivery::Submit;
  const std::string link = "http://x.test/t?action=document_transmit&id=n1&unit=100";
  EXPECT_EQ(AcademicQuickDelivery::submitAddress(Submit::Article, "www.library.test", link, "4821"),
            "http://www.library.test/magsubmit.do?mf.verifycode=4821&id=n1&unit=100");
  EXPECT_EQ(AcademicQuickDelivery::submitAddress(Submit::Article, "www.library.test", "http://x.test/t?id=n1", "4821"), "")
      << "without the marker DocTransmit refuses it";
  // A foreign article is sent to the link's own host, not the library's, and needs no marker. The
  // blank in the code is escaped as %20.
  EXPECT_EQ(AcademicQuickDelivery::submitAddress(Submit::ForeignArticle, "www.library.test", "http://eng.test/a?id=1", "9 9"),
            "http://eng.test/a?id=1&mf.verifycode=9%209");
  // The link holds the marker and would do for an article, so the empty address comes from the
  // kind alone.
  EXPECT_EQ(AcademicQuickDelivery::submitAddress(Submit::None, "www.library.test", link, "1"), "");
}

namespace {

struct FavoriteCalls : FavoriteControllerDelegate {
  std::vector<std::string> calls;
  // The suffix makes an animated removal a different string, so the plain "remove ac1000" expected
  // below also proves that the toggle reports no animation.
  void removeFromFavorite(const rssNewsInfo& item, bool animated) override {
    calls.push_back("remove " + item.newsID + (animated ? " animated" : ""));
  }
  void addNewsToFavorite(const rssNewsInfo& item) override { calls.push_back("add " + item.newsID); }
};

// Counts the rows of whoever is signed in at the moment of the call, through a store of its own,
// so the answer changes with signIn.
size_t favoriteRowCount() {
  rssFavoriteSqilite store;
  return store.favoriteInfoWithOwner(FavoriteController::currentUserUid()).size();
}

}  // namespace

TEST(FavoriteController, ABookToggledTwiceAddsThenRemovesAndKeepsNoRow) {
  StoreTestHome home;
  StoreTestHome::signIn("80001", "20001");
  book_info book;
  book.m_rzid = "ac1000";
  book.m_book_name = "图书馆学导论";
  book.m_n_pages = 0;
  FavoriteCalls calls;
  FavoriteController store;
  // The delegate is passed as a plain pointer. calls is declared before store and therefore
  // outlives it.
  store.setDelegate(&calls);
  const auto item = FavoriteController::covertBookTypeToNewsInfo(&book, "http://b.test/detail?d=ac1000", 1);
  EXPECT_FALSE(store.getFavoriteState(*item));
  EXPECT_EQ(store.addBookToFavorite(&book, "http://b.test/detail?d=ac1000", 1), FavoriteController::kAdded);
  EXPECT_TRUE(store.getFavoriteState(*item));
  rssFavoriteSqilite rows;
  // Reading through a second store object shows that the toggle reached the stored data and not
  // just the controller's memory.
  const auto stored = rows.favoriteInfoWithOwner("80001");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->pages, "0") << "0 pages are kept as text";
  EXPECT_EQ(stored[0]->siteType, 6);
  EXPECT_EQ(stored[0]->languageType, 1);
  EXPECT_EQ(FavoriteController::covertNewsInfoToBookType(stored[0].get())->m_n_pages, 0);
  EXPECT_EQ(FavoriteController::covertNewsInfoToBookType(stored[0].get())->m_datail_url, "http://b.test/detail?d=ac1000");

  StoreTestHome::signIn("80002", "20001");
  // The controller was created under 80001 and is not rebuilt, so the owner is looked up when the
  // state is asked for.
  EXPECT_FALSE(store.getFavoriteState(*item)) << "another account keeps its own favourites";
  EXPECT_EQ(favoriteRowCount(), 0u);
  // Without signing back in, the next toggle would add the book for 80002 instead of removing the
  // row of 80001.
  StoreTestHome::signIn("80001", "20001");

  EXPECT_EQ(store.addBookToFavorite(&book, "http://b.test/detail?d=ac1000", 1), FavoriteController::kRemoved);
  EXPECT_FALSE(store.getFavoriteState(*item));
  EXPECT_EQ(favoriteRowCount(), 0u);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"add ac1000", "remove ac1000"}));
  EXPECT_EQ(store.addBookToFavorite(nullptr, "", 0), FavoriteController::kFailed);
}

TEST(FavoriteController, JournalsAndNewspapersKeepTheGivenAddressAndComeBack) {
  StoreTestHome home;
  StoreTestHome::signIn("80001", "20001");
  journal_info journal;
  journal.m_artical_id = "j0";
  journal.m_title_name = "高校图书馆的移动服务";
  // The record's own address differs from the one passed to the controller, so the check on the
  // stored row can tell which of the two was kept.
  journal.m_datail_url = "http://own.test/detail";
  journal.m_journal_name = "图书馆论坛";
  journal.m_pages = "12-18";
  FavoriteController store;
  ASSERT_EQ(store.addJournalToFavorite(&journal, "http://given.test/detail?d=j0&rzNumber=j0", 0), FavoriteController::kAdded);
  newspaper_info paper;
  paper.m_artical_id = "n0";
  paper.m_title = "青川大学图书馆新馆开放";
  paper.m_newspaper_name = "青川日报";
  ASSERT_EQ(store.addNewsPaperToFavorite(&paper, "http://np.test/read?d=n0"), FavoriteController::kAdded);
  rssFavoriteSqilite rows;
  std::shared_ptr<rssNewsInfo> journalRow, paperRow;
  // A row of type 2 is the journal and anything else is taken for the newspaper; the conditional
  // picks the variable that receives the row.
  for (const auto& row : rows.favoriteInfoWithOwner("80001")) (row->type == 2 ? journalRow : paperRow) = row;
  ASSERT_TRUE(journalRow && paperRow);
  EXPECT_EQ(journalRow->detailUrl, "http://given.test/detail?d=j0&rzNumber=j0");
  const auto back = FavoriteController::covertNewsInfoToJournal(journalRow.get());
  EXPECT_EQ(back->m_journal_name, "图书馆论坛");
  EXPECT_EQ(back->m_pages, "12-18");
  const auto paperBack = FavoriteController::covertNewsInfoToNewsPaper(paperRow.get());
  // One stored address fills both address fields of the newspaper, which had neither set when it
  // was added.
  EXPECT_EQ(paperBack->m_remote_newspaper_url, "http://np.test/read?d=n0");
  EXPECT_EQ(paperBack->m_read_url, "http://np.test/read?d=n0");
  EXPECT_EQ(paperBack->m_newspaper_name, "青川日报");
  EXPECT_EQ(paperRow->siteType, 8);
}

TEST(FavoriteController, ANewsItemKeepsItsTextLinkAndFlags) {
  StoreTestHome home;
  StoreTestHome::signIn("80001", "20001");
  rssNewsInfo news;
  news.newsID = "news-1";
  news.newsTitle = "读书月";
  // Both kinds of quote and a semicolon would break a statement put together from strings, so the
  // text must come back unchanged.
  news.newsFullText = "<p>全文 ' \" ; DROP TABLE x</p>";
  news.newsLink = "http://news.test/1";
  news.siteType = 1;
  news.interfaceFlag = 1;
  FavoriteController store;
  ASSERT_EQ(store.addRssToFavorite(&news), FavoriteController::kAdded);
  rssFavoriteSqilite rows;
  const auto stored = rows.favoriteInfoWithOwner("80001");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->newsFullText, news.newsFullText) << "values are bound, quotes and all";
  EXPECT_EQ(stored[0]->newsLink, news.newsLink);
  EXPECT_EQ(stored[0]->siteType, 1);
  EXPECT_EQ(stored[0]->interfaceFlag, 1);
}
