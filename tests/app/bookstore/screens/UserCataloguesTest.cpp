/*
 * Tests the user's own book catalogues from screen to storage: real screens run on a navigation
 * stack while their feeds come from loopback fakes or from a calibre content server. One fixture
 * swaps the keychain, points the service hosts at the fake and records download notifications and
 * log lines; a second, built on it, stores a catalogue and opens the store home. The tests act by
 * taps or direct delegate calls, let the UI clock run past animations, and wait on the run loop
 * for replies before they look at results. They then compare the screen with the requests the
 * server saw, the database rows and the kept logins. Tile layout and dialog placement are checked
 * apart, without a server.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/bookstore/screens/BookDetailCon.h"
#include "app/bookstore/screens/BookStoreRecommendCon.h"
#include "app/bookstore/screens/StoreCatalogueSection.h"
#include "app/bookstore/screens/StoreScreenParts.h"
#include "app/bookstore/screens/StoreShelving.h"
#include "app/bookstore/screens/SystemVevAvovBooksCon.h"
#include "app/bookstore/screens/UserVevAvovBooksCon.h"
#include "app/bookstore/screens/UserVevAvovListView.h"
#include "app/bookstore/screens/VevAvovListCell.h"
#include "app/bookstore/data/VevAvovSQLite.h"
#include "app/bookstore/screens/loginAlert.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/epub/data/engine/CBook.h"
#include "app/epub/data/engine/CZEpubReader.h"
#include "app/foundation/CatalogueLogins.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/lists/ShelfListDownloads.h"
#include "app/shelf/screens/fvShelf.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Base64.h"
#include "app/bookstore/data/VevAvovXmlPaser.h"
#include "app/shelf/data/download/Download.h"
#include "tests/app/bookstore/screens/CalibreServer.h"
#include "tests/app/shelf/data/DownloadTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/Md5.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Feed pieces. The reader takes feeds of 600 UTF-16 units and more: every feed is
// padded by a comment.
std::string catalogueFeed(const std::string& entries, const std::string& next = "") {
  // The 700 filler characters alone pass the 600-unit limit, so a feed is long enough even with no
  // entries. An empty next address leaves the link out altogether, which is how a test marks the
  // last page.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>馆员书目</title>" +
         (next.empty() ? std::string() : "<link rel=\"next\" type=\"application/atom+xml\" href=\"" + next + "\"/>") +
         entries + "<!--" + std::string(700, 'x') + "--></feed>";
}

// The arguments go into the XML as they are, so a caller has to escape them. The address may be
// relative; the tests expect it to be resolved against the feed's own.
std::string bookEntry(const std::string& title, const std::string& type, const std::string& href) {
  return "<entry><title>" + title + "</title><author><name>作者</name></author><updated>2020-01-01</updated>"
         "<link rel=\"http://opds-spec.org/acquisition\" type=\"" + type + "\" href=\"" + href + "\"/></entry>";
}

// An empty address leaves out the link element rather than writing an empty one, which gives an
// entry that leads nowhere. The default type marks a link to a further feed; passing "text/html"
// makes it a web page. An ampersand in the address must arrive here as an entity.
std::string feedEntry(const std::string& title, const std::string& href, const std::string& type =
                                                                             "application/atom+xml;profile=opds-catalog") {
  return "<entry><title>" + title + "</title><updated>2020-01-01</updated>" +
         (href.empty() ? std::string() : "<link rel=\"subsection\" type=\"" + type + "\" href=\"" + href + "\"/>") +
         "</entry>";
}

// Builds the header value both for the fake's check and for the tests' expectations. The
// comparison is exact, so a stray space left on the user name gives another Base64 text and fails.
std::string basic(const std::string& user, const std::string& password) {
  return "Basic " + Base64::encode(std::string_view(user + ":" + password));
}

// A catalogue behind Basic auth: 401 unless the request carries reader/pw.
FakeService::Handler protectedFeed(std::string body) {
  // The body is captured by value because the handler outlives the string it was built from.
  return [body](const FakeService::Request& request) {
    FakeService::Answer answer;
    if (request.header("Authorization") != basic("reader", "pw")) {
      answer.status = 401;
      // The scheme named here is what makes the kept login carry true as its third value, so that
      // a later first request can send Basic credentials unasked.
      answer.headers.emplace_back("WWW-Authenticate", "Basic realm=\"x\"");
      return answer;
    }
    answer.body = body;
    answer.contentType = "application/atom+xml";
    return answer;
  };
}

// Catalogue screens on a navigation stack over a plain root, the catalogues a
// loopback fake; "downloadBook" is caught and the log's lines kept.
struct CatalogueScreens {
  // The members are already built here, so the test home, the UI driver and the fake service exist
  // before the database is created and the first screen is pushed.
  CatalogueScreens() {
    // A keychain of this test alone: no login kept by another.
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
    EXPECT_TRUE(VevAvovSQLite().createSqlite());
    root = std::make_shared<UIViewController>();
    navigation = std::make_shared<UINavigationController>();
    navigation->setNavigationBarHidden(true);
    navigation->pushViewController(root, false);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    // The notification's object is copied into the list, so a test can read the record long after
    // the sender has dropped it. The cast relies on the sender posting a book_info under this
    // name.
    token = NSNotificationCenter::defaultCenter().addObserverForName(
        fvShelf::kDownloadBook, nullptr,
        [this](const NSNotification& n) { downloads.push_back(*static_cast<const book_info*>(n.object)); });
    // The sink and logged() take the same lock, so a line logged on another thread cannot race
    // with a test that is reading the list.
    Log::setSink([this](Log::Level, const std::string& line) {
      std::lock_guard lock(mutex);
      logLines.push_back(line);
    });
  }
  // The log sink and the observer both hold this object's address, so they are taken out before
  // the members go. An alert still showing would outlive the test, since it is reached through a
  // static call; it is dismissed and given time to leave the screen.
  ~CatalogueScreens() {
    Log::setSink({});
    NSNotificationCenter::defaultCenter().removeObserver(token);
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    ui.advance(0.5);
  }
  // An empty search path stays an empty address. Passing it through the service would give the
  // server's base address, and the catalogue would then seem to offer a search.
  std::shared_ptr<Opds_VevAvov> catalogue(const std::string& path, const std::string& search = "") {
    auto c = std::make_shared<Opds_VevAvov>();
    c->title = "馆员书目";
    c->linkUrl = service.url(path);
    c->searchUrl = search.empty() ? "" : service.url(search);
    return c;
  }
  void push(const std::shared_ptr<UIViewController>& screen) {
    navigation->pushViewController(screen, false);
    ui.advance(0.1);
  }
  UIViewController* top() const { return navigation->topViewController(); }
  // Runs the main loop until the condition holds and gives false when the limit of 10 passes
  // first, which is why callers wrap it in ASSERT_TRUE.
  bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 10); }
  // The end of loading says nothing of success: a 401 or a malformed feed ends it too, so tests
  // look at the list, dialog or hint next. The comma expression gives the screen a moment to
  // settle and yields true; after a timeout the && skips it and the result is false.
  bool waitForPage(UserVevAvovBooksCon& screen) {
    return waitFor([&] { return !screen.isLoading(); }) && (ui.advance(0.05), true);
  }
  // Compares whole lines, so a text that is merely part of a logged line does not count.
  bool logged(const std::string& text) {
    std::lock_guard lock(mutex);
    return std::find(logLines.begin(), logLines.end(), text) != logLines.end();
  }
  // The login dialog answered with these texts and "提交" (or "取消").
  void answerLogin(UserVevAvovBooksCon& screen, const std::string& user, const std::string& password,
                   bool submit = true) {
    // An ASSERT in this void helper leaves the helper and not the calling test, so callers check
    // the state they need afterwards.
    loginAlert* dialog = screen.loginDialog();
    ASSERT_NE(dialog, nullptr);
    ui.advance(0.3);  // shown
    dialog->textFieldUp().setText(user);
    dialog->textFieldDown().setText(password);
    // The button is found by its title in the whole view tree and tapped, so the answer takes the
    // same way as a user's touch.
    UIView* button = ui.findView(submit ? UserVevAvovBooksCon::kSubmitTitle : UserVevAvovBooksCon::kCancelTitle);
    ASSERT_NE(button, nullptr) << ui.dumpTree();
    ui.tap(*button);
    // Running past the retry delay lets a new request or a returning dialog begin before this
    // returns. Otherwise a following waitForPage could find the screen idle and report a page that
    // was not yet asked for.
    ui.advance(UserVevAvovBooksCon::kLoginRetryDelay + 0.1);
  }

  ShelfTestHome home;
  UIDriver ui;
  FakeService service;
  // Reads the service's base address, so it must be declared after the service. Members are
  // destroyed in reverse order, which also ends the override while the service still exists.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  std::shared_ptr<UIViewController> root;
  std::shared_ptr<UINavigationController> navigation;
  NSNotificationCenter::ObserverToken token;
  std::vector<book_info> downloads;
  std::mutex mutex;
  std::vector<std::string> logLines;
};

// The fixed height of 40 is the number behind the expected positions and list heights in the
// layout test.
std::shared_ptr<UserVevAvovListItem> tile(CGFloat width, int64_t type) {
  auto item = std::make_shared<UserVevAvovListItem>(CGRectMake(0, 0, width, 40));
  item->setType(type);
  return item;
}

// Counts the layout callbacks, so a test can tell one call for two deletions from one call per
// deletion.
struct LayoutCalls : UserVevAvovListViewDelegate {
  void didLayoutItems(UserVevAvovListView&) override { ++calls; }
  int calls = 0;
};

}  // namespace

TEST(UserVevAvovListView, GridListIndexesAndEditMode) {
  UIDriver ui;
  UserVevAvovListView list(CGRectMake(0, 0, 320, 1));
  EXPECT_FALSE(list.hasUserOpds()) << "an empty list";
  for (int i = 0; i < 4; ++i) {
    auto item = tile(90, UserVevAvovListItem::kTypeBuiltIn);
    item->setLabelTitle("书源" + std::to_string(i), UserVevAvovListItem::kGridLook);
    list.addItem(item);
  }
  list.layoutItemsCustom(false, UserVevAvovListView::kGridLayout);
  // Tiles 90 wide with gaps of 10 start at 15, 115 and 215; the third ends at 305. A fourth would
  // start at 315 and run past the width of 320, so it wraps to the next row, at 10 + 40 + 10 = 60.
  const std::vector<CGPoint> expected = {{15, 10}, {115, 10}, {215, 10}, {15, 60}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.itemAtIndex(i)->frame().origin.x, expected[i].x);
    EXPECT_EQ(list.itemAtIndex(i)->frame().origin.y, expected[i].y) << "a row lower by 10";
  }
  // The last row's top, the tile height and a bottom margin: 60 + 40 + 15 = 115. The list was
  // created 1 point high, so the layout itself has set this.
  EXPECT_EQ(list.frame().size.height, 60 + 40 + 15);
  // A touch may land on a label within a tile, so a subview has to resolve to the index of the
  // tile that holds it. A view outside the list gives no index.
  EXPECT_EQ(list.indexOfViewOrSubView(&list.itemAtIndex(2)->titleLabel()), std::optional<size_t>(2));
  UIView outside(CGRectMake(0, 0, 1, 1));
  EXPECT_EQ(list.indexOfViewOrSubView(&outside), std::nullopt);
  // The index one past the end gives a null pointer, so a caller can probe without checking the
  // count first.
  EXPECT_EQ(list.itemAtIndex(list.countOfItems()), nullptr);
  EXPECT_FALSE(list.hasUserOpds()) << "only built-in tiles";

  // List look: built-in tiles keep their arrow in edit mode, a user's tile shows its delete button.
  auto shared = std::make_shared<UserVevAvovListView>(CGRectMake(0, 0, 320, 1));
  UserVevAvovListView& rows = *shared;
  auto builtIn = tile(295, UserVevAvovListItem::kTypeBuiltIn);
  auto own = tile(295, UserVevAvovListItem::kTypeUser);
  for (const auto& item : {builtIn, own}) {
    item->setLabelTitle("书源", UserVevAvovListItem::kListLook);
    rows.addItem(item);
  }
  rows.layoutItemsCustom(false, UserVevAvovListView::kListLayout);
  // Rows of the list look follow one another without a gap: the second starts at 40, and the
  // height is 2 * 40 + 1 = 81.
  EXPECT_EQ(own->frame().origin, CGPointMake(15, 40));
  EXPECT_EQ(rows.frame().size.height, 81);
  EXPECT_TRUE(rows.hasUserOpds());
  rows.setStatus(true);
  // The buttons change by animation; read before it ends, the transforms would hold values from
  // somewhere in between.
  ui.advance(0.6);
  EXPECT_FALSE(builtIn->isEditing());
  EXPECT_FALSE(builtIn->nextButton().isHidden()) << "the built-in tile keeps its arrow";
  // The delete button is put away by scaling it down and not by the hidden flag, so the test reads
  // the scale factor of its transform. It allows a little above zero here and expects exactly 1
  // when shown.
  EXPECT_LT(builtIn->closeButton().transform().a, 0.01);
  EXPECT_TRUE(own->isEditing());
  EXPECT_TRUE(own->nextButton().isHidden());
  EXPECT_EQ(own->closeButton().transform().a, 1);
  rows.setStatus(true);  // already in force: nothing changes
  EXPECT_TRUE(own->isEditing());
  rows.setStatus(false);
  ui.advance(0.6);
  EXPECT_FALSE(own->nextButton().isHidden());
  EXPECT_LT(own->closeButton().transform().a, 0.01);

  // Deleting the tiles of a list: 1 point high, the delegate told after the animation.
  auto calls = std::make_shared<LayoutCalls>();
  rows.setDelegate(calls);
  // The second deletion starts while the first one's animation is still running. Both must finish
  // with their own callback, hence two calls and an empty list of height 1 further down.
  rows.deleteItemCustom(*own);
  rows.deleteItemCustom(*builtIn);
  EXPECT_EQ(calls->calls, 0) << "not before the animation ends";
  ui.advance(UserVevAvovListView::kLayoutDuration + 0.1);
  EXPECT_EQ(rows.frame().size.height, 1);
  EXPECT_EQ(calls->calls, 2);
  EXPECT_EQ(rows.countOfItems(), 0u);
}

// The expected places come from centring the dialog in the rectangle that the keyboard leaves
// free, with the keyboard on whichever side is down for the orientation.
TEST(loginAlert, StaysCentredInTheRoomTheKeyboardLeaves) {
  UIDriver ui;
  auto dialog = loginAlert::create(&ui.window());
  dialog->setButtonTitles({"取消", "提交"});
  dialog->show();
  ui.advance(0.5);
  // The dialog is 280 wide and 150 + 50 + 1 = 201 high. On a 320 by 568 window that puts its left
  // edge at (320 - 280) / 2 = 20, and without a keyboard its top at (568 - 201) / 2 = 183.5.
  const CGFloat H = 568, W = 320, h = 150 + 50 + 1, w = 280, k = UIKeyboard::kHeight;
  ASSERT_TRUE(dialog->isKeyboardVisible()) << "the cursor in the upper field brings the keyboard";
  EXPECT_EQ(dialog->dialogView()->frame().origin, CGPointMake((W - w) / 2, (H - k - h) / 2)) << "portrait";

  // By the interface orientation: the keyboard along the side that is down.
  struct Case {
    UIInterfaceOrientation orientation;
    CGPoint origin;
  };
  // Builds the user info of a keyboard notice with its end frame alone, so the handler can be
  // called directly for orientations the driver's own keyboard does not produce here.
  const auto notice = [&](CGRect frame) {
    return Json{{UIKeyboard::kFrameEndUserInfoKey, UIKeyboardFrameValue(frame)}};
  };
  // Upside down, the keyboard covers the top k points: the free room runs from k to H, and its
  // centre gives (H + k - h) / 2. In landscape right it covers the window's left k points, which
  // moves the dialog right by k / 2; in landscape left the right side is covered and the dialog
  // moves left by as much.
  for (const Case& c : {Case{UIInterfaceOrientationPortraitUpsideDown, {(W - w) / 2, (H + k - h) / 2}},
                        Case{UIInterfaceOrientationLandscapeRight, {(W + k - w) / 2, (H - h) / 2}},
                        Case{UIInterfaceOrientationLandscapeLeft, {(W - k - w) / 2, (H - h) / 2}}}) {
    SCOPED_TRACE(c.orientation);
    // The orientation is set before the notice, because the place expected after the notice
    // depends on it.
    UIApplication::sharedApplication().setStatusBarOrientation(c.orientation);
    const bool landscape = c.orientation == UIInterfaceOrientationLandscapeRight ||
                           c.orientation == UIInterfaceOrientationLandscapeLeft;
    // A landscape keyboard's frame comes with its sides swapped.
    dialog->keyboardWillShow(NSNotification{UIKeyboard::kWillShowNotification, nullptr,
                                            notice(landscape ? CGRectMake(0, 0, k, W) : CGRectMake(0, H - k, W, k))});
    ui.advance(0.3);
    // In landscape the frame sent is k wide and W high. Reading k as the height shows that the
    // dialog swaps the sides back before it keeps the size.
    EXPECT_EQ(dialog->keyboardSize().height, k);
    EXPECT_EQ(dialog->dialogView()->frame().origin, c.origin);
  }
  // The orientation belongs to the shared application object, so it is put back to portrait for
  // the checks below and for later tests.
  UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientationPortrait);
  dialog->keyboardWillHide(NSNotification{UIKeyboard::kWillHideNotification, nullptr, Json::object()});
  ui.advance(0.3);
  EXPECT_FALSE(dialog->isKeyboardVisible());
  EXPECT_EQ(dialog->dialogView()->frame().origin, CGPointMake((W - w) / 2, (H - h) / 2));

  dialog->close();
  ui.advance(0.3);

  // Another parent than a window: the room above the keyboard, whatever the orientation.
  auto plain = std::make_shared<UIView>(CGRectMake(0, 0, W, H));
  ui.window().addSubview(plain);
  auto inView = loginAlert::create(plain.get());
  inView->show();
  ui.advance(0.5);
  UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientationLandscapeRight);
  inView->keyboardWillShow(NSNotification{UIKeyboard::kWillShowNotification, nullptr, notice(CGRectMake(0, 0, k, W))});
  ui.advance(0.3);
  // The notice is the landscape one again, but the place is the portrait formula: inside a plain
  // view the orientation must not shift the dialog sideways.
  EXPECT_EQ(inView->dialogView()->frame().origin, CGPointMake((W - w) / 2, (H - k - h) / 2));
  UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientationPortrait);
  inView->close();
  ui.advance(0.3);
}

TEST(UserVevAvovBooksCon, LoginAgainstBasicAuth) {
  CatalogueScreens s;
  FakeService elsewhere;  // another port of 127.0.0.1
  elsewhere.onText("/other.xml", catalogueFeed(feedEntry("别处", "/other.xml")));
  // The order of entries fixes the rows used below: 0 is the sub-feed on the same server, 1 the
  // feed on the other port, 2 the book.
  s.service.on("/cat/root.xml",
               protectedFeed(catalogueFeed(feedEntry("分卷", "/cat/sub.xml") + feedEntry("别处的书目", elsewhere.url("/other.xml")) +
                                           bookEntry("书一", "application/epub+zip", "/cat/b1.epub"))));
  s.service.on("/cat/sub.xml", protectedFeed(catalogueFeed(bookEntry("书二", "application/pdf", "/cat/b2.pdf"))));
  const auto catalogue = s.catalogue("/cat/root.xml");

  auto screen = UserVevAvovBooksCon::create(catalogue);
  s.push(screen);
  ASSERT_TRUE(s.waitForPage(*screen));
  ASSERT_NE(screen->loginDialog(), nullptr) << "a 401 asks for the login";
  // A 401 must lead to the login and not be reported as a failed load.
  EXPECT_NE(screen->hintBox().message(), StoreScreenParts::kLoadFailedText);
  // The screen beneath takes no touches while the dialog is up; cancelling has to turn them on
  // again.
  EXPECT_FALSE(screen->view()->isUserInteractionEnabled());
  for (const char* text : {"馆员书目登录", "取消", "提交"}) EXPECT_NE(s.ui.findView(text), nullptr) << text;
  EXPECT_EQ(screen->loginDialog()->textFieldUp().placeholder(), "馆员书目用户名");
  EXPECT_EQ(screen->loginDialog()->textFieldDown().placeholder(), "馆员书目密码");
  EXPECT_TRUE(screen->loginDialog()->textFieldDown().isSecureTextEntry());
  s.ui.advance(MessageCenterView::kFadeDuration + 0.1);  // the loading hint fades
  EXPECT_LT(screen->hintBox().alpha(), 0.01);
  screen->loginDialog()->textFieldUp().resignFirstResponder();  // the picture without the keyboard's room
  s.ui.advance(0.4);
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("bookstore-catalogues-login.png")));

  // Cancelling on the empty list keeps the footer; pulling up asks again.
  s.answerLogin(*screen, "", "", false);
  EXPECT_EQ(screen->loginDialog(), nullptr);
  EXPECT_TRUE(screen->view()->isUserInteractionEnabled());
  EXPECT_FALSE(screen->footer().isHidden());
  EXPECT_TRUE(screen->footer().enable());
  // Calls the footer's delegate method directly, as a pull would. With an empty list this repeats
  // the first page, so the root feed's count goes from 1 to 2 and the dialog returns.
  screen->loadMoreTableFooterDidTriggerLoadMore(screen->footer());
  ASSERT_TRUE(s.waitForPage(*screen));
  ASSERT_NE(screen->loginDialog(), nullptr);
  EXPECT_EQ(s.service.requestCount("/cat/root.xml"), 2u);

  // An empty password brings the dialog back without a request.
  s.answerLogin(*screen, "reader", "  ");
  // Two spaces count as an empty password, so the password is trimmed before the check. The
  // request count staying at 2 shows that the refusal is made on the device.
  ASSERT_NE(screen->loginDialog(), nullptr);
  EXPECT_EQ(s.service.requestCount("/cat/root.xml"), 2u);

  // A user name padded by spaces goes out trimmed.
  s.answerLogin(*screen, "  reader \t", "pw");
  ASSERT_TRUE(s.waitForPage(*screen));
  ASSERT_TRUE(screen->listData());
  EXPECT_EQ(screen->listData()->size(), 3u);
  EXPECT_EQ(s.service.lastRequest("/cat/root.xml").header("Authorization"), basic("reader", "pw"));
  EXPECT_EQ(screen->vevAvovUser(), "reader");

  // A sub-feed gets the credentials without asking; a link to another port gets none.
  screen->didSelectRowAtIndexPath(screen->table(), NSIndexPath::indexPathForRow(0, 0));
  s.ui.advance(0.6);
  // The navigation stack owns the screen behind this pointer, so it must not be used once goBack
  // has popped it.
  auto* sub = dynamic_cast<UserVevAvovBooksCon*>(s.top());
  ASSERT_NE(sub, nullptr);
  ASSERT_TRUE(s.waitForPage(*sub));
  EXPECT_EQ(sub->loginDialog(), nullptr);
  ASSERT_TRUE(sub->listData());
  EXPECT_EQ(sub->listData()->front()->title, "书二");
  EXPECT_FALSE(sub->showSearchBtn());
  sub->goBack();
  s.ui.advance(0.6);
  screen->didSelectRowAtIndexPath(screen->table(), NSIndexPath::indexPathForRow(1, 0));
  s.ui.advance(0.6);
  auto* other = dynamic_cast<UserVevAvovBooksCon*>(s.top());
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(s.waitForPage(*other));
  // The count is asserted first, so that the header check below reads a request that really
  // arrived. The other server needs no login and would accept a leaked header without complaint,
  // which is why the test looks for it.
  ASSERT_EQ(elsewhere.requestCount("/other.xml"), 1u);
  EXPECT_FALSE(elsewhere.lastRequest("/other.xml").hasHeader("Authorization")) << "no login for another origin";
  other->goBack();
  s.ui.advance(0.6);

  // The accepted login is kept with the catalogue: opening it again from the store
  // sends it with the first request (the server asked for Basic), without asking.
  EXPECT_EQ(CatalogueLogins::loginFor(catalogue->linkUrl), (CatalogueLogins::Login{"reader", "pw", true}));
  EXPECT_EQ(CatalogueLogins::loginFor(elsewhere.url("/other.xml")), std::nullopt) << "kept for its server only";
  // Counting from here tells a login sent at once from one sent after a refusal: the first costs
  // one request, the second two.
  const size_t asked = s.service.requestCount("/cat/root.xml");
  auto again = UserVevAvovBooksCon::create(catalogue);
  s.push(again);
  ASSERT_TRUE(s.waitForPage(*again));
  EXPECT_EQ(again->loginDialog(), nullptr);
  ASSERT_TRUE(again->listData());
  EXPECT_EQ(s.service.requestCount("/cat/root.xml"), asked + 1) << "no unanswered first request";
  EXPECT_EQ(s.service.lastRequest("/cat/root.xml").header("Authorization"), basic("reader", "pw"));

  // A kept login the server no longer takes brings the dialog back.
  CatalogueLogins::save(catalogue->linkUrl, {"reader", "old", true});
  auto refused = UserVevAvovBooksCon::create(catalogue);
  s.push(refused);
  ASSERT_TRUE(s.waitForPage(*refused));
  EXPECT_NE(refused->loginDialog(), nullptr);
  s.answerLogin(*refused, "", "", false);

  // Leaving before the reply shows nothing and asks for no login.
  const size_t before = s.service.requestCount("/cat/root.xml");
  // The shared pointer keeps the screen alive after it is popped, so its late reply can still be
  // observed.
  auto left = UserVevAvovBooksCon::create(catalogue);
  s.navigation->pushViewController(left, false);
  s.navigation->popViewControllerAnimated(false);
  // Both conditions are needed: the request count rises before the reply has been handled, and the
  // loading flag alone may be down before the request was made.
  ASSERT_TRUE(s.waitFor([&] { return s.service.requestCount("/cat/root.xml") > before && !left->isLoading(); }));
  s.ui.advance(0.1);
  EXPECT_EQ(left->loginDialog(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
}

TEST(UserVevAvovBooksCon, FeedsPagingEntriesAndDownloads) {
  CatalogueScreens s;
  // The maker hands out this same instance, which is also placed on the stack. The test can thus
  // tell going back to the shelf from opening it again.
  auto shelf = std::make_shared<UIViewController>();
  ScreenMakers::registerRequest<BookShelfRequest>(
      [shelf](const BookShelfRequest&) -> std::shared_ptr<UIViewController> { return shelf; });
  s.navigation->pushViewController(shelf, false);
  // The feed below writes this address with the ampersand as an entity; the browser must get it
  // decoded, with both parameters in one piece.
  const std::string web = "http://127.0.0.1:9/page.html?a=1&b=2";
  s.service.on("/feed.xml", [&](const FakeService::Request& request) {
    FakeService::Answer answer;
    answer.contentType = "application/atom+xml";
    const std::string page = request.queryValue("page");
    if (page.empty()) {
      // Rows 0 to 4 are an EPUB, a Mobipocket book, an entry without a link, a logout link and a
      // web page. The feed's next link leads to page 2, which has one book and no next link.
      answer.body = catalogueFeed(bookEntry("书一", "application/epub+zip", "/b1.epub") +
                                      bookEntry("书二", "application/x-mobipocket-ebook", "/b2.mobi") +
                                      feedEntry("无链接", "") + feedEntry("退出", "/LogOut.xml") +
                                      feedEntry("网页", "http://127.0.0.1:9/page.html?a=1&amp;b=2", "text/html"),
                                  "/feed.xml?page=2");
    } else if (page == "2") {
      answer.body = catalogueFeed(bookEntry("书三", "application/pdf", "/b3.pdf"));
    }
    return answer;
  });
  s.service.onText("/search.xml", catalogueFeed(bookEntry("春江", "application/pdf", "/b4.pdf")));
  // This search address simply ends in "query=", so the escaped word is appended to it. The
  // calibre test covers the other form, a template with a search-terms parameter.
  auto screen = UserVevAvovBooksCon::create(s.catalogue("/feed.xml", "/search.xml?query="));
  s.push(screen);
  ASSERT_TRUE(s.waitForPage(*screen));
  ASSERT_TRUE(screen->listData());
  ASSERT_EQ(screen->listData()->size(), 5u);
  EXPECT_TRUE(screen->showSearchBtn());
  EXPECT_FALSE(screen->haveLoadedAll());
  // The two kinds of rows have their own heights. Row 2 has no link at all and is still laid out
  // as a navigation row.
  EXPECT_EQ(screen->table().rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height,
            UserVevAvovBooksCon::kBookRowHeight);
  EXPECT_EQ(screen->table().rectForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)).size.height,
            UserVevAvovBooksCon::kNavigationRowHeight);

  // The next page, then no next link: paging ends.
  screen->loadMoreTableFooterDidTriggerLoadMore(screen->footer());
  ASSERT_TRUE(s.waitForPage(*screen));
  // The new page is appended to the five entries already there, not put in their place.
  EXPECT_EQ(screen->listData()->size(), 6u);
  EXPECT_EQ(s.service.lastRequest("/feed.xml").queryValue("page"), "2");
  EXPECT_TRUE(screen->haveLoadedAll());
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("bookstore-catalogues-entries.png")));
  EXPECT_TRUE(screen->footer().isHidden());
  EXPECT_FALSE(screen->footer().enable());

  // Selects a row and waits out the push or pop animation, so that the top screen can be read
  // straight afterwards.
  const auto choose = [&](int64_t row) {
    screen->didSelectRowAtIndexPath(screen->table(), NSIndexPath::indexPathForRow(row, 0));
    s.ui.advance(0.6);
  };
  // A Mobipocket entry can be neither opened nor downloaded.
  choose(1);
  EXPECT_EQ(s.top(), screen.get());
  screen->downloadBookAtIndex(1);
  EXPECT_TRUE(s.downloads.empty());
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);

  // An entry without a link: its screen flashes "无效地址".
  choose(2);
  auto* invalid = dynamic_cast<UserVevAvovBooksCon*>(s.top());
  ASSERT_NE(invalid, nullptr);
  EXPECT_EQ(invalid->hintBox().message(), UserVevAvovBooksCon::kInvalidAddressText);
  invalid->goBack();
  s.ui.advance(0.6);

  // "logout" in capitals goes back one screen instead of loading it.
  choose(3);
  // The address says "LogOut", so the match has to ignore case. The screen is popped and the
  // request count of zero shows that the address was not fetched.
  EXPECT_EQ(s.top(), shelf.get());
  EXPECT_EQ(s.service.requestCount("/LogOut.xml"), 0u);
  // The test still holds the popped screen and puts it back with its loaded list, so the row
  // numbers stay valid.
  s.push(screen);

  // A web page goes to the system browser as one argument.
  const size_t opened = UIApplication::sharedApplication().openedURLs().size();
  choose(4);
  ASSERT_EQ(UIApplication::sharedApplication().openedURLs().size(), opened + 1);
  EXPECT_EQ(UIApplication::sharedApplication().openedURLs().back(), web);

  // An EPUB entry: one "downloadBook", the shelf alert, "去书架" back to the shelf on the stack.
  screen->downloadBookAtIndex(0);
  ASSERT_EQ(s.downloads.size(), 1u);
  // The feed gave the relative "/b1.epub". The record must hold the full address, and its id is
  // the MD5 of that full address, so the same book from the same server gets the same id.
  const std::string address = s.service.url("/b1.epub");
  EXPECT_EQ(s.downloads[0].m_remote_book_url, address);
  EXPECT_EQ(s.downloads[0].m_fvid, Md5::hex(address));
  EXPECT_EQ(s.downloads[0].m_n_bookType, 4);
  EXPECT_EQ(s.downloads[0].m_n_bookSource, 1);
  EXPECT_EQ(s.downloads[0].m_n_status, -1);
  UIAlertView* box = UIAlertView::visibleAlert();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), StoreShelving::kOnShelfMessage);
  box->tapButtonAtIndex(0);
  s.ui.advance(0.6);
  EXPECT_EQ(s.top(), shelf.get()) << "popped back, not pushed again";
  // Only the plain root and the shelf are left. Pushing the shelf again would have made four:
  // root, shelf, catalogue, shelf.
  EXPECT_EQ(s.navigation->viewControllers().size(), 2u);

  // A search: the catalogue's search address with the word escaped, a list of its own.
  s.push(screen);
  screen->searchWord("春 江");
  s.ui.advance(0.6);
  auto* results = dynamic_cast<UserVevAvovBooksCon*>(s.top());
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->screenTitle(), "“春 江”的检索结果");
  EXPECT_TRUE(results->isSearchList());
  ASSERT_TRUE(s.waitForPage(*results));
  // The fake decodes the query, so getting back the word with its space shows that the escaping
  // loses nothing.
  EXPECT_EQ(s.service.lastRequest("/search.xml").queryValue("query"), "春 江");
  results->goBack();
  s.ui.advance(0.6);

  // Without a search address the result list cannot load: the not-found text.
  screen->vevAvov()->searchUrl.clear();
  screen->searchWord("春江");
  s.ui.advance(0.6);
  auto* nowhere = dynamic_cast<UserVevAvovBooksCon*>(s.top());
  ASSERT_NE(nowhere, nullptr);
  ASSERT_TRUE(s.waitForPage(*nowhere));
  EXPECT_EQ(nowhere->hintBox().message(), UserVevAvovBooksCon::kNothingFoundText);
  // Makers are registered through static calls and would stay for the tests that follow, so this
  // one is taken out again.
  ScreenMakers::removeMaker(BookShelfRequest::kScreen);
}

TEST(UserVevAvovBooksCon, MalformedFeedsKeepTheList) {
  struct Case {
    const char* name;
    std::string body;
  };
  // The good first page links to page 2, and the handler answers a request with a page parameter
  // with the broken body. The failure thus comes while paging, with one entry already shown.
  const std::string good = catalogueFeed(bookEntry("书一", "application/epub+zip", "/b1.epub"), "/feed.xml?page=2");
  const std::vector<Case> cases = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"HTML in place of Atom", "<html><body>" + std::string(700, 'x') + "</body></html>"},
      {"no entries", catalogueFeed("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fixture of its own for each case, so that the log line searched for below cannot come from
    // the case before.
    CatalogueScreens s;
    s.service.on("/feed.xml", [&](const FakeService::Request& request) {
      FakeService::Answer answer;
      answer.body = request.queryValue("page").empty() ? good : c.body;
      return answer;
    });
    auto screen = UserVevAvovBooksCon::create(s.catalogue("/feed.xml"));
    s.push(screen);
    ASSERT_TRUE(s.waitForPage(*screen));
    ASSERT_EQ(screen->listData()->size(), 1u);
    screen->loadMoreTableFooterDidTriggerLoadMore(screen->footer());
    ASSERT_TRUE(s.waitForPage(*screen));
    EXPECT_EQ(screen->listData()->size(), 1u) << "the list is kept";
    EXPECT_EQ(screen->hintBox().message(), StoreScreenParts::kLoadFailedText);
    EXPECT_TRUE(s.logged("获取数据失败"));
    EXPECT_FALSE(screen->footer().isHidden()) << "entries exist: the footer stays";

    // The first page malformed on a search list: the not-found text, no footer.
    auto search = UserVevAvovBooksCon::create(s.catalogue("/feed.xml?page=9"));
    // Set before the screen is pushed, so that its first load already runs as that of a search
    // list, which picks the not-found text on failure.
    search->setIsSearchList(true);
    s.push(search);
    ASSERT_TRUE(s.waitForPage(*search));
    EXPECT_EQ(search->hintBox().message(), UserVevAvovBooksCon::kNothingFoundText);
    EXPECT_TRUE(search->footer().isHidden());
  }
}

namespace {

// The store home with its catalogue section, one stored catalogue of the fake.
struct SectionScreens : CatalogueScreens {
  // The catalogue goes into the database before the home screen is created, so the section finds
  // it when it builds its tiles. The subtitle is there for a later check that an edit leaves the
  // other fields alone.
  SectionScreens() {
    service.onText("/stored.xml", catalogueFeed(bookEntry("书一", "application/epub+zip", "/b1.epub")));
    stored = *catalogue("/stored.xml");
    stored.title = "已存书源";
    stored.subTitle = "旧的副标题";
    EXPECT_TRUE(VevAvovSQLite().insertOpdsToLocalSQLite(&stored));
    home = BookStoreRecommendCon::create(BookStoreHomeRequest{});
    push(home);
    // The store's own lists fail (the fake has none); their hint fades.
    EXPECT_TRUE(waitFor([&] { return !home->isLoading(); }));
    ui.advance(MessageCenterView::kFadeDuration + 0.1);
  }
  StoreCatalogueSection& section() const { return home->catalogueSection(); }
  // Dereferences the list's answer, so the index must exist. In these tests 0 to 2 are the
  // built-in tiles, 3 is the stored catalogue and 4 the next one added.
  UserVevAvovListItem& tileAt(size_t index) const { return *section().listView().itemAtIndex(index); }
  // The dialog answered with these texts and "提交".
  void submit(const std::string& name, const std::string& address) {
    // Does not wait for a feed to be fetched: after an address that needs one, waitForConfiguring
    // has to follow. A change of the name alone, or no change, is finished on return.
    loginAlert* dialog = section().dialog();
    ASSERT_NE(dialog, nullptr);
    ui.advance(0.3);  // shown
    dialog->textFieldUp().setText(name);
    dialog->textFieldDown().setText(address);
    UIView* button = ui.findView(UserVevAvovBooksCon::kSubmitTitle);
    ASSERT_NE(button, nullptr) << ui.dumpTree();
    ui.tap(*button);
    ui.advance(0.3);
  }
  // As with waitForPage, the end of configuring may mean a stored catalogue, an unreadable page or
  // a login dialog, so the caller checks which.
  bool waitForConfiguring() {
    return waitFor([&] { return !section().isConfiguring(); }) && (ui.advance(0.05), true);
  }
  // No alert reads as an empty text, which is how the test table writes "no message".
  std::string alertText() const {
    UIAlertView* alert = UIAlertView::visibleAlert();
    return alert ? alert->message() : "";
  }
  void dismissAlert() {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->tapButtonAtIndex(0);
    ui.advance(0.5);
  }

  Opds_VevAvov stored;
  std::shared_ptr<BookStoreRecommendCon> home;
};

}  // namespace

TEST(StoreCatalogueSection, ChecksOfATypedCatalogue) {
  SectionScreens s;
  ASSERT_EQ(s.section().userVevAvovs().size(), 4u) << "three built-in entries and the stored one";
  // The section's own record of the stored catalogue. Passed as the record being edited, it tells
  // an edit from an addition.
  const auto edited = s.section().userVevAvovs()[3];
  // The stored address with its path in capitals.
  std::string upper = s.stored.linkUrl;
  // The part replaced is 11 characters, slash included, so both strings have the same length and
  // the host stays as it was.
  upper.replace(upper.find("/stored.xml"), 11, "/STORED.XML");
  struct Case {
    const char* name;
    std::string title, address;
    bool editing;
    bool passes;
    std::string message;  // the message box's text; empty: none
  };
  const std::vector<Case> cases = {
      {"ten characters beginning http", "十个字", "http://a.b", false, true, ""},
      {"nine characters", "九个字", "http://a.", false, false, StoreCatalogueSection::kBadAddressMessage},
      {"an ftp address", "文件", "ftp://example.org/opds/root.xml", false, false,
       StoreCatalogueSection::kBadAddressMessage},
      {"an empty name", "", "http://example.org/root.xml", false, false, StoreCatalogueSection::kNoNameMessage},
      {"a case-only duplicate", "重复", upper, false, false, StoreCatalogueSection::kDuplicateMessage},
      {"a built-in address", "内置", "http://OPDS.client.test/SHUKU/root.xml", false, false,
       StoreCatalogueSection::kDuplicateMessage},
      {"an unchanged edit", "已存书源", upper, true, false, ""},
      {"an edit keeping its own address", "新名字", s.stored.linkUrl, true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Opds_VevAvov record;
    record.title = c.title;
    record.linkUrl = c.address;
    EXPECT_EQ(s.section().opdsIsAvailable(record, c.editing ? edited.get() : nullptr), c.passes);
    EXPECT_EQ(s.alertText(), c.message);
    // Without a message no dialog comes back, so the checks below do not apply.
    if (c.message.empty()) continue;
    EXPECT_EQ(UIAlertView::visibleAlert()->tag(),
              c.editing ? StoreCatalogueSection::kEditMessageTag : StoreCatalogueSection::kAddMessageTag);
    s.dismissAlert();
    // The add dialog comes back with what was typed.
    ASSERT_NE(s.section().dialog(), nullptr);
    EXPECT_EQ(s.section().dialog()->textFieldDown().text(), c.address);
    EXPECT_EQ(s.section().dialog()->textFieldUp().text(), c.title);
    // Closes the returned dialog, so that the next case starts without one and cannot read the
    // texts of this case.
    s.section().dialog()->close();
    s.ui.advance(0.3);
  }
}

TEST(StoreCatalogueSection, AddEditDeleteAndOpen) {
  SectionScreens s;
  EXPECT_FALSE(s.section().editButton().isHidden()) << "a stored catalogue";
  EXPECT_EQ(s.tileAt(3).labelTitle(), "已存书源");
  s.service.onText("/new.xml", catalogueFeed(bookEntry("书一", "application/epub+zip", "/b1.epub")));
  s.service.onText("/moved.xml", catalogueFeed(bookEntry("书二", "application/epub+zip", "/b2.epub")));
  s.service.onText("/page.html", "<html><body>" + std::string(700, 'x') + "</body></html>");

  // "添加": the typed name (trimmed) on the record the feed gave.
  s.ui.tap(s.section().addButton());
  ASSERT_NE(s.section().dialog(), nullptr);
  EXPECT_NE(s.ui.findView(StoreCatalogueSection::kAddDialogTitle), nullptr);
  EXPECT_FALSE(s.section().dialog()->textFieldDown().isSecureTextEntry());
  s.section().dialog()->textFieldUp().resignFirstResponder();  // the picture without the keyboard's room
  s.ui.advance(0.4);
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("bookstore-catalogues-add.png")));
  // Both fields carry white space, the address a line break as well; the stored values below must
  // have lost it.
  s.submit("  新书源 ", " " + s.service.url("/new.xml") + "\n");
  ASSERT_TRUE(s.waitForConfiguring());
  ASSERT_EQ(s.section().userVevAvovs().size(), 5u);
  // The feed calls itself "馆员书目"; the typed name has to win over that title.
  EXPECT_EQ(s.section().userVevAvovs().back()->title, "新书源");
  EXPECT_EQ(s.tileAt(4).labelTitle(), "新书源");
  // Reads through a new database object, so the check sees what was stored and not what the
  // section holds in memory. The older catalogue comes first, the new one at index 1.
  auto stored = VevAvovSQLite().getAllOpds();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1]->title, "新书源");
  EXPECT_EQ(stored[1]->linkUrl, s.service.url("/new.xml"));
  s.ui.advance(MessageCenterView::kFadeDuration + 0.1);
  EXPECT_LT(s.home->hintBox().alpha(), 0.01) << "the hint is gone";
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("bookstore-catalogues-section.png")));

  // A page that is no feed: nothing stored.
  s.section().showAddOpdsView();
  // The page is answered normally and is longer than the length limit, so it is turned down for
  // not being a feed.
  s.submit("网页", s.service.url("/page.html"));
  ASSERT_TRUE(s.waitForConfiguring());
  EXPECT_EQ(s.home->hintBox().message(), StoreCatalogueSection::kUnreadableText);
  EXPECT_EQ(VevAvovSQLite().getAllOpds().size(), 2u);

  // Edit mode: an unchanged edit closes silently, a name-only edit is stored without a fetch.
  s.ui.tap(s.section().editButton());
  EXPECT_TRUE(s.section().listView().isEditing());
  EXPECT_FALSE(s.section().addButton().isUserInteractionEnabled());
  // In edit mode, choosing a tile opens the dialog filled with its values instead of opening the
  // catalogue.
  s.section().didSelectItem(s.tileAt(4));
  ASSERT_NE(s.section().dialog(), nullptr);
  EXPECT_EQ(s.section().dialog()->textFieldUp().text(), "新书源");
  // Taken before the two edits that keep the address; the same count after them shows that neither
  // fetched the feed.
  const size_t fetches = s.service.requestCount("/new.xml");
  s.submit("新书源", s.service.url("/new.xml"));
  EXPECT_EQ(s.alertText(), "");
  EXPECT_EQ(s.section().dialog(), nullptr);
  s.section().didSelectItem(s.tileAt(4));
  s.submit("改名", s.service.url("/new.xml"));
  // Read without waiting first: a change of name alone starts no configuring at all.
  EXPECT_FALSE(s.section().isConfiguring());
  EXPECT_EQ(s.service.requestCount("/new.xml"), fetches) << "no fetch for a new name";
  EXPECT_EQ(VevAvovSQLite().getAllOpds()[1]->title, "改名");
  EXPECT_EQ(s.tileAt(4).labelTitle(), "改名");

  // A changed address: fetched, then only name and address stored.
  s.section().didSelectItem(s.tileAt(3));
  s.submit("搬家", s.service.url("/moved.xml"));
  ASSERT_TRUE(s.waitForConfiguring());
  EXPECT_EQ(s.service.requestCount("/moved.xml"), 1u);
  stored = VevAvovSQLite().getAllOpds();
  EXPECT_EQ(stored[0]->title, "搬家");
  EXPECT_EQ(stored[0]->linkUrl, s.service.url("/moved.xml"));
  EXPECT_EQ(stored[0]->subTitle, "旧的副标题") << "the other fields stay";

  // A delete that fails keeps the tile.
  const std::string file = VevAvovSQLite().databasePath();
  // With the database file moved away the delete cannot succeed. The tile has to stay then, or the
  // screen would show less than the database holds. The file is moved back before the real
  // deletions.
  std::filesystem::rename(file, file + ".away");
  s.section().didDeleteItem(s.tileAt(3));
  EXPECT_EQ(s.home->hintBox().message(), StoreCatalogueSection::kDeleteFailedText);
  EXPECT_EQ(s.section().listView().countOfItems(), 5u);
  std::filesystem::rename(file + ".away", file);

  // Deleting the last user catalogue leaves edit mode and hides "编辑"; the built-in tiles stay.
  s.section().didDeleteItem(s.tileAt(4));
  s.section().didDeleteItem(s.tileAt(3));
  s.ui.advance(UserVevAvovListView::kLayoutDuration + 0.4);  // the tiles, then the section
  EXPECT_EQ(s.section().listView().countOfItems(), 3u);
  EXPECT_TRUE(VevAvovSQLite().getAllOpds().empty());
  EXPECT_FALSE(s.section().listView().isEditing());
  EXPECT_TRUE(s.section().editButton().isHidden());
  EXPECT_TRUE(s.section().addButton().isUserInteractionEnabled());
  // Three tiles in the list look plus 1, as in the layout test's 2 * 40 + 1, and 50 more for the
  // rest of the header. This shows that the section has shrunk with its list.
  EXPECT_EQ(s.section().header().frame().size.height, 3 * StoreCatalogueSection::kTileHeight + 1 + 50);

  // "页海集" opens the built-in collection.
  s.ui.tap(s.tileAt(0));
  s.ui.advance(0.6);
  EXPECT_NE(dynamic_cast<SystemVevAvovBooksCon*>(s.top()), nullptr);
}

// calibre's content server: a catalogue as most servers write one.

namespace {

// The row of the entry with this title in the screen's list.
std::optional<int64_t> rowTitled(const UserVevAvovBooksCon& screen, const std::string& title) {
  // A list that is not loaded gives no row, and so does a title not found. The optional is needed
  // because row 0 is a valid answer and must not read as "none"; with equal titles the first one
  // wins.
  if (!screen.listData()) return std::nullopt;
  for (size_t i = 0; i < screen.listData()->size(); ++i) {
    if ((*screen.listData())[i]->title == title) return static_cast<int64_t>(i);
  }
  return std::nullopt;
}

// Whether a picture is calibre's cover of the library's books (its colour, within
// what JPEG and calibre's thumbnails change), not the default cover.
bool isCalibreCover(const UIImagePtr& image) {
  // Samples the centre pixel, away from edges where scaling mixes colours. Each channel may differ
  // by 24 either way, so a wanted 100 accepts 76 to 124. A null or tiny picture counts as no
  // cover.
  if (!image || image->pixelWidth() < 4 || image->pixelHeight() < 4) return false;
  const UIImage::RGBA p = image->pixelAt(image->pixelWidth() / 2, image->pixelHeight() / 2);
  const auto near = [](uint8_t value, uint8_t wanted) { return std::abs(int(value) - int(wanted)) <= 24; };
  return near(p.r, CalibreServer::kCoverRed) && near(p.g, CalibreServer::kCoverGreen) &&
         near(p.b, CalibreServer::kCoverBlue);
}

// An image view under `view` that shows calibre's cover.
bool showsCalibreCover(const UIView& view) {
  // Searches depth first, the view itself before its children, and stops at the first match. It
  // looks at the image views' pictures alone, not at whether a view is hidden.
  if (const auto* image = dynamic_cast<const UIImageView*>(&view); image && isCalibreCover(image->image())) return true;
  for (const auto& child : view.subviews()) {
    if (showsCalibreCover(*child)) return true;
  }
  return false;
}

// Adds the server as a catalogue through the add dialog (with the login when it
// asks for one), then browses, pages, searches and takes a book onto the shelf;
// the books' covers come from the server with the login too.
void useCalibreCatalogue(CalibreServer::Login login) {
  // A null server ends the run here, with the failure text saying why it could not be had.
  CalibreServer* server = CalibreServer::shared(login);
  ASSERT_NE(server, nullptr) << CalibreServer::failure();
  SectionScreens s;
  const std::string address = server->opdsUrl();

  // Adding: the root feed asks for the login where the server has one.
  s.ui.tap(s.section().addButton());
  s.submit("书房", address);
  ASSERT_TRUE(s.waitForConfiguring());
  // The login dialog answered with "提交" (its button, whatever else is on the screen).
  const auto submitLogin = [&](const std::string& user, const std::string& password) {
    loginAlert* dialog = s.section().dialog();
    ASSERT_NE(dialog, nullptr);
    s.ui.advance(0.3);
    dialog->textFieldUp().setText(user);
    dialog->textFieldDown().setText(password);
    // Index 1 is the submit button, index 0 cancel. Calling the handler directly skips the search
    // for the button by title.
    s.section().loginAlertButtonTouchUpInside(*dialog, 1);
    s.ui.advance(0.3);
  };
  if (login != CalibreServer::Login::None) {
    ASSERT_NE(s.section().dialog(), nullptr) << "the catalogue's login is asked for";
    EXPECT_EQ(s.section().dialog()->tag(), StoreCatalogueSection::kLoginDialogTag);
    EXPECT_NE(s.ui.findView("书房登录"), nullptr);
    EXPECT_TRUE(s.section().dialog()->textFieldDown().isSecureTextEntry());
    // A wrong password goes first, so the run covers a refused login as well as an accepted one;
    // the dialog must return without the catalogue being stored.
    submitLogin(CalibreServer::kUser, "wrong");
    ASSERT_TRUE(s.waitForConfiguring());
    ASSERT_NE(s.section().dialog(), nullptr) << "a refused login is asked for again";
    submitLogin(CalibreServer::kUser, CalibreServer::kPassword);
    ASSERT_TRUE(s.waitForConfiguring());
  }
  EXPECT_EQ(s.section().dialog(), nullptr);
  // Three built-in entries, the fixture's stored catalogue and the new one.
  ASSERT_EQ(s.section().userVevAvovs().size(), 5u)
      << "the catalogue is stored; the hint: " << s.home->hintBox().message();
  const auto catalogue = s.section().userVevAvovs().back();
  EXPECT_EQ(catalogue->title, "书房");
  EXPECT_EQ(catalogue->linkUrl, address);
  // The search address is stored as a template with its parameter still in place; the words are
  // filled in when a search is made.
  EXPECT_NE(catalogue->searchUrl.find(VevAvovXmlPaser::kSearchTermsParameter), std::string::npos) << catalogue->searchUrl;
  const auto kept = CatalogueLogins::loginFor(address);
  if (login == CalibreServer::Login::None) {
    EXPECT_EQ(kept, std::nullopt);
  } else {
    // The third value is true for Basic alone. With Digest it must be false, so that the kept
    // login is not sent as Basic credentials.
    EXPECT_EQ(kept, (CatalogueLogins::Login{CalibreServer::kUser, CalibreServer::kPassword,
                                            login == CalibreServer::Login::Basic}));
  }

  // Browsing: the root's navigation entries, without asking again.
  s.section().didSelectItem(s.tileAt(4));
  s.ui.advance(0.6);
  auto* root = dynamic_cast<UserVevAvovBooksCon*>(s.top());
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(s.waitForPage(*root));
  EXPECT_EQ(root->loginDialog(), nullptr);
  const auto byTitle = rowTitled(*root, "By Title");
  ASSERT_TRUE(byTitle) << "calibre's navigation entries";
  root->didSelectRowAtIndexPath(root->table(), NSIndexPath::indexPathForRow(*byTitle, 0));
  s.ui.advance(0.6);
  auto* books = dynamic_cast<UserVevAvovBooksCon*>(s.top());
  // Makes sure that a second screen was opened; the root stays below it on the stack and is used
  // again for the search.
  ASSERT_NE(books, root);
  ASSERT_NE(books, nullptr);
  ASSERT_TRUE(s.waitForPage(*books));
  ASSERT_TRUE(books->listData());
  // The library's two books come one a page, so the paging step has something left to fetch.
  ASSERT_EQ(books->listData()->size(), 1u) << "one book a page";
  EXPECT_FALSE(books->haveLoadedAll());

  // Paging: the next page, then the end.
  books->loadMoreTableFooterDidTriggerLoadMore(books->footer());
  ASSERT_TRUE(s.waitForPage(*books));
  ASSERT_EQ(books->listData()->size(), 2u);
  for (const auto& entry : *books->listData()) {
    EXPECT_EQ(entry->catalogType, Opds_Catalog::kCatalogBook) << entry->title;
    EXPECT_EQ(entry->mediaType, Opds_Catalog::kMediaEpub);
  }
  EXPECT_TRUE(rowTitled(*books, CalibreServer::kFirstTitle));
  EXPECT_TRUE(rowTitled(*books, CalibreServer::kSecondTitle));
  // The rows' covers: calibre's thumbnails (a server behind a login refuses them
  // without it, and the default cover stays).
  s.ui.advance(0.1);
  // Covers arrive after their rows are shown, so each row's cover is waited for instead of read
  // once. Two rows, since both pages have been loaded by now.
  for (int64_t row = 0; row < 2; ++row) {
    auto* cell = dynamic_cast<VevAvovListCell*>(books->table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    ASSERT_NE(cell, nullptr) << "row " << row;
    EXPECT_TRUE(s.waitFor([&] { return isCalibreCover(cell->coverView().image()); })) << "the cover of row " << row;
  }

  // Searching: the words in place of the template's search terms.
  root->searchWord("静夜");
  s.ui.advance(0.6);
  auto* found = dynamic_cast<UserVevAvovBooksCon*>(s.top());
  ASSERT_NE(found, nullptr);
  ASSERT_TRUE(found->isSearchList());
  ASSERT_TRUE(s.waitForPage(*found));
  ASSERT_TRUE(found->listData());
  ASSERT_EQ(found->listData()->size(), 1u);
  EXPECT_EQ(found->listData()->front()->title, CalibreServer::kSecondTitle);

  // The detail screen's record is a catalogue book too (its download carries the login).
  found->didSelectRowAtIndexPath(found->table(), NSIndexPath::indexPathForRow(0, 0));
  s.ui.advance(0.6);
  auto* detail = dynamic_cast<BookDetailCon*>(s.top());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->bookInfo()->m_n_bookSource, Download::kCatalogueSource);
  EXPECT_TRUE(s.waitFor([&] { return showsCalibreCover(*detail->view()); })) << "the detail screen's cover";
  s.navigation->popViewControllerAnimated(false);
  s.ui.advance(0.3);
  ASSERT_EQ(s.top(), found);

  // Onto the shelf: the shelf's download reaches the server with the kept login.
  found->downloadBookAtIndex(0);
  ASSERT_EQ(s.downloads.size(), 1u);
  // The notification is caught by the fixture and no shelf acts on it, so the test hands a copy of
  // the record to a Download of its own, as the shelf would.
  auto book = std::make_shared<book_info>(s.downloads.front());
  EXPECT_EQ(book->m_n_bookSource, Download::kCatalogueSource);
  EXPECT_EQ(book->m_n_bookType, book_info::kTypeEpub);
  freshPrivateFolder();
  auto delegate = std::make_shared<RecordingDownloadDelegate>();
  auto download = Download::create();
  // Set before the download starts, so that its first message cannot be missed.
  download->setDelegate(delegate);
  download->setBookInfo(book);
  // A path below the private folder, with the book's id as both folder and file name; the reader
  // below opens the same path with that folder in front.
  const std::string file = book->m_fvid + "/" + book->m_fvid + ".epub";
  download->download(book->m_remote_book_url, file, false);
  ASSERT_TRUE(s.waitFor([&] { return !delegate->messages.empty(); }));
  // Compares the whole list of codes, so an error reported before or after completion would fail
  // as well.
  ASSERT_EQ(delegate->codes(), (std::vector<int32_t>{DURozoveriDelegate::kComplete}))
      << delegate->messages.front().extraInfo;
  // The shelf's copy of the cover, fetched as the download starts.
  EXPECT_FALSE(ShelfListDownloads::downloadCover(book).empty());
  const std::string coverFile = BookFileManager::baseFolder(*book) + "/" + book->m_fvid + "/Cover" + book->m_fvid + ".jpg";
  EXPECT_TRUE(isCalibreCover(UIImage::imageWithContentsOfFile(coverFile))) << "the shelf's cover";

  // Opening the book: the EPUB as calibre serves it (its package rewritten with the
  // library's metadata), read by the reader's opener: its chapter's text in the
  // content records.
  const std::string path = Download::privateFolder() + "/" + file;
  // Opens the downloaded file with the reader itself, which shows that the bytes are a readable
  // book and not, say, a login page saved under that name.
  CZEpubReader opener;
  ASSERT_EQ(opener.OpenFile(path), 0);
  CBook& opened = *opener.GetBook();
  std::u32string text;
  for (const std::string& chapter : opened.spine.GetVSpine()) {
    // A spine item that cannot be read is skipped. The sentence may stand in any chapter, so the
    // text of the readable ones is gathered before the search.
    if (opener.ReadFileByFilePath(chapter) < 0) continue;
    for (const auto& record : opened.contents) text += record->text();
  }
  EXPECT_NE(text.find(U"床前明月光，疑是地上霜。"), std::u32string::npos);
}

}  // namespace

// Each way of logging in is a test of its own, so a failure names it. The run without login skips
// the dialog steps and expects no login to be kept.
TEST(CalibreCatalogue, WithoutLogin) { useCalibreCatalogue(CalibreServer::Login::None); }
TEST(CalibreCatalogue, WithDigestLogin) { useCalibreCatalogue(CalibreServer::Login::Digest); }
TEST(CalibreCatalogue, WithBasicLogin) { useCalibreCatalogue(CalibreServer::Login::Basic); }

TEST(StoreCatalogueSection, ARootFeedBehindALoginIsAddedWithItAndTheLoginGoesWithIt) {
  SectionScreens s;
  // Its own port makes it another origin than the fixture's service, where the already stored
  // catalogue lives. The login must not spread there, and that catalogue must not keep this
  // server's login alive later.
  FakeService server;  // a catalogue server of its own
  server.on("/root.xml", protectedFeed(catalogueFeed(bookEntry("书一", "application/epub+zip", "/b1.epub"))));
  const std::string address = server.url("/root.xml");
  const auto answerLogin = [&](const std::string& user, const std::string& password, long button) {
    loginAlert* dialog = s.section().dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->tag(), StoreCatalogueSection::kLoginDialogTag);
    s.ui.advance(0.3);
    dialog->textFieldUp().setText(user);
    dialog->textFieldDown().setText(password);
    // Button 0 cancels and 1 submits. The texts are filled in for both, so the cancel case also
    // shows that typed credentials are dropped.
    s.section().loginAlertButtonTouchUpInside(*dialog, button);
    s.ui.advance(0.3);
  };

  // Cancelling the login stores nothing.
  s.ui.tap(s.section().addButton());
  s.submit("馆藏", address);
  ASSERT_TRUE(s.waitForConfiguring());
  EXPECT_NE(s.home->hintBox().message(), StoreCatalogueSection::kUnreadableText);
  answerLogin("reader", "pw", 0);
  EXPECT_EQ(s.section().dialog(), nullptr);
  EXPECT_EQ(s.section().userVevAvovs().size(), 4u);
  // One request: the one that was refused before the dialog opened.
  EXPECT_EQ(server.requestCount("/root.xml"), 1u);

  // An empty password asks again without a request; the login then adds the catalogue.
  s.ui.advance(0.5);
  s.ui.tap(s.section().addButton());
  s.submit("馆藏", address);
  ASSERT_TRUE(s.waitForConfiguring());
  answerLogin("reader", " ", 1);
  // The second addition made the second request. The blank password adds none, and the next answer
  // finds the login dialog open again.
  EXPECT_EQ(server.requestCount("/root.xml"), 2u);
  answerLogin("  reader ", "pw", 1);
  ASSERT_TRUE(s.waitForConfiguring());
  ASSERT_EQ(s.section().userVevAvovs().size(), 5u);
  EXPECT_EQ(s.section().userVevAvovs().back()->title, "馆藏");
  EXPECT_EQ(server.lastRequest("/root.xml").header("Authorization"), basic("reader", "pw"));
  // The login is kept under the catalogue's address with the trimmed name, and true because this
  // server asked for Basic.
  EXPECT_EQ(CatalogueLogins::loginFor(address), (CatalogueLogins::Login{"reader", "pw", true}));
  EXPECT_EQ(CatalogueLogins::loginFor(s.stored.linkUrl), std::nullopt) << "not the other server's";

  // Opening it uses the kept login.
  s.section().didSelectItem(s.tileAt(4));
  s.ui.advance(0.6);
  auto* screen = dynamic_cast<UserVevAvovBooksCon*>(s.top());
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(s.waitForPage(*screen));
  EXPECT_EQ(screen->loginDialog(), nullptr);
  ASSERT_TRUE(screen->listData());
  screen->goBack();
  s.ui.advance(0.6);

  // Deleting the server's last catalogue removes its login.
  s.ui.tap(s.section().editButton());
  s.section().didDeleteItem(s.tileAt(4));
  s.ui.advance(UserVevAvovListView::kLayoutDuration + 0.4);
  EXPECT_EQ(s.section().userVevAvovs().size(), 4u);
  // No other stored catalogue uses this server, so its login goes with the tile and does not
  // linger in the keychain.
  EXPECT_EQ(CatalogueLogins::loginFor(address), std::nullopt);
}
