// The detail pages of academic hits against a loopback service that stands in for
// the search sites, the comment service and the document-delivery host (every host
// of the client reaches it).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/academic/data/AcademicBookDetail.h"
#include "app/academic/screens/detail/BookCommentViewController.h"
#include "app/academic/screens/detail/CollectionViewController.h"
#include "app/academic/screens/detail/DetailViewController.h"
#include "app/academic/screens/detail/Doc_DeliverViewController.h"
#include "app/academic/screens/detail/JournalDetailViewController.h"
#include "app/academic/screens/detail/academicNewspaperBrowser.h"
#include "app/academic/data/records/BookInfoDetailRequest.h"
#include "app/foundation/state/AppState.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/PlainPageHost.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"
#include "tools/pagefile/SamplePdf.h"

namespace {

// Serialises the body, so tests can describe a reply as a Json value and still change other fields
// of the answer afterwards.
FakeService::Answer detailJson(const Json& body) {
  FakeService::Answer answer;
  answer.body = jsonCompact(body);
  answer.contentType = "application/json";
  return answer;
}

// The shared unusable reply: the status stays at its default, so a page that rejects it does so
// because of the body and not because of an HTTP error.
FakeService::Answer detailHtml() {
  FakeService::Answer answer;
  answer.body = "<html><body>维护中</body></html>";
  answer.contentType = "text/html";
  return answer;
}

// Gives a test a signed-in user, a window with a navigation stack and a service that receives the
// client's requests. Several of these settings are process-wide, so two fixtures must not live at
// the same time; tests that need more than one put them in separate scopes.
struct DetailScreenFixture {
  DetailScreenFixture() {
    // The members are constructed before this body runs, so the service already has its port.
    HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service.port()));
    StoreTestHome::signIn("80001", "20001");
    // A reach of 1 stands for being online; tests that go offline replace the function with one
    // returning 0.
    AppState::shared().setInternetReach([] { return 1; });
    // The records of stub screens outlive a fixture, and tests count them, so earlier ones must go
    // first.
    RecordingScreenStub::clearRecords();
    navigation = std::make_shared<UINavigationController>();
    navigation->setNavigationBarHidden(true);
    // An empty screen lies at the bottom of the stack, so the page under test has something to go
    // back to.
    navigation->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
  }
  // Undoes what outlives the fixture. Alerts are dismissed in a loop because another may become
  // visible once the front one is gone.
  ~DetailScreenFixture() {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    AppState::shared().setInternetReach([] { return 1; });
    HttpConnectTo::setEveryHost("");
    // Idle connections still lead to this fixture's service, which is destroyed right after this
    // body, so they must not be left for the next test.
    HttpClient::closeIdleConnections();
  }
  bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 20); }
  // The push is not animated and a little time is advanced afterwards, so callers can look at the
  // screen or touch it straight away.
  void push(const std::shared_ptr<UIViewController>& screen) {
    navigation->pushViewController(screen, false);
    ui.advance(0.1);
  }
  // No alert gives an empty string, which lets tests both wait for a text to appear and assert
  // that nothing was shown.
  std::string alertText() {
    auto* alert = UIAlertView::visibleAlert();
    return alert ? alert->message() : "";
  }
  void dismissAlert() {
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    ui.advance(0.1);
  }
  std::string url(const std::string& path) { return service.url(path); }

  // The order matters at the end: members are destroyed in reverse, so the navigation handle goes
  // first, then the service and the driver, and the store home last.
  StoreTestHome home;
  SettingsOverride settings{Json::object(), {"images"}};
  UIDriver ui;
  FakeService service;
  std::shared_ptr<UINavigationController> navigation;
};

// The extra entries are set beside "bookinfo" at the top level of the reply, not inside its
// record. An entry with an existing key replaces it.
Json detailBookReply(const std::string& detailUrl, const Json& extra) {
  Json reply{{"bookinfo", Json::array({Json{{"interfdetailurl", detailUrl},
                                            {"introduce", "一本讲文献检索的书。"},
                                            {"rzid", "ac1000"},
                                            {"fvnum", "fv-ac1000"},
                                            {"pages", "240"},
                                            {"hasfirst", false}}})}};
  for (const auto& [key, value] : extra.items()) reply[key] = value;
  return reply;
}

// Opens the page through its JSON arguments and returns once the detail request has ended, whether
// well or badly. A given record is changed: its address is always overwritten, its title only when
// empty.
std::shared_ptr<DetailViewController> openBookPage(DetailScreenFixture& s, const std::string& detailUrl, int64_t type = 1,
                                                   const std::shared_ptr<book_info>& record = nullptr) {
  auto book = record ? record : std::make_shared<book_info>();
  if (book->m_book_name.empty()) book->m_book_name = "信息检索导论";
  book->m_datail_url = detailUrl;
  BookInfoDetailRequest request;
  request.bookInfo = book;
  request.type = type;
  auto page = DetailViewController::fromArguments(request.toJson());
  s.push(page);
  // EXPECT and not ASSERT, since the fatal form of the macro returns without a value and cannot be
  // used in a function that returns one.
  EXPECT_TRUE(s.waitFor([&] { return !page->loading(); }));
  s.ui.advance(0.1);
  return page;
}

}  // namespace

