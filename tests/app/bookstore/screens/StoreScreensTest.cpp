/*
 * Drives the book store's list, detail, home and collection screens through a real navigation
 * stack, with a fake service answering their requests. Each test builds a StoreScreens, registers
 * replies for the service paths it needs, pushes a screen, waits on the main run loop until
 * loading ends, and then checks table rows, hint texts, recorded requests and the screen on top.
 * Download and reading-record notifications are caught in the fixture's vectors, so a tap can be
 * checked without a real download. Replies must be registered before a screen is pushed, because
 * showing it starts the loading. Login state, the visible alert box, the picture cache and the
 * screen makers are shared across the process, so tests undo or keep apart what they put there.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/bookstore/screens/BookDetailCon.h"
#include "app/bookstore/screens/BookListController.h"
#include "app/bookstore/screens/BookStoreRecommendCon.h"
#include "app/bookstore/screens/StoreScreenParts.h"
#include "app/bookstore/screens/StoreShelving.h"
#include "app/bookstore/screens/SystemVevAvovBooksCon.h"
#include "app/bookstore/screens/VevAvovMenuView.h"
#include "app/bookstore/screens/VevAvovSearchCon.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/screens/fvShelf.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/Md5.h"
#include "platform/kits/ImageCache.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

constexpr const char* kHotBooks = "/apis/bookrack/hotBooks.jspx";
constexpr const char* kSearch = "/apis/bookrack/epubBookSearch.jspx";
constexpr const char* kRecommend = "/apis/bookrack/recommendBooks.jspx";

Json bookItem(int n, const std::string& extension = "epub") {
  const std::string id = "b" + std::to_string(n);
  return Json{{"title", "书" + std::to_string(n)}, {"author", "作者" + std::to_string(n)},
              {"bookCover", n % 2 ? "" : "http://127.0.0.1:1/c.jpg"},
              {"downloadUrl", "http://books.test/" + id + "." + extension}, {"rzid", id},
              {"summary", "简介"}, {"issued", "2015"}, {"bookType", "1"}, {"fileType", ""}, {"source", 1}};
}

// The announced total is independent of the number of books served, so a reply can promise more
// than it delivers. page(20, 20, 40) lists b20 to b39 out of 40, while page(0, 0, 30) lists
// nothing yet still announces 30.
Json page(int first, int count, int allCount) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) list.push_back(bookItem(first + i));
  return Json{{"result", 1}, {"msg", {{"allCount", allCount}, {"pageCount", 0}, {"list", list}}}};
}

// Someone logged in (the store's record of added books needs a login).
void logIn(const std::string& uid) {
  // Signing in must come first, because the next line copies the user held by AppState. The login
  // flag is set on that copy, which then replaces the shared user as a whole. The login outlives
  // the fixture, so tests that use it call StoreTestHome::signOut afterwards.
  StoreTestHome::signIn(uid, "100");
  auto user = std::make_shared<User_Infor>(*AppState::shared().userInfor());
  user->bLogin = true;
  AppState::shared().setUserInfor(user);
}

// The same page as raw text, for handlers that fill in an answer's body themselves.
std::string pageText(int first, int count, int allCount) { return jsonCompact(page(first, count, allCount)); }

// The store's screens on a navigation stack over a plain root, the service a
// loopback fake, the shelf database as shipped; "downloadBook" and
// "RecBookInfoToServer" are caught.
struct StoreScreens {
  // The plain root lets a tested screen be popped like any other and gives the window something to
  // show before the first push.
  StoreScreens() {
    root = std::make_shared<UIViewController>();
    navigation = std::make_shared<UINavigationController>();
    navigation->setNavigationBarHidden(true);
    navigation->pushViewController(root, false);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    auto& center = NSNotificationCenter::defaultCenter();
    // The notification's object is taken to be a book_info and copied at once, so a test sees the
    // record as it was when posted, even if the screen changes its own record afterwards.
    tokens.push_back(center.addObserverForName(fvShelf::kDownloadBook, nullptr, [this](const NSNotification& n) {
      downloads.push_back(*static_cast<const book_info*>(n.object));
    }));
    // Each post adds its whole userInfo, which is itself a list: records[0][0] is the first entry
    // of the first post.
    tokens.push_back(center.addObserverForName("RecBookInfoToServer", nullptr, [this](const NSNotification& n) {
      records.push_back(n.userInfo);
    }));
  }
  // The observer blocks capture this, so they have to go before the vectors they write to. An
  // alert box still open is closed as well, because visibleAlert is shared and the next fixture
  // would find it.
  ~StoreScreens() {
    for (const auto& token : tokens) NSNotificationCenter::defaultCenter().removeObserver(token);
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
  }
  void push(const std::shared_ptr<UIViewController>& screen) {
    navigation->pushViewController(screen, false);
    ui.advance(0.1);
  }
  bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 10); }
  std::shared_ptr<BookListController> openList(const BookListRequest& request) {
    auto list = BookListController::create(request);
    push(list);
    return list;
  }
  // The comma expression advances the interface only after loading has ended, so the table and
  // hint box are laid out before the checks. A timeout skips the advance and returns false. If
  // nothing is loading, as after a pull that sent no request, the wait ends at once.
  bool waitForPage(BookListController& list) {
    return waitFor([&] { return !list.isLoading(); }) && (ui.advance(0.05), true);
  }

  // The order of these members matters: settings takes its host address from service.baseUrl(), so
  // service must be constructed before it. Destruction runs in reverse, which restores the
  // settings while the service still exists.
  ShelfTestHome home;
  UIDriver ui;
  FakeService service;
  // The pictures come along, so the screens look as they do in the client.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  std::shared_ptr<UIViewController> root;
  std::shared_ptr<UINavigationController> navigation;
  std::vector<NSNotificationCenter::ObserverToken> tokens;
  std::vector<book_info> downloads;
  std::vector<Json> records;
};

// List type 1 is the one served from kHotBooks, where cateID travels as the query value cataId:
// category(7) asks with cataId=7.
BookListRequest category(int32_t id) {
  BookListRequest request;
  request.title = "热门";
  request.listType = 1;
  request.cateID = id;
  return request;
}

}  // namespace

TEST(BookListController, PagesFooterAndHintsByReply) {
  // One row of the table describes a whole visit to the list: the replies served, the number of
  // pulls, and the state expected at the end. The counts are totals including the first page,
  // which loads without a pull.
  struct Case {
    const char* name;
    std::vector<std::string> pages;  // the replies, in order; the last repeats
    int pulls;                 // load-more triggers after the first page
    size_t rows;
    size_t requests;
    bool footerShown;
    int32_t nextPage;
    const char* hint;          // the hint box's last text, or nullptr
  };
  // In the second case 20 and 20 books reach the announced 40, so the second pull sends nothing: 2
  // requests, next page 3. In the third, 20 of 30 arrive and the following page is empty, so the
  // page number stays at 2, the footer stays, and the second pull asks again: 3 requests. Replies
  // without usable books leave the next page at 1.
  const std::vector<Case> cases = {
      {"20 of 20: one page", {pageText(0, 20, 20)}, 1, 20, 1, false, 2, nullptr},
      {"40 in two pages, no third", {pageText(0, 20, 40), pageText(20, 20, 40)}, 2, 40, 2, false, 3, nullptr},
      {"more announced than served", {pageText(0, 20, 30), pageText(0, 0, 30)}, 2, 20, 3, true, 2, nullptr},
      {"not JSON", {"<html>"}, 0, 0, 1, false, 1, StoreScreenParts::kLoadFailedText},
      {"no msg", {R"({"result":1})"}, 0, 0, 1, false, 1, nullptr},
      {"books that are not objects", {R"({"result":1,"msg":{"allCount":2,"list":[1,"x"]}})"}, 0, 0, 1, false, 1,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreScreens s;
    // The counter lives behind a shared pointer because the handler's own captures are const and
    // the handler is kept by the service beyond this statement.
    auto replies = std::make_shared<size_t>(0);
    const auto pages = c.pages;
    s.service.on(kHotBooks, [replies, pages](const FakeService::Request&) {
      FakeService::Answer answer;
      // Clamping the index repeats the last reply. With two pages, requests 0, 1 and 2 get pages
      // 0, 1 and 1, so a surplus request shows up as a wrong request count instead of reading past
      // the vector.
      answer.body = pages[std::min((*replies)++, pages.size() - 1)];
      return answer;
    });
    auto list = s.openList(category(7));
    ASSERT_TRUE(s.waitForPage(*list));
    for (int pull = 0; pull < c.pulls; ++pull) {
      list->loadMoreTableFooterDidTriggerLoadMore(list->footer());
      ASSERT_TRUE(s.waitForPage(*list));
    }
    EXPECT_EQ(list->table().numberOfRowsInSection(0), static_cast<int64_t>(c.rows));
    const auto requests = s.service.requestsTo(kHotBooks);
    EXPECT_EQ(requests.size(), c.requests);
    // The guard keeps back() off an empty vector when the count above has already failed, since
    // EXPECT_EQ lets the test go on.
    if (!requests.empty()) { EXPECT_EQ(requests.back().queryValue("cataId"), "7"); }
    EXPECT_EQ(!list->footer().isHidden() && list->footer().enable(), c.footerShown);
    // A hidden footer alone does not mean everything is loaded: after a broken reply the footer is
    // hidden too, but with no rows the list must not count as complete.
    EXPECT_EQ(list->isAllLoaded(), !c.footerShown && c.rows > 0);
    EXPECT_EQ(list->nextPage(), c.nextPage);
    if (c.hint) {
      EXPECT_EQ(list->hintBox().message(), c.hint);
    } else {
      // Cases without a hint only rule out the load-failed text. A reply that is valid JSON but
      // holds no usable books is thus told apart from one that cannot be parsed.
      EXPECT_NE(list->hintBox().message(), StoreScreenParts::kLoadFailedText);
    }
  }
}

TEST(BookListController, SearchesWithAndWithoutAWord) {
  StoreScreens s;
  // The total of 0 makes the search with a word end in the same nothing-found text as the search
  // without one, so only the recorded requests tell the two apart.
  s.service.onJson(kSearch, page(0, 0, 0));
  BookListRequest request;
  request.listType = 2;
  request.cateID = 2;
  auto empty = s.openList(request);
  ASSERT_TRUE(s.waitForPage(*empty));
  EXPECT_EQ(empty->hintBox().message(), BookListController::kNothingFoundText);
  EXPECT_TRUE(s.service.requestsTo(kSearch).empty()) << "no word, no request";

  // The request is reused, so list type 2 and cateID 2 carry over. For a search the cateID is sent
  // as bookType, which is why the query below holds "2".
  request.searchWord = "春江";
  auto found = s.openList(request);
  ASSERT_TRUE(s.waitForPage(*found));
  ASSERT_EQ(s.service.requestsTo(kSearch).size(), 1u);
  EXPECT_EQ(s.service.requestsTo(kSearch)[0].queryValue("kw"), "春江");
  EXPECT_EQ(s.service.requestsTo(kSearch)[0].queryValue("bookType"), "2");
  EXPECT_EQ(found->hintBox().message(), BookListController::kNothingFoundText);
}

TEST(BookListController, DownloadButtonByFileTypeAndRowReuse) {
  StoreScreens s;
  logIn("u1");
  // With fileType empty, the extension in the address is what tells the three formats apart, and
  // the capitals in EPUB check that its case does not matter.
  Json list = Json::array({bookItem(1, "EPUB"), bookItem(2, "mobi"), bookItem(3, "pdf")});
  list[0]["fileType"] = "";
  s.service.onJson(kHotBooks, Json{{"result", 1}, {"msg", {{"allCount", 3}, {"list", list}}}});
  auto screen = s.openList(category(1));
  ASSERT_TRUE(s.waitForPage(*screen));
  ASSERT_EQ(screen->books()->size(), 3u);
  // The cell is looked up anew on each call, because a reload may give the row another cell. The
  // result is null if the row has no cell on screen or the cell has another class, so both rows
  // are asserted once before use.
  auto cellAt = [&](int64_t row) {
    return dynamic_cast<VevAvovListCell*>(screen->table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
  };
  ASSERT_TRUE(cellAt(0) && cellAt(1));
  EXPECT_TRUE(cellAt(0)->downloadButton().isEnabled());

  s.ui.tap(cellAt(1)->downloadButton());  // mobi: the reading record, but no download and no box
  EXPECT_TRUE(s.downloads.empty());
  EXPECT_TRUE(cellAt(1)->downloadButton().isEnabled());
  // The mobi tap has already posted a record. Dropping it here makes the later count of one belong
  // to the EPUB tap alone.
  s.records.clear();
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);

  s.ui.tap(cellAt(0)->downloadButton());  // EPUB in capitals: type 4
  ASSERT_EQ(s.downloads.size(), 1u);
  EXPECT_EQ(s.downloads[0].m_n_bookType, 4);
  EXPECT_EQ(s.downloads[0].m_fvid, "b1");
  EXPECT_EQ(s.downloads[0].m_n_status, -1);
  EXPECT_EQ(s.downloads[0].m_remote_book_url, "http://books.test/b1.EPUB");
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), StoreShelving::kOnShelfMessage);
  EXPECT_EQ(UIAlertView::visibleAlert()->buttonTitleAtIndex(0), StoreShelving::kToShelfTitle);
  // Button 0 leads to the shelf, so the box is closed with index 1 to keep the list on top for the
  // checks that follow.
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(1, false);
  s.ui.advance(0.5);
  // The caught copy still says -1, the status at the time of the post, while the list's own record
  // has moved on to 2, the value the detail screen's cases call downloading. The button of row 0
  // follows this record.
  EXPECT_EQ((*screen->books())[0]->m_n_status, 2);
  EXPECT_FALSE(cellAt(0)->downloadButton().isEnabled()) << "the done mark";
  EXPECT_TRUE(cellAt(1)->downloadButton().isEnabled()) << "the download mark";
  EXPECT_NE(cellAt(1)->downloadButton().currentImage(), nullptr);
  s.ui.advance(1.2);
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("bookstore-list-download-states.png")));
  ASSERT_EQ(s.records.size(), 1u) << "a store book of a signed-in user";
  EXPECT_EQ(s.records[0][0]["key"], "b1");
  EXPECT_EQ(s.records[0][0]["op"], "1");
  EXPECT_EQ(s.records[0][0]["uid"], "u1");

  // Row 1 has no cover address: whatever the row showed before, the default cover.
  VevAvovListCell& reused = *cellAt(1);
  // The first address plays the row shown earlier. The empty one must also clear the address
  // remembered for the view; looking at the picture alone would prove nothing, as other.jpg may
  // never have arrived.
  reused.setCoverWithAddress("http://127.0.0.1:1/other.jpg");
  reused.setCoverWithAddress("");
  EXPECT_EQ(imageURL(reused.coverView()), "");
  StoreTestHome::signOut();
}

namespace {

// The fvid doubles as rzid, so passing an empty string removes both: the detail screen then has to
// derive the fvid from the address, and it posts no record. The type starts at -1 and is settled
// on download, for example as 4 for an .EPUB address. Source 7 comes back as "7" in the posted
// record.
std::shared_ptr<book_info> storeBook(const std::string& fvid, const std::string& address) {
  auto book = std::make_shared<book_info>();
  book->m_book_name = "江城记";
  book->m_fvid = fvid;
  book->m_rzid = fvid;
  book->m_remote_book_url = address;
  book->m_n_bookType = -1;
  book->m_n_bookSource = 7;
  book->m_jsonContent = R"({"title":"江城记"})";
  book->m_author = "林清远";
  book->m_publish_date = "2014-03";
  book->m_isbn = "9787000000017";
  book->m_n_pages = 236;
  book->m_publisher = "青川大学出版社";
  book->m_introduce = "江城的四季、街巷与旧事，一部写给城市的随笔集。";
  return book;
}

// Writes the row straight into the shelf database, bypassing any download. ASSERT_TRUE needs a
// function returning void, and a failure leaves this helper only, not the calling test.
void putOnShelf(const std::string& fvid, int status) {
  book_info book;
  book.m_fvid = fvid;
  book.m_book_name = "书 " + fvid;
  book.m_n_status = status;
  ASSERT_TRUE(fvBookSQLite().addBookWithInfor(book));
}

// Keeps one entry per call, so a test can check both which row was reported and that it was
// reported just once.
struct DelegateCalls : BookDetailConDelegate {
  void updateBookDownloadStatusAtIndex(const NSIndexPath& path) override { rows.push_back(path.row); }
  std::vector<int64_t> rows;
};

}  // namespace

TEST(BookDetailCon, ButtonByShelfState) {
  struct Case {
    const char* name;
    std::optional<int> shelfStatus;
    bool canPop;
    const char* title;
    long tag;
    bool enabled;
  };
  // States 2 and 0 look the same: a disabled button with the downloading title. For state 1,
  // canPop decides between an enabled read button and a disabled downloaded one, though the tag is
  // the open tag in both. An empty shelfStatus means the book has no row at all, which is
  // different from status 0.
  const std::vector<Case> cases = {
      {"not on the shelf", std::nullopt, true, BookDetailCon::kDownloadTitle, BookDetailCon::kDownloadTag, true},
      {"downloading", 2, true, BookDetailCon::kDownloadingTitle, BookDetailCon::kDownloadTag, false},
      {"paused", 0, true, BookDetailCon::kDownloadingTitle, BookDetailCon::kDownloadTag, false},
      {"complete", 1, true, BookDetailCon::kReadTitle, BookDetailCon::kOpenTag, true},
      {"complete, from a push", 1, false, BookDetailCon::kDownloadedTitle, BookDetailCon::kOpenTag, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreScreens s;
    // The row goes in after the fixture has set up the shelf's home and before the detail screen
    // exists, because the button is checked right after the push with no notification to refresh
    // it. The fvid must equal the one in the request below.
    if (c.shelfStatus) putOnShelf("d1", *c.shelfStatus);
    BookDetailRequest request;
    request.bookInfo = storeBook("d1", "http://books.test/d1.epub");
    request.canPopToBookShelf = c.canPop;
    auto detail = BookDetailCon::create(request);
    s.push(detail);
    ASSERT_NE(detail->downloadButton(), nullptr);
    EXPECT_EQ(detail->downloadButton()->currentTitle(), c.title);
    EXPECT_EQ(detail->downloadButton()->tag(), c.tag);
    EXPECT_EQ(detail->downloadButton()->isEnabled(), c.enabled);
    if (!c.shelfStatus) { EXPECT_TRUE(s.ui.screenshot(screenshotPath("bookstore-detail-download.png"))); }
    if (c.shelfStatus == 2) { EXPECT_TRUE(s.ui.screenshot(screenshotPath("bookstore-detail-downloading.png"))); }
  }
  StoreScreens s;
  BookDetailRequest request;
  request.bookInfo = storeBook("d2", "");
  auto noAddress = BookDetailCon::create(request);
  s.push(noAddress);
  EXPECT_EQ(noAddress->downloadButton(), nullptr);
  // The notification makes an open detail screen look at its button again. Without an address
  // there is no button to update, and none may appear.
  NSNotificationCenter::defaultCenter().postNotificationName(fvShelf::kBookDidDownLoadedNotification);
  EXPECT_EQ(noAddress->downloadButton(), nullptr);
}

// The cover's picture, once it is there, is fitted into the cover's box by its own
// shape, and the border closes round it: a wide picture lies in the middle, a tall
// one stands in the middle.
TEST(BookDetailCon, TheArrivedCoverIsFittedAndTheBorderFollowsIt) {
  struct Case {
    const char* name;
    CGSize picture;
    CGRect cover;
  };
  // Both results fit a box of 85 by 115 at (10, 10). The wide picture is scaled by 85/200 to 85 by
  // 42.5 and starts at y = 10 + (115 - 42.5) / 2 = 46.25. The tall one is scaled by 115/230 to 23
  // by 115 and starts at x = 10 + (85 - 23) / 2 = 41.
  for (const Case& c : {Case{"wide", CGSizeMake(200, 100), CGRectMake(10, 46.25, 85, 42.5)},
                        Case{"tall", CGSizeMake(46, 230), CGRectMake(41, 10, 23, 115)}}) {
    SCOPED_TRACE(c.name);
    // The case name is part of the address, so the second case cannot pick up the first one's
    // picture from the shared cache.
    const std::string address = std::string("http://img.test/cover-") + c.name + ".png";
    UIGraphicsBeginImageContextWithOptions(c.picture, true, 1);
    if (CGContext* context = UIGraphicsGetCurrentContext()) {
      context->setFillColor(UIColor::colorWithRGB255(46, 94, 140));
      context->fillRect(CGRectMake(0, 0, c.picture.width, c.picture.height));
    }
    auto picture = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    // Storing the picture under the cover's address before the screen is made lets it arrive
    // without any request to the network. Memory only means no file is left on disk.
    ImageCache::sharedImageCache().storeImage(picture, address, ImageCacheStore::MemoryOnly);

    StoreScreens s;
    BookDetailRequest request;
    request.bookInfo = storeBook("c1", "http://books.test/c1.epub");
    request.bookInfo->m_remote_cover_url = address;
    auto detail = BookDetailCon::create(request);
    s.push(detail);
    ASSERT_NE(detail->coverView(), nullptr);
    ASSERT_TRUE(s.waitFor([&] { return detail->coverView()->image() != nullptr; }));
    s.ui.advance(0.1);
    EXPECT_EQ(detail->coverView()->frame(), c.cover);
    // A negative inset enlarges the rectangle, so the border stands 2 outside the picture on each
    // side: for the wide one (8, 44.25, 89, 46.5).
    EXPECT_EQ(detail->coverFrameView()->frame(), CGRectInset(c.cover, -2, -2));
  }
}

TEST(BookDetailCon, DownloadBoxToTheShelfAndTheDelegate) {
  StoreScreens s;
  auto shelf = std::make_shared<UIViewController>();
  // The maker hands out the very shelf object that is pushed below, so the later check can compare
  // pointers. Makers are registered for the whole process, hence the removal further down.
  ScreenMakers::registerRequest<BookShelfRequest>(
      [shelf](const BookShelfRequest&) -> std::shared_ptr<UIViewController> { return shelf; });
  s.navigation->pushViewController(shelf, false);
  logIn("u2");
  auto delegate = std::make_shared<DelegateCalls>();
  BookDetailRequest request;
  // An empty fvid forces the screen to compute one: the MD5 of the address exactly as written,
  // capitals included.
  request.bookInfo = storeBook("", "http://books.test/dd.EPUB");
  auto detail = BookDetailCon::create(request);
  detail->setDelegate(delegate);
  detail->setIndexPath(NSIndexPath::indexPathForRow(4, 0));
  s.push(detail);
  s.ui.tap(*detail->downloadButton());
  ASSERT_EQ(s.downloads.size(), 1u);
  EXPECT_EQ(s.downloads[0].m_fvid, Md5::hex(std::string("http://books.test/dd.EPUB")));
  EXPECT_EQ(s.downloads[0].m_n_bookType, 4);
  EXPECT_EQ(detail->downloadButton()->currentTitle(), BookDetailCon::kDownloadingTitle);
  EXPECT_FALSE(detail->downloadButton()->isEnabled());
  EXPECT_TRUE(s.records.empty()) << "no rzid, no record";
  UIAlertView* box = UIAlertView::visibleAlert();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->tag(), BookDetailCon::kOnShelfAlertTag);
  EXPECT_EQ(box->buttonTitleAtIndex(0), StoreShelving::kToShelfTitle);
  EXPECT_EQ(box->buttonTitleAtIndex(1), StoreShelving::kGotItTitle);
  box->tapButtonAtIndex(0);
  s.ui.advance(0.6);
  EXPECT_EQ(s.navigation->topViewController(), shelf.get()) << "去书架 pops to the shelf on the stack";
  EXPECT_TRUE(delegate->rows.empty()) << "popped past, not left by its back button";

  // Leaving by the back button after a download tells the delegate once.
  auto again = BookDetailCon::create(BookDetailRequest{storeBook("r7", "http://books.test/r7.pdf"), "", "", false});
  again->setDelegate(delegate);
  again->setIndexPath(NSIndexPath::indexPathForRow(4, 0));
  s.push(again);
  s.ui.tap(*again->downloadButton());
  // The first detail screen posted nothing for want of an rzid, so this single record belongs to
  // r7.
  ASSERT_EQ(s.records.size(), 1u) << "a store book with its rzid";
  EXPECT_EQ(s.records[0][0]["src"], "7");
  box = UIAlertView::visibleAlert();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->numberOfButtons(), 1) << "only 知道了 without the way to the shelf";
  box->dismissWithClickedButtonIndex(0, false);
  again->goBack();
  s.ui.advance(0.6);
  EXPECT_EQ(delegate->rows, std::vector<int64_t>{4});
  ScreenMakers::removeMaker(BookShelfRequest::kScreen);

  // No address: the failure box; source 1 and guests post no record.
  StoreTestHome::signOut();
  auto guest = BookDetailCon::create(BookDetailRequest{storeBook("g1", "http://books.test/g1.pdf"), "", "", true});
  s.push(guest);
  // Called directly, because a detail screen whose book has no address shows no download button to
  // tap.
  guest->downloadBookWithRealUrl("", 4);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), BookDetailCon::kNoAddressMessage);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  s.ui.advance(0.5);
  // This time the book's own address is used and the download goes ahead. The count staying at 1,
  // the record left from r7, shows that the missing login alone holds the record back, as g1 does
  // have an rzid.
  guest->downloadButtonPressed();
  EXPECT_EQ(s.records.size(), 1u) << "nobody logged in";
  if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(1, false);
}

TEST(BookDetailCon, RequestsFromJsonKeepTheRecord) {
  auto book = storeBook("j1", "http://books.test/j1.epub");
  book->m_remote_cover_url = "http://img.test/j1.jpg";
  book->m_introduce = "提要";
  const BookDetailRequest request{book, "", "", false};
  const BookDetailRequest back = BookDetailRequest::fromJson(request.toJson());
  ASSERT_TRUE(back.bookInfo);
  EXPECT_EQ(back.bookInfo->m_remote_book_url, book->m_remote_book_url);
  EXPECT_EQ(back.bookInfo->m_remote_cover_url, book->m_remote_cover_url);
  EXPECT_EQ(back.bookInfo->m_introduce, "提要");
  EXPECT_EQ(back.bookInfo->m_n_bookSource, 7);
  // Comparing with a filled optional tells an explicit false from a value lost on the way through
  // JSON.
  EXPECT_EQ(back.canPopToBookShelf, std::optional<bool>(false));
  // Input of the wrong shape, an array or a string in place of the book, must yield a request with
  // a null book and not throw.
  EXPECT_FALSE(BookDetailRequest::fromJson(Json::array()).bookInfo);
  EXPECT_FALSE(BookDetailRequest::fromJson(Json{{"bookInfo", "x"}}).bookInfo);
}

namespace {

// Holds one entry of each kind: type 1 is a book with its own address, type 0 wraps a series.
// Their order matters, since the test selects live item 0 as the book and 1 as the series.
Json recommendReply() {
  return Json{{"result", 1},
              {"msg",
               {{"name", "编辑推荐"},
                {"image", ""},
                {"list",
                 {Json{{"type", 1}, {"title", "山居"}, {"bookPath", "http://books.test/shanju.epub"},
                       {"bookCover", ""}, {"author", "林"}, {"summary", "简介"}, {"rzid", "s1"}},
                  Json{{"type", 0}, {"series", {{"id", 301}, {"name", "青川文丛"}, {"image2", ""}}}}}}}}};
}

// Category c has the id 11 + c and the books 10c and 10c + 1, so the indices show where an item
// came from: row 1 is category 12, named 类1, with b10 and b11.
Json hotReply() {
  Json categories = Json::array();
  for (int c = 0; c < 3; ++c) {
    categories.push_back(Json{{"cataId", 11 + c}, {"name", "类" + std::to_string(c)}, {"image", ""},
                              {"list", {bookItem(10 * c), bookItem(10 * c + 1)}}});
  }
  return Json{{"result", 1}, {"msg", {{"list", categories}}}};
}

// The colour of the line along the bottom of a strip header.
std::optional<UIColor> headerLineColour(HotBookCellContent& strip) {
  // The line is taken to be the header's last subview, so a view added after it would be measured
  // instead. A strip without a header, or with an empty one, gives no colour.
  if (!strip.headerView() || strip.headerView()->subviews().empty()) return std::nullopt;
  return strip.headerView()->subviews().back()->backgroundColor();
}

// Returns null if the row has no cell on screen or the cell holds no strip. The pointer is
// borrowed from the cell's content view and is good only as long as that cell keeps the strip.
HotBookCellContent* stripOfRow(UITableView& table, int64_t row) {
  UITableViewCell* cell = table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
  if (!cell) return nullptr;
  for (const auto& sub : cell->contentView().subviews()) {
    if (auto* strip = dynamic_cast<HotBookCellContent*>(sub.get())) return strip;
  }
  return nullptr;
}

}  // namespace

TEST(BookStoreRecommendCon, OfflineFirstThenRowsStripsAndTaps) {
  StoreScreens s;
  auto online = std::make_shared<std::atomic<bool>>(false);
  // The handler reads the flag at the time of each request, so flipping it later changes both
  // paths at once without registering them again. Offline means status 503 with an empty body.
  auto answer = [online](Json reply) {
    return [online, reply](const FakeService::Request&) {
      FakeService::Answer a;
      a.status = *online ? 200 : 503;
      a.body = *online ? jsonCompact(reply) : "";
      return a;
    };
  };
  s.service.on(kRecommend, answer(recommendReply()));
  s.service.on(kHotBooks, answer(hotReply()));
  auto home = BookStoreRecommendCon::create(BookStoreHomeRequest{});
  s.push(home);
  EXPECT_EQ(home->hintBox().message(), StoreScreenParts::kLoadingText);
  ASSERT_TRUE(s.waitFor([&] { return !home->isLoading(); }));
  EXPECT_EQ(home->table().numberOfRowsInSection(0), 0) << "offline: no rows";
  EXPECT_EQ(home->table().tableFooterView(), nullptr);
  EXPECT_EQ(home->hintBox().message(), StoreScreenParts::kLoadingText) << "no error text";
  EXPECT_EQ(s.service.requestsTo(kRecommend).size(), 1u);
  EXPECT_EQ(s.service.requestsTo(kHotBooks).size(), 1u);

  // Back online: the next showing fetches both again and fills the screen.
  *online = true;
  // Covering the home screen and uncovering it again is what triggers another showing, and with it
  // another fetch after the failed one.
  s.push(std::make_shared<UIViewController>());
  s.navigation->popViewControllerAnimated(false);
  s.ui.advance(0.1);
  // Waiting for isLoading alone could end too early, as it was already false after the offline
  // attempt. The items exist only once the new replies are in.
  ASSERT_TRUE(s.waitFor([&] { return !home->isLoading() && home->tableItems(); }));
  s.ui.advance(0.1);
  // Three rows for the three categories. The recommended books are not a row but the table's
  // footer, and that footer is missing while offline.
  ASSERT_EQ(home->table().numberOfRowsInSection(0), 3);
  EXPECT_EQ(home->table().tableFooterView().get(), &home->recommendStrip());
  EXPECT_EQ(home->table().rectForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)).size.height, 188);
  HotBookCellContent* first = stripOfRow(home->table(), 0);
  HotBookCellContent* second = stripOfRow(home->table(), 1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(headerLineColour(*first), UIColor::colorWithRGB255(237, 159, 47));
  EXPECT_EQ(headerLineColour(*second), UIColor::colorWithRGB255(141, 192, 51));
  EXPECT_EQ(headerLineColour(home->recommendStrip()), UIColor::colorWithRGB255(235, 26, 26));
  EXPECT_NE(s.ui.findView(BookStoreRecommendCon::kMoreTitle), nullptr);
  EXPECT_NE(s.ui.findView(BookStoreRecommendCon::kDefaultTitle), nullptr);
  s.ui.advance(1.2);
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("bookstore-home-strips.png")));

  // Seen once, the lists are kept: another showing fetches nothing.
  s.push(std::make_shared<UIViewController>());
  s.navigation->popViewControllerAnimated(false);
  s.ui.advance(0.1);
  // Two requests in total: the failed one and the successful one. The showing just above must not
  // add a third.
  EXPECT_EQ(s.service.requestsTo(kRecommend).size(), 2u);

  // A recommended book: its detail, the fvid from its address, no rzid.
  ASSERT_GE(home->recommendStrip().liveItems().size(), 2u);
  home->itemDidSelect(*home->recommendStrip().liveItems()[0]);
  s.ui.advance(0.6);
  auto* detail = dynamic_cast<BookDetailCon*>(s.navigation->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->bookInfo()->m_fvid, Md5::hex(std::string("http://books.test/shanju.epub")));
  // The reply did carry the rzid s1, so the empty value shows that it is not taken over for
  // recommended books.
  EXPECT_EQ(detail->bookInfo()->m_rzid, "");
  s.navigation->popViewControllerAnimated(false);
  s.ui.advance(0.1);

  // A series: its book list under its name.
  home->itemDidSelect(*home->recommendStrip().liveItems()[1]);
  s.ui.advance(0.6);
  auto* series = dynamic_cast<BookListController*>(s.navigation->topViewController());
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->request().title, "青川文丛");
  // The reply's numeric id 301 reaches the list request as text.
  EXPECT_EQ(series->request().seriesID, "301");
  s.navigation->popViewControllerAnimated(false);
  s.ui.advance(0.1);

  // "查看更多" of the second row: the category's list.
  home->showMoreOfCategory(1);
  s.ui.advance(0.6);
  auto* more = dynamic_cast<BookListController*>(s.navigation->topViewController());
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->request().listType, 1);
  EXPECT_EQ(more->request().cateID, 12);
  EXPECT_EQ(more->request().title, "类1");
  // The list's page is awaited before popping, so its request does not run on into the next step.
  ASSERT_TRUE(s.waitForPage(*more));
  s.navigation->popViewControllerAnimated(false);
  s.ui.advance(0.1);

  // A category book: its own record.
  ASSERT_FALSE(first->liveItems().empty());
  home->itemDidSelect(*first->liveItems()[0]);
  s.ui.advance(0.6);
  detail = dynamic_cast<BookDetailCon*>(s.navigation->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->bookInfo()->m_rzid, "b0");
}

namespace {

constexpr const char* kCategories = "/apis/bookrack/epubBookCategory.jspx";
constexpr const char* kCategoryBooks = "/apis/bookrack/epubBookCateSearch.jspx";

void serveCollection(FakeService& service, const std::string& categoriesReply) {
  service.onText(kCategories, categoriesReply);
  // The page number shifts the books for 天文: page 1 gives b100 to b119, page 2 b120 to b139, out
  // of 40. Any other category answers with b200 to b202 out of 3, complete on its first page.
  service.on(kCategoryBooks, [](const FakeService::Request& request) {
    FakeService::Answer answer;
    const int pageNumber = std::atoi(request.queryValue("page").c_str());
    answer.body = request.queryValue("category") == "天文" ? pageText(100 + 20 * (pageNumber - 1), 20, 40)
                                                           : pageText(200, 3, 3);
    return answer;
  });
}

}  // namespace

TEST(SystemVevAvovBooksCon, SideMenuCategoriesPagesAndSearch) {
  StoreScreens s;
  serveCollection(s.service, R"({"result":1,"msg":{"list":["天文","地理"]}})");
  SystemVevAvovBooksRequest request;
  request.title = "青箬书坊";
  request.contentType = 3;
  auto screen = SystemVevAvovBooksCon::create(request);
  s.push(screen);
  // Twenty rows need two replies in sequence: the categories, then the first page of the first
  // category, which is selected without a tap.
  ASSERT_TRUE(s.waitFor([&] { return screen->listTableView().numberOfRowsInSection(0) == 20; }));
  s.ui.advance(0.1);
  EXPECT_NE(s.ui.findView("青箬书坊"), nullptr);
  ASSERT_NE(screen->menuView(), nullptr);
  EXPECT_EQ(screen->menuView()->currentItems().size(), 2u);
  EXPECT_NE(screen->searchButton(), nullptr);
  ASSERT_EQ(s.service.requestsTo(kCategories).size(), 1u);
  EXPECT_EQ(s.service.requestsTo(kCategories)[0].queryValue("bookType"), "3");

  // The second page, then everything is loaded and no third page is asked for.
  screen->loadMoreTableFooterDidTriggerLoadMore(screen->pullUpLoadMoreView());
  // Loading state is kept per category, so the wait looks at item 0. Pulling again before it
  // clears would not test the all-loaded rule.
  ASSERT_TRUE(s.waitFor([&] { return !screen->menuItems()[0].isLoadingData; }));
  screen->loadMoreTableFooterDidTriggerLoadMore(screen->pullUpLoadMoreView());
  // The short advance gives an unwanted third request time to show up before the count is checked.
  s.ui.advance(0.2);
  EXPECT_EQ(screen->listTableView().numberOfRowsInSection(0), 40);
  EXPECT_TRUE(screen->menuItems()[0].haveLoadedAll);
  EXPECT_TRUE(screen->pullUpLoadMoreView().isHidden());
  EXPECT_EQ(s.service.requestsTo(kCategoryBooks).size(), 2u);

  // The current category again: nothing; the other one: its books.
  s.ui.tap(*screen->menuView()->viewAtIndex(0));
  EXPECT_EQ(s.service.requestsTo(kCategoryBooks).size(), 2u);
  s.ui.tap(*screen->menuView()->viewAtIndex(1));
  ASSERT_TRUE(s.waitFor([&] { return screen->listTableView().numberOfRowsInSection(0) == 3; }));
  EXPECT_EQ(screen->currentMenuIndex(), 1u);
  EXPECT_EQ(s.service.requestsTo(kCategoryBooks).back().queryValue("category"), "地理");
  s.ui.advance(0.1);
  EXPECT_NE(s.ui.findView("作者:作者200"), nullptr);
  s.ui.advance(1.2);
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("bookstore-collection-menu.png")));

  // A search: the collection's word search in the book list.
  screen->showSearchController();
  s.ui.advance(0.5);
  auto* search = dynamic_cast<VevAvovSearchCon*>(screen->presentedViewController());
  ASSERT_NE(search, nullptr);
  // The search screen's callback is run directly with a word, standing in for typing it. The
  // collection's contentType 3 becomes the cateID of a type 2 list, the field a word search sends
  // as bookType.
  search->searchCallBack()("春江");
  s.ui.advance(0.6);
  auto* results = dynamic_cast<BookListController*>(s.navigation->topViewController());
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->request().title, "“春江”的检索结果");
  EXPECT_EQ(results->request().cateID, 3);
  EXPECT_EQ(results->request().listType, 2);
}

TEST(SystemVevAvovBooksCon, CategoryListOpensACategoryAndBadMenusFail) {
  StoreScreens s;
  serveCollection(s.service, R"({"result":1,"msg":{"list":["天文","地理"]}})");
  SystemVevAvovBooksRequest request;
  request.title = "书库";
  request.contentType = 1;
  // With these two values the screen lists the categories themselves as rows, so there are two
  // rows and no side menu. Selecting row 1 opens 地理 in a second screen of the same class with data
  // type 3, which shows its three books and has no search button.
  request.layoutType = 2;
  request.dataType = 2;
  auto screen = SystemVevAvovBooksCon::create(request);
  s.push(screen);
  ASSERT_TRUE(s.waitFor([&] { return screen->listTableView().numberOfRowsInSection(0) == 2; }));
  EXPECT_EQ(screen->menuView(), nullptr);
  screen->didSelectRowAtIndexPath(screen->listTableView(), NSIndexPath::indexPathForRow(1, 0));
  s.ui.advance(0.6);
  auto* category = dynamic_cast<SystemVevAvovBooksCon*>(s.navigation->topViewController());
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(category->request().dataType, 3);
  EXPECT_EQ(category->searchButton(), nullptr);
  ASSERT_TRUE(s.waitFor([&] { return category->listTableView().numberOfRowsInSection(0) == 3; }));

  // The three replies are a list of the wrong type, a missing msg and text that is not JSON. All
  // must end in the load-failed hint here, unlike in the book list, where a missing msg does not
  // show that text.
  for (const char* bad : {R"({"result":1,"msg":{"list":"天文"}})", R"({"result":1})", "<html>"}) {
    SCOPED_TRACE(bad);
    // Registering again replaces the menu reply for the screen pushed next; the screens already on
    // the stack have finished loading theirs.
    serveCollection(s.service, bad);
    auto failing = SystemVevAvovBooksCon::create(request);
    s.push(failing);
    ASSERT_TRUE(s.waitFor([&] { return failing->hintBox().message() == StoreScreenParts::kLoadFailedText; }));
    EXPECT_EQ(failing->listTableView().numberOfRowsInSection(0), 0);
    EXPECT_TRUE(failing->menuItems().empty());
  }
}