// The choice of buttons depends only on the record and the opening kind, so it is tested without a
// page.
TEST(AcademicBookPage, ButtonsFollowTheLinksAndTheOpeningKind) {
  // Each call starts from a blank record, so the links set in one check cannot leak into the next.
  const auto tags = [](std::function<void(book_info&)> fill, int64_t type) {
    book_info book;
    fill(book);
    return AcademicBookDetail::buttonTags(book, type);
  };
  using V = std::vector<int>;
  // The vectors are compared in order, so the expected values fix the sequence of the buttons as
  // well as their presence.
  const int read = DetailViewController::kReadTag, down = DetailViewController::kDownloadTag,
            deliver = DetailViewController::kDeliverTag, local = DetailViewController::kLocalHoldingsTag,
            other = DetailViewController::kOtherHoldingsTag, buy = DetailViewController::kPurchaseTag;
  EXPECT_EQ(tags([](book_info& b) { b.m_epuburl = "book://e"; b.m_readurl = "book://r"; }, 1), (V{down}))
      << "an EPUB is downloaded, never read online";
  EXPECT_EQ(tags([](book_info& b) { b.m_readurl = "book://r"; b.m_downurl = "book://d"; }, 1), (V{read, down}));
  EXPECT_EQ(tags([](book_info& b) { b.m_hasDeliverurl = true; b.m_gcUrl = "http://gc"; }, 1), (V{deliver}))
      << "a local holdings page alone adds nothing outside kind 2";
  EXPECT_EQ(tags([](book_info& b) { b.m_gcUrl = "http://gc"; b.m_othergcurl = "http://o"; b.m_purchaseUrl = "http://p"; }, 3),
            (V{other}));
  // The same links as under kind 3 give other buttons: in kind 2 the local holdings page takes the
  // place of the other libraries, and the purchase button appears.
  EXPECT_EQ(tags([](book_info& b) { b.m_gcUrl = "http://gc"; b.m_othergcurl = "http://o"; b.m_purchaseUrl = "http://p"; }, 2),
            (V{local, buy}));
  // Without a local page, kind 2 falls back to the other libraries. A delivery link alone is
  // enough for the delivery button, just as the flag is above.
  EXPECT_EQ(tags([](book_info& b) { b.m_deliverurl = "http://f"; b.m_othergcurl = "http://o"; }, 2), (V{deliver, other}));

  book_info book;
  book.m_datail_url = "http://b.test/detail?rzNumber=1&d=ab=cd&x=1";
  EXPECT_EQ(AcademicBookDetail::getDownloadKeyDStr(book), "ab") << "d is cut at a further \"=\"";
  // The book link is found inside another address whatever the case of its scheme or of UseStyle,
  // and "&amp;" is decoded. Apart from that its spelling is kept.
  book.m_downurl = "http://b.test/a?go=BOOK://h/p?fvid=1&amp;UseStyle=2";
  EXPECT_EQ(AcademicBookDetail::getRemoteDownloadURLStr(book), "BOOK://h/p?fvid=1&UseStyle=2");
  // The download link from above is still set. Once an EPUB link is present it alone is judged,
  // and its failure does not fall back to the other link.
  book.m_epuburl = "book://h/p?fvid=1&usestyle=1";
  EXPECT_EQ(AcademicBookDetail::getRemoteDownloadURLStr(book), "") << "the EPUB's link rules, without usestyle=2";
}

TEST(AcademicBookPage, TheDetailReplyBuildsTheButtonsOrEndsInTheAlert) {
  {
    // The block ends this fixture before the loop below creates its own, because both change the
    // same process-wide host setting.
    DetailScreenFixture s;
    s.service.on("/detail", detailJson(detailBookReply(s.url("/detail?d=ac1000"),
                                                       {{"readurl", "book://h/p?fvid=1&usestyle=1"},
                                                        {"downurl", "book://h/p?fvid=1&usestyle=2"},
                                                        {"firsturl", "http://l/t?action=document_transmit&id=1"},
                                                        {"othergcurl", "http://b/othergc"},
                                                        {"commenturl", s.url("/comments?rzid=ac1000")}})));
    auto page = openBookPage(s, s.url("/detail?d=ac1000"));
    // The four titles follow from readurl, downurl, firsturl and othergcurl in that order. The
    // record says hasfirst is false, so the delivery button comes from the link itself.
    EXPECT_EQ(page->buttonTitles(), (std::vector<std::string>{"全文阅读", "下载", "文献传递", "全国馆藏"}));
    EXPECT_EQ(page->pageCountLabel().text(), "页数：240");
    EXPECT_FALSE(page->commentButton().isHidden());
    EXPECT_EQ(page->bookInfo()->m_n_bookSource, 2);
    EXPECT_EQ(s.alertText(), "");
    EXPECT_TRUE(s.ui.screenshot(screenshotPath("academic-detail-book.png")));
  }
  // One reply is not JSON at all, the other is valid JSON but an array where an object is needed.
  // Both must end in the same alert, without buttons.
  for (const FakeService::Answer& bad : {detailHtml(), detailJson(Json::array())}) {
    DetailScreenFixture s;
    s.service.on("/detail", bad);
    auto page = openBookPage(s, s.url("/detail?d=ac1000"));
    EXPECT_EQ(s.alertText(), DetailViewController::kBadReplyText);
    EXPECT_TRUE(page->buttonTitles().empty());
    EXPECT_TRUE(page->commentButton().isHidden());
  }
}

// A download needs a key from the detail address. The first page lacks it and is refused; the
// second has it, announces the book and then serves for the favourite toggle.
TEST(AcademicBookPage, DownloadPutsTheBookOnTheShelfAndTheFavouriteToggles) {
  DetailScreenFixture s;
  s.service.on("/detail", detailJson(detailBookReply(s.url("/detail?d=ac1000&rzNumber=ac1000"),
                                                     {{"downurl", "book://h/pagebook/path?fvid=fv-ac1000&amp;usestyle=2"}})));
  // The download link itself is usable here, so the missing d parameter is the only reason left
  // for the refusal.
  s.service.on("/broken", detailJson(detailBookReply("http://b.test/detail-without-key",
                                                     {{"downurl", "book://h/pagebook/path?fvid=fv-ac1000&usestyle=2"}})));
  {
    auto page = openBookPage(s, s.url("/broken"));
    page->buttonTapped(DetailViewController::kDownloadTag);
    EXPECT_EQ(s.alertText(), DetailViewController::kBadBookAddressText) << "no d in the detail address";
    s.dismissAlert();
    s.navigation->popViewControllerAnimated(false);
  }
  std::vector<std::string> downloads;
  // The download is handed over as a notification that carries the record. The address is copied
  // inside the observer, as the book stands when the note is posted.
  auto observer = NSNotificationCenter::defaultCenter().addObserverForName(
      "downloadBook", nullptr, [&](const NSNotification& note) {
        downloads.push_back(static_cast<const book_info*>(note.object)->m_remote_book_url);
      });
  auto page = openBookPage(s, s.url("/detail?d=ac1000&rzNumber=ac1000"));
  UIButton* download = page->buttonWithTag(DetailViewController::kDownloadTag);
  ASSERT_NE(download, nullptr);
  EXPECT_EQ(download->titleForState(UIControlStateNormal).value_or(""), "下载");
  page->buttonTapped(DetailViewController::kDownloadTag);
  // The observer writes to a local vector by reference, so it must be gone before the test
  // returns.
  NSNotificationCenter::defaultCenter().removeObserver(observer);
  // Exactly one notification is expected, with the "&amp;" of the reply turned into "&".
  EXPECT_EQ(downloads, (std::vector<std::string>{"book://h/pagebook/path?fvid=fv-ac1000&usestyle=2"}));
  EXPECT_EQ(page->bookInfo()->m_key_d, "ac1000");
  EXPECT_EQ(download->titleForState(UIControlStateNormal).value_or(""), "正在下载");
  // The disabled button keeps a second tap from starting the same download again.
  EXPECT_FALSE(download->isEnabled());
  EXPECT_EQ(s.alertText(), DetailViewController::kOnShelfText);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);  // "去书架"
  s.ui.advance(0.5);
  EXPECT_EQ(screenStubsNamed("fvShelf").size(), 1u) << "the shelf comes to the top";

  // The shelf is on top now; the stack goes back to the book page before the favourite button is
  // used.
  s.navigation->popToViewController(page.get(), false);
  s.ui.advance(0.2);
  EXPECT_FALSE(page->isFavorite());
  page->favoriteButtonClicked();
  EXPECT_EQ(page->hintBox().message(), DetailViewController::kAddedText);
  EXPECT_TRUE(page->isFavorite());
  page->favoriteButtonClicked();
  EXPECT_EQ(page->hintBox().message(), DetailViewController::kRemovedText);
  EXPECT_FALSE(page->isFavorite());
  // The picture must return to the unmarked one together with the flag, or the button would
  // contradict the stored state.
  EXPECT_EQ(page->favoriteButton().imageForState(UIControlStateNormal), UIImage::imageNamed(DetailViewController::kNoFavoriteImage));
}

// The call returns the line to show directly, so no page or fixture is needed.
TEST(AcademicBookDetailFlow, ThePurchaseRecommendationSaysWhatTheServiceAnswered) {
  FakeService service;
  struct Case {
    const char* name;
    FakeService::Answer answer;
    std::string line;
  };
  // A reason given by the service is shown as it is. Without a reason, or when the reply cannot be
  // parsed, the same fixed failure text stands in.
  const Case cases[] = {
      {"taken", detailJson(Json{{"result", 1}}), "请求发送成功"},
      {"refused with a reason", detailJson(Json{{"result", 0}, {"msg", "该书已被推荐"}}), "该书已被推荐"},
      {"refused without one", detailJson(Json{{"result", 0}}), "请求发送失败"},
      {"no JSON", detailHtml(), "请求发送失败"},
  };
  for (const Case& c : cases) {
    // Registering the path again replaces the answer of the previous case.
    service.on("/recommend", c.answer);
    EXPECT_EQ(AcademicBookDetail::recommendPurchase(service.url("/recommend?isbn=1")), c.line) << c.name;
  }
}

// The reply is one that raises the alert on an open page. It arrives after the reader has left,
// and must then pass in silence.
TEST(AcademicBookPage, LeavingWhileTheDetailLoadsShowsNoAlert) {
  DetailScreenFixture s;
  FakeService::Answer slow = detailHtml();
  // The delay keeps the request running long enough for the page to be left while it still loads.
  slow.delaySeconds = 1;
  s.service.on("/detail", slow);
  // The steps of openBookPage are repeated by hand, because that helper waits for the loading to
  // end.
  auto book = std::make_shared<book_info>();
  book->m_book_name = "信息检索导论";
  book->m_datail_url = s.url("/detail?d=ac1000");
  BookInfoDetailRequest request;
  request.bookInfo = book;
  request.type = 1;
  auto page = DetailViewController::fromArguments(request.toJson());
  s.push(page);
  ASSERT_TRUE(page->loading());
  page->goBack();
  // The local pointer keeps the page alive after it left the stack, so its loading state can still
  // be watched.
  ASSERT_TRUE(s.waitFor([&] { return !page->loading(); }));
  EXPECT_EQ(s.alertText(), "");
}

// The form's keyboard goes with the return key of a field and with a touch outside
// the fields; a touch on another field moves it there.
TEST(AcademicDeliveryForm, TheReturnKeyAndATouchOutsideTheFieldsCloseTheKeyboard) {
  DetailScreenFixture s;
  // The picture of the code is replaced by plain text, so the form has to work even when no image
  // can be made of the reply.
  s.service.onText("/vImage.jsp", "not an image");
  auto book = std::make_shared<book_info>();
  book->m_n_pages = 100;
  auto form = std::make_shared<Doc_DeliverViewController>(book, 0, 1);
  s.push(form);
  s.ui.tap(form->mailField());
  s.ui.advance(0.3);
  ASSERT_TRUE(form->mailField().isFirstResponder());
  form->mailField().returnKeyPressed();
  s.ui.advance(0.3);
  EXPECT_FALSE(form->mailField().isFirstResponder()) << "the return key";
  // Two fields are tapped in turn: the second tap falls outside the first field, yet must move the
  // keyboard and not close it.
  s.ui.tap(form->codeField());
  s.ui.advance(0.3);
  s.ui.tap(form->startField());
  s.ui.advance(0.3);
  ASSERT_TRUE(form->startField().isFirstResponder()) << "a touch on a field keeps the keyboard";
  // The point is derived from the code field's frame, 20 below its lower edge, so it follows the
  // field when the layout moves.
  const CGRect code = form->codeField().frame();
  s.ui.tap(CGPointMake(200, code.origin.y + code.size.height + 20));  // the caption under the code row
  s.ui.advance(0.3);
  EXPECT_FALSE(form->startField().isFirstResponder()) << "a touch outside the fields";
}

// Walks through the checks in the form's own order: mail address, code, then page range, and
// finally the delivery. The stage reached is read from the alert and from which paths the service
// was asked for.
TEST(AcademicDeliveryForm, ChecksTheInputsAndSendsTheDelivery) {
  DetailScreenFixture s;
  s.service.onJson("/apis/user/userPerfect.jspx", Json{{"result", 1}});
  // The reply supplies the delivery link with an escaped "&amp;". The id in the submitted address
  // later shows that it was decoded.
  s.service.onJson("/detail", Json{{"firsturl", "http://l.test/t?action=document_transmit&amp;id=ac1000"}});
  s.service.onJson("/booksubmit.do", Json{{"state", "3"}, {"msg", "验证码错误，请重新输入"}});
  s.service.onText("/vImage.jsp", "not an image");
  auto book = std::make_shared<book_info>();
  book->m_n_pages = 100;
  book->m_datail_url = s.url("/detail?d=ac1000");
  auto form = std::make_shared<Doc_DeliverViewController>(book, 0, 1);
  s.push(form);
  // The form fetches a code picture as soon as it opens; this first request is the base for the
  // count at the end.
  ASSERT_TRUE(s.waitFor([&] { return s.service.requestCount("/vImage.jsp") == 1; }));

  form->mailField().setText("reader@library");
  // The code field is empty as well, so getting the mail alert shows that the address is checked
  // first.
  form->submit();
  EXPECT_EQ(s.alertText(), Doc_DeliverViewController::kBadMailText);
  s.dismissAlert();
  // The blanks must not count against the address, and the request checked further down has to
  // carry it without them.
  form->mailField().setText(" reader@library.test ");
  form->submit();
  EXPECT_EQ(s.alertText(), Doc_DeliverViewController::kNoCodeText);
  s.dismissAlert();
  // Both refusals so far were decided in the form, before anything was sent about the user.
  EXPECT_TRUE(s.service.requestsTo("/apis/user/userPerfect.jspx").empty());

  form->codeField().setText("4821");
  form->startField().setText("1");
  // 52 - 1 is 51, one more than the range rule allows.
  form->endField().setText("52");
  form->submit();
  // This alert needs a wait, unlike the two before: the mail address goes to the service, and the
  // range is refused without any delivery being sent.
  ASSERT_TRUE(s.waitFor([&] { return !s.alertText().empty(); }));
  EXPECT_EQ(s.alertText(), Doc_DeliverViewController::kBadRangeText);
  EXPECT_EQ(s.service.lastRequest("/apis/user/userPerfect.jspx").queryValue("userinfo.email"), "reader@library.test");
  EXPECT_TRUE(s.service.requestsTo("/booksubmit.do").empty());
  s.dismissAlert();

  // 51 - 1 is 50, the widest range that is accepted.
  form->endField().setText("51");
  form->extraPageSwitch().setOn(true);
  // The event is sent by hand because the form follows the switch through its action, as it would
  // after a touch.
  form->extraPageSwitch().sendActionsForControlEvents(UIControlEventValueChanged);
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("academic-detail-delivery.png")));
  form->submit();
  ASSERT_TRUE(s.waitFor([&] { return !s.alertText().empty(); }));
  EXPECT_EQ(s.alertText(), "验证码错误，请重新输入");
  const auto sent = s.service.lastRequest("/booksubmit.do");
  EXPECT_EQ(sent.queryValue("stpage"), "1");
  EXPECT_EQ(sent.queryValue("etpage"), "51");
  EXPECT_EQ(sent.queryValue("fbf.mulutag"), "1");
  EXPECT_EQ(sent.queryValue("id"), "ac1000");
  // The refused code is cleared and a second picture is requested, so the reader can try again on
  // the same form.
  EXPECT_EQ(form->codeField().text(), "") << "a new code is asked for";
  EXPECT_TRUE(form->submitButton().isEnabled());
  EXPECT_TRUE(form->needExtraPage()) << "the flag follows the switch, which stays on";
  ASSERT_TRUE(s.waitFor([&] { return s.service.requestCount("/vImage.jsp") == 2; }));
}

// Covers how the list grows page by page, what an absent comment address shows, and the three ways
// a posted comment can end.
TEST(AcademicComments, PagesOfTwentyTheEmptyListAndPosting) {
  // Makes count comments numbered from first; a count of 0 gives the empty array of a page past
  // the end.
  const auto comments = [](int first, int count) {
    Json list = Json::array();
    for (int i = first; i < first + count; ++i)
      list.push_back(Json{{"id", std::to_string(i)}, {"username", "读者" + std::to_string(i)}, {"detail", "评论" + std::to_string(i)}});
    return list;
  };
  // With 20 in total the first page already holds everything; with 25 a second page must bring the
  // remaining 5.
  struct Case {
    int total;
    size_t afterPullUp;
    bool completeAfterFirst;
  } cases[] = {{20, 20, true}, {25, 25, false}};
  for (const Case& c : cases) {
    DetailScreenFixture s;
    s.service.on("/comments", [&](const FakeService::Request& request) {
      // Pages count from 1. For a total of 25, page 2 starts at 20 and holds min(20, 5) = 5
      // comments; page 3 would start at 40, and max turns its -15 into 0.
      const int page = std::stoi(request.queryValue("pageNum"));
      const int first = (page - 1) * 20;
      return detailJson(Json{{"hitcount", c.total}, {"result", comments(first, std::max(0, std::min(20, c.total - first)))}});
    });
    auto screen = std::make_shared<BookCommentViewController>(s.url("/comments?rzid=ac1000"), "ac1000", nullptr);
    s.push(screen);
    ASSERT_TRUE(s.waitFor([&] { return !screen->busy(); }));
    EXPECT_EQ(screen->comments().size(), 20u);
    EXPECT_EQ(screen->list().hasLoadAllData(), c.completeAfterFirst);
    EXPECT_EQ(s.service.lastRequest("/comments").queryValue("pageSize"), "20");
    if (!c.completeAfterFirst) {
      // The pull-up is delivered by calling the table's callback directly, so the test does not
      // depend on a drag gesture.
      screen->DidPullUpTriggerRefreshInTableView(screen->list().tableView());
      ASSERT_TRUE(s.waitFor([&] { return !screen->busy(); }));
      EXPECT_EQ(s.service.lastRequest("/comments").queryValue("pageNum"), "2");
      EXPECT_TRUE(screen->list().hasLoadAllData());
    }
    EXPECT_EQ(screen->comments().size(), c.afterPullUp);
    EXPECT_TRUE(screen->noCommentLabel().isHidden());
  }

  DetailScreenFixture s;
  // An empty address means there is nothing to ask for, so the list ends without a request
  // reaching the service.
  auto none = std::make_shared<BookCommentViewController>("", "ac1000", nullptr);
  s.push(none);
  ASSERT_TRUE(s.waitFor([&] { return !none->busy(); }));
  EXPECT_FALSE(none->noCommentLabel().isHidden()) << "no comment address: \"暂无评论\" at once";
  EXPECT_TRUE(s.service.requests().empty());
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("academic-detail-comments.png")));

  // The text view is still empty here; the refusal comes at once and no answer for posting has
  // been set up yet.
  none->postComment();
  EXPECT_EQ(s.alertText(), BookCommentViewController::kEmptyText);
  s.dismissAlert();
  int posted = 0;
  // The counter selects the answer, so the order here must match the order of the expected texts
  // in the loop below: accepted, refused with a reason, refused without one.
  s.service.on(BookCommentViewController::kPostPath, [&](const FakeService::Request&) {
    ++posted;
    if (posted == 1) return detailJson(Json{{"result", 1}});
    if (posted == 2) return detailJson(Json{{"result", 0}, {"msg", "请先登录"}});
    return detailJson(Json{{"result", 0}});
  });
  none->textView().setText("好书 & 推荐 a=b");
  // The text is set once for three posts. The second would end in the empty-text alert if a
  // successful post cleared it, so this loop also proves that the text survives success.
  for (const char* expected : {BookCommentViewController::kPostedText, "请先登录", BookCommentViewController::kPostFailedText}) {
    none->postComment();
    // Both conditions are needed: the request must be over and its alert visible before the text
    // is compared and dismissed.
    ASSERT_TRUE(s.waitFor([&] { return !none->busy() && !s.alertText().empty(); }));
    EXPECT_EQ(s.alertText(), expected);
    s.dismissAlert();
  }
  const auto sent = s.service.lastRequest(BookCommentViewController::kPostPath);
  EXPECT_EQ(sent.queryValue("detail"), "好书 & 推荐 a=b") << "\"&\" and \"=\" arrive unchanged";
  EXPECT_EQ(sent.queryValue("rzid"), "ac1000");
  EXPECT_EQ(none->textView().text(), "好书 & 推荐 a=b") << "the text stays";
}

// A tap outside the controls closes the keyboard and shows the list from its top; a
// tap on the text view keeps it typing.
TEST(AcademicComments, ATapOutsideTheControlsClosesTheKeyboardAndShowsTheTop) {
  DetailScreenFixture s;
  Json list = Json::array();
  // A full page of 20 rows makes the table long enough to be scrolled by 200 further down.
  for (int i = 0; i < 20; ++i) list.push_back(Json{{"id", std::to_string(i)}, {"username", "读者"}, {"detail", "评论"}});
  s.service.on("/comments", [&](const FakeService::Request&) { return detailJson(Json{{"hitcount", 20}, {"result", list}}); });
  auto screen = std::make_shared<BookCommentViewController>(s.url("/comments?rzid=ac1000"), "ac1000", nullptr);
  s.push(screen);
  ASSERT_TRUE(s.waitFor([&] { return !screen->busy(); }));
  UITableView& table = screen->list().tableView();
  s.ui.tap(screen->textView());
  s.ui.advance(0.3);
  ASSERT_TRUE(screen->textView().isFirstResponder());
  // The second tap on the same view tells a touch on the control apart from one outside it, which
  // would end typing.
  s.ui.tap(screen->textView());
  s.ui.advance(0.3);
  EXPECT_TRUE(screen->textView().isFirstResponder()) << "a tap on the text view keeps the keyboard";
  // The list is moved away from its top first, otherwise an offset of 0 at the end would prove
  // nothing.
  table.setContentOffset(CGPointMake(0, 200), false);
  s.ui.tap(CGPointMake(160, 250));  // a row above the keyboard
  s.ui.advance(0.3);
  EXPECT_FALSE(screen->textView().isFirstResponder());
  EXPECT_EQ(table.contentOffset().y, 0);
}

// A comment sent, then the list's page 1 fails to come again: the comments shown
// stay, and the next pull-up asks for page 1 once more, not the page after them.
TEST(AcademicComments, AFailedReloadAfterPostingAsksForPageOneAgain) {
  DetailScreenFixture s;
  // Atomic because the test changes it while the service's handler reads it, possibly on another
  // thread.
  std::atomic<bool> failing = false;
  s.service.on("/comments", [&](const FakeService::Request& request) {
    if (failing) return detailHtml();
    const int page = std::stoi(request.queryValue("pageNum"));
    Json list = Json::array();
    // 45 comments make pages of 20, 20 and 5, so after two pages there is still a third that a
    // wrong page counter would ask for.
    for (int i = (page - 1) * 20; i < std::min(page * 20, 45); ++i)
      list.push_back(Json{{"id", std::to_string(i)}, {"username", "读者"}, {"detail", "评论" + std::to_string(i)}});
    return detailJson(Json{{"hitcount", 45}, {"result", list}});
  });
  s.service.on(BookCommentViewController::kPostPath, detailJson(Json{{"result", 1}}));
  auto screen = std::make_shared<BookCommentViewController>(s.url("/comments?rzid=ac1000"), "ac1000", nullptr);
  s.push(screen);
  ASSERT_TRUE(s.waitFor([&] { return !screen->busy(); }));
  // The second page is loaded first, so the next page in sequence would be 3 and a request for
  // page 1 stands out.
  screen->DidPullUpTriggerRefreshInTableView(screen->list().tableView());
  ASSERT_TRUE(s.waitFor([&] { return !screen->busy(); }));
  ASSERT_EQ(screen->comments().size(), 40u);

  // Set before posting, so the post itself succeeds and only the reload that follows it fails.
  failing = true;
  screen->textView().setText("好书");
  screen->postComment();
  // Two requests loaded the pages and the third is the reload; counting it keeps the wait from
  // ending before the reload has been asked for.
  ASSERT_TRUE(s.waitFor([&] { return !screen->busy() && s.service.requestCount("/comments") == 3; }));
  EXPECT_EQ(s.service.lastRequest("/comments").queryValue("pageNum"), "1");
  EXPECT_EQ(screen->comments().size(), 40u) << "a failed reload keeps what was shown";
  s.dismissAlert();

  failing = false;
  screen->DidPullUpTriggerRefreshInTableView(screen->list().tableView());
  // The fourth request is the repeated try for page 1. Its 20 comments take the place of the 40
  // shown, rather than being added to them.
  ASSERT_TRUE(s.waitFor([&] { return !screen->busy() && s.service.requestCount("/comments") == 4; }));
  EXPECT_EQ(s.service.lastRequest("/comments").queryValue("pageNum"), "1");
  EXPECT_EQ(screen->comments().size(), 20u) << "page 1 replaces the list";
  screen->DidPullUpTriggerRefreshInTableView(screen->list().tableView());
  ASSERT_TRUE(s.waitFor([&] { return !screen->busy() && s.service.requestCount("/comments") == 5; }));
  // After the successful reload the counting starts over: the fifth request asks for page 2, not
  // for page 3.
  EXPECT_EQ(s.service.lastRequest("/comments").queryValue("pageNum"), "2");
}

// Three replies are compared: an empty array is a valid answer without libraries, a filled one
// makes a section per province, and an HTML page ends in the alert.
TEST(AcademicHoldings, ProvincesOpenApartAndAnEmptyListIsNoError) {
  {
    DetailScreenFixture s;
    s.service.onJson(CollectionViewController::kHoldingsPath, Json::array());
    auto book = std::make_shared<book_info>();
    book->m_rzid = "ac1000";
    // The d value differs from the record's id, so the query checked below must have been taken
    // from this address.
    book->m_datail_url = "http://b.test/detail?d=key1&rzNumber=ac1000";
    auto screen = std::make_shared<CollectionViewController>(book);
    s.push(screen);
    ASSERT_TRUE(s.waitFor([&] { return !screen->loading(); }));
    EXPECT_EQ(s.alertText(), "");
    // The table is built even when there is nothing to list; it just has no sections.
    ASSERT_NE(screen->tableView(), nullptr);
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
    EXPECT_EQ(s.service.lastRequest(CollectionViewController::kHoldingsPath).queryValue("d"), "key1");
  }
  {
    DetailScreenFixture s;
    // The provinces hold 2, 1 and 0 libraries, so the row counts also tell which section was
    // opened.
    s.service.onJson(CollectionViewController::kHoldingsPath,
                     Json::array({Json{{"province", "青川省"}, {"include", {"青川大学图书馆", "青川省图书馆"}}},
                                  Json{{"province", "南湖省"}, {"include", {"南湖大学图书馆"}}},
                                  Json{{"province", "北林省"}, {"include", Json::array()}}}));
    // The screen also works without a book; the list is still requested and shown.
    auto screen = std::make_shared<CollectionViewController>(nullptr);
    s.push(screen);
    ASSERT_TRUE(s.waitFor([&] { return !screen->loading(); }));
    UITableView& table = *screen->tableView();
    ASSERT_EQ(table.numberOfSections(), 3);
    // Each call stands for a tap on a province's header and toggles that section; the three are
    // opened together to show that opening one does not close another.
    screen->selectedWith(*screen->headers()[0]);
    screen->selectedWith(*screen->headers()[1]);
    screen->selectedWith(*screen->headers()[2]);
    s.ui.advance(0.5);
    EXPECT_EQ(table.numberOfRowsInSection(0), 2);
    EXPECT_EQ(table.numberOfRowsInSection(1), 1);
    EXPECT_EQ(table.numberOfRowsInSection(2), 0) << "an empty province opens without rows";
    EXPECT_TRUE(s.ui.screenshot(screenshotPath("academic-detail-holdings.png")));
    screen->selectedWith(*screen->headers()[0]);
    s.ui.advance(0.5);
    EXPECT_EQ(table.numberOfRowsInSection(0), 0);
    EXPECT_EQ(table.numberOfRowsInSection(1), 1) << "closing one leaves the other open";
  }
  DetailScreenFixture s;
  s.service.on(CollectionViewController::kHoldingsPath, detailHtml());
  auto screen = std::make_shared<CollectionViewController>(nullptr);
  s.push(screen);
  ASSERT_TRUE(s.waitFor([&] { return !screen->loading(); }));
  EXPECT_EQ(s.alertText(), CollectionViewController::kBadReplyText);
}

namespace {

// Opens a journal page through its JSON arguments and waits for the detail reply. The arguments
// name the article j0 for every caller, while the address can carry another rzNumber.
std::shared_ptr<JournalDetailViewController> openJournal(DetailScreenFixture& s, const std::string& remoteUrl, int64_t language) {
  auto page = JournalDetailViewController::fromArguments(
      Json{{"m_remote_url", remoteUrl},
           {"journalInfor", {{"m_title_name", "高校图书馆的移动服务"}, {"m_journal_name", "图书馆论坛"},
                             {"m_author", "林清远"}, {"m_year", "2024"}, {"m_issue", "03"}, {"m_artical_id", "j0"},
                             {"m_introduce", "本文讨论高校图书馆移动服务的现状与对策。"}}},
           {"languageType", language},
           {"needToGetJournalInfor", true}});
  s.push(page);
  page->view();  // built now, also under a screen still sliding away
  EXPECT_TRUE(s.waitFor([&] { return !page->loading(); }));
  s.ui.advance(0.1);
  return page;
}

}  // namespace

// Follows the read button through its outcomes: a PDF that is fetched and kept, the kept file
// opened offline, a web page, a body that is not a PDF, and an id unfit for a file name.
TEST(AcademicJournalPage, APdfIsKeptForOfflineReadingAndOtherBodiesAreDeleted) {
  DetailScreenFixture s;
  // The third argument gives the sample three pages, the number later expected in the reader's
  // arguments.
  const std::vector<uint8_t> pdf = SamplePdf::textPages(300, 400, 3, 7);
  FakeService::Answer pdfAnswer;
  pdfAnswer.body.assign(pdf.begin(), pdf.end());
  pdfAnswer.contentType = "application/pdf";
  // The two PDF paths are spelled in different case, as are the action and readurl parameters in
  // the replies, so the link must be recognised whatever its case.
  s.service.on("/QKPDF.jsp", pdfAnswer);
  s.service.on("/notpdf/qkpdf.jsp", detailHtml());
  s.service.onJson("/detail", Json{{"pictureurl", "http://p.test/a.html"},
                                   {"pdfurl", "http://r.test/x?ACTION=READ&amp;READURL=" + s.url("/QKPDF.jsp?id=j0")},
                                   {"maginfo", Json::array({Json{{"hasfirst", true}}})}});
  auto page = openJournal(s, s.url("/detail?d=j0&rzNumber=j0"), 1);
  ASSERT_NE(page->readButton(), nullptr);
  ASSERT_NE(page->deliverButton(), nullptr);
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("academic-detail-journal.png")));
  page->articleRead();
  ASSERT_TRUE(s.waitFor([&] { return !page->downloading(); }));
  s.ui.advance(0.2);
  // The article's id names both the folder, with the prefix qk_, and the file in it.
  const std::string file = AppHome::libraryPath() + "/private_document/qk_j0/j0.pdf";
  EXPECT_TRUE(std::filesystem::exists(file));
  auto readers = screenStubsNamed("ReaderViewController");
  ASSERT_EQ(readers.size(), 1u);
  // Neither the reply nor the arguments give a page count, so the 3 comes from the downloaded
  // file.
  EXPECT_EQ(readers[0].arguments["bookInfo"]["pages"], 3);
  EXPECT_EQ(readers[0].arguments["bookInfo"]["fileDir"], "qk_j0");
  EXPECT_EQ(readers[0].arguments["bookInfo"]["bookType"], 10);

  // Again, with the service gone: the kept file opens.
  s.navigation->popToViewController(page.get(), false);
  AppState::shared().setInternetReach([] { return 0; });
  // Cleared after the page had its detail, so any request seen below would come from the second
  // reading.
  s.service.clearRequests();
  page->articleRead();
  s.ui.advance(0.2);
  EXPECT_TRUE(s.service.requests().empty());
  // The count includes the first opening: one reader for the download and one for the kept file.
  EXPECT_EQ(screenStubsNamed("ReaderViewController").size(), 2u);

  // A Chinese article reads the picture link first: a web page.
  auto chinese = openJournal(s, s.url("/detail?d=j1&rzNumber=j1"), 0);
  chinese->articleRead();
  s.ui.advance(0.2);
  ASSERT_EQ(screenStubsNamed("VCMyWebBrowser").size(), 1u);
  EXPECT_EQ(screenStubsNamed("VCMyWebBrowser")[0].arguments["link"], "http://p.test/a.html");
  EXPECT_EQ(screenStubsNamed("VCMyWebBrowser")[0].arguments["scalesPageToFit"], true) << "an article page may be zoomed";

  // This replaces the reply for the pages opened from here on. It has no picture link, and its PDF
  // address answers with HTML under a normal status.
  s.service.onJson("/detail", Json{{"pdfurl", "http://r.test/x?action=read&readurl=" + s.url("/notpdf/qkpdf.jsp?id=j2")}});
  auto notPdf = openJournal(s, s.url("/detail?d=j2&rzNumber=j2"), 1);
  notPdf->articleRead();
  ASSERT_TRUE(s.waitFor([&] { return !notPdf->downloading(); }));
  s.ui.advance(0.2);
  EXPECT_EQ(s.alertText(), JournalDetailViewController::kNotReadableText);
  // The alert alone is not enough: a body left on disk would be opened as the kept file at the
  // next reading.
  EXPECT_FALSE(std::filesystem::exists(AppHome::libraryPath() + "/private_document/qk_j2/j2.pdf"));
  s.dismissAlert();

  // Used as a path, this rzNumber would climb out of the document folder. The alert shows that it
  // is preferred to the id j0 of the arguments, which would have been usable.
  auto unsafe = openJournal(s, s.url("/detail?d=j3&rzNumber=../../escape"), 1);
  s.service.clearRequests();
  unsafe->articleRead();
  // No wait comes before this check, because the id is refused before a download starts.
  EXPECT_EQ(s.alertText(), JournalDetailViewController::kNotReadableText) << "an id that cannot name a file";
  EXPECT_TRUE(s.service.requestsTo("/notpdf/qkpdf.jsp").empty());
}

TEST(AcademicJournalPage, ButtonsFollowTheReplyAndRefusedPdfsAlert) {
  DetailScreenFixture s;
  // The reply has no link to read, only the record's hasfirst flag, so delivery is the one button
  // left.
  s.service.onJson("/detail", Json{{"maginfo", Json::array({Json{{"hasfirst", true}}})}});
  auto onlyDelivery = openJournal(s, s.url("/detail?d=j0&rzNumber=j0"), 0);
  EXPECT_EQ(onlyDelivery->readButton(), nullptr);
  ASSERT_NE(onlyDelivery->deliverButton(), nullptr);
  EXPECT_EQ(onlyDelivery->deliverButton()->frame().origin.x, 20) << "delivery alone sits at the left";

  // An empty object is still a proper reply: the page loads and simply offers nothing.
  s.service.onJson("/detail", Json::object());
  auto none = openJournal(s, s.url("/detail?d=j0&rzNumber=j0"), 0);
  EXPECT_EQ(none->readButton(), nullptr);
  EXPECT_EQ(none->deliverButton(), nullptr);

  FakeService::Answer refused;
  // An HTTP refusal gives the network text, unlike the HTML page with a normal status in the test
  // above, which counts as not readable.
  refused.status = 403;
  refused.body = "<html>forbidden</html>";
  s.service.on("/qkpdf.jsp", refused);
  s.service.onJson("/detail", Json{{"pdfurl", "http://r.test/x?action=read&readurl=" + s.url("/qkpdf.jsp?id=j4")}});
  auto forbidden = openJournal(s, s.url("/detail?d=j4&rzNumber=j4"), 1);
  forbidden->articleRead();
  ASSERT_TRUE(s.waitFor([&] { return !forbidden->downloading(); }));
  EXPECT_EQ(s.alertText(), JournalDetailViewController::kNetworkErrorText);
  EXPECT_FALSE(std::filesystem::exists(AppHome::libraryPath() + "/private_document/qk_j4/j4.pdf"))
      << "a refusal page never becomes the PDF";
}

// The back button has two meanings: it steps through the web history while there is one, and
// leaves the screen after that. The same page then serves for favourites per user and for the
// offline start.
TEST(AcademicNewspaperPage, BackWalksTheWebHistoryFirstAndOfflineLoadsNothing) {
  DetailScreenFixture s;
  UIWebView::setPageHostFactory([](UIWebView&) { return std::make_shared<PlainPageHost>(); });
  // The factory is process-wide, so a local object resets it in its destructor, which also runs
  // when a failed ASSERT leaves the test early.
  struct NewspaperEngineBack {
    ~NewspaperEngineBack() { UIWebView::setPageHostFactory({}); }
  } engineBack;
  s.service.onText("/read", "<html><body><h2>青川大学图书馆新馆开放</h2><p>新馆今日向读者开放。</p>"
                            "<p><a href=\"/more\">相关报道</a></p></body></html>");
  s.service.onText("/more", "<html><body>相关报道</body></html>");
  auto page = academicNewspaperBrowser::fromArguments(
      Json{{"newspaperInfor", {{"m_title", "青川大学图书馆新馆开放"}, {"m_artical_id", "n0"}, {"m_read_url", s.url("/read")}}}});
  s.push(page);
  ASSERT_TRUE(s.waitFor([&] { return s.service.requestCount("/read") == 1 && !page->webView().isLoading(); }));
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("academic-detail-newspaper.png")));
  // The navigation is reported as a clicked link, which gives the web view a second history entry
  // without a real touch.
  page->webView().pageDidRequestNavigation(NSURLRequest::requestWithURL(s.url("/more")), UIWebViewNavigationTypeLinkClicked);
  ASSERT_TRUE(s.waitFor([&] { return s.service.requestCount("/more") == 1 && !page->webView().isLoading(); }));
  page->webGoBack();
  s.ui.advance(0.5);
  EXPECT_EQ(s.navigation->topViewController(), page.get()) << "back returns to the article first";
  // The web view must be back at its first entry before the later webGoBack, or that call would
  // step through the history again instead of leaving.
  ASSERT_TRUE(s.waitFor([&] { return !page->webView().isLoading() && !page->webView().canGoBack(); }));
  page->favoriteButtonClicked();
  EXPECT_EQ(page->hintBox().message(), "收藏成功");
  StoreTestHome::signIn("80002", "20001");
  // Going back may have loaded the article again, so the wait below compares with the count at
  // this moment and not with a fixed number.
  const size_t readsBefore = s.service.requestCount("/read");
  // The article is n0 again, just marked as a favourite by 80001, so only the signed-in user can
  // make the difference.
  auto other = academicNewspaperBrowser::fromArguments(Json{{"newspaperInfor", {{"m_artical_id", "n0"}, {"m_read_url", s.url("/read")}}}});
  s.push(other);
  EXPECT_FALSE(other->isFavorite()) << "another user's favourites";
  // Its article has arrived before it goes, so that no late request of it is
  // taken for one of the offline page below.
  ASSERT_TRUE(s.waitFor([&] { return s.service.requestCount("/read") > readsBefore && !other->webView().isLoading(); }));
  s.navigation->popViewControllerAnimated(false);
  s.ui.advance(0.2);
  // No history is left now, so the same call that returned to the article before takes the screen
  // off the stack.
  page->webGoBack();
  s.ui.advance(0.5);
  EXPECT_NE(s.navigation->topViewController(), page.get());

  AppState::shared().setInternetReach([] { return 0; });
  // The log must be empty before the offline page is pushed, since any entry found below is
  // reported as a failure with its target.
  s.service.clearRequests();
  auto offline = academicNewspaperBrowser::fromArguments(Json{{"newspaperInfor", {{"m_read_url", s.url("/read")}}}});
  s.push(offline);
  EXPECT_EQ(offline->hintBox().message(), academicNewspaperBrowser::kOfflineText);
  for (const auto& request : s.service.requests()) ADD_FAILURE() << "offline, yet asked for " << request.target;
  // Nothing was loaded, so no end of loading would stop the spinner; it must not be left turning.
  EXPECT_FALSE(offline->spinner().isAnimating());
}
