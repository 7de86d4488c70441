/*
 * Tests the shelf screen as a whole: opening books by call or by tap, the list of recent books,
 * books posted by notification, the login check and the global shelf. Readers are replaced by
 * recording stubs, so a test can tell which screen was asked for and how many were made. Opening
 * finishes later than the call that starts it, so tests wait for it and let interface time pass
 * before they look at the navigation stack or return to the shelf.
 */
#include <gtest/gtest.h>

#include "app/foundation/state/AppState.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/shelf/screens/ShelfScreens.h"
#include "tests/app/shelf/screens/ShelfScreenFixture.h"

namespace {

class ShelfControllerTest : public ShelfScreenFixture {
 protected:
  // Returns an empty name when nothing is on top, so a comparison fails with a readable message
  // instead of reading through a null pointer.
  std::string topName() const { return top() ? ScreenMakers::nameOf(*top()) : ""; }
  // Counts the stubs that were made, not those on the stack, so a second reader is noticed even if
  // it was never pushed or has been popped.
  int stubsNamed(const std::string& name) const {
    int count = 0;
    for (const auto& record : RecordingScreenStub::madeStubs()) count += record.screenName == name;
    return count;
  }
  // Pops without animation and lets half a second pass, so the next open in a loop starts from the
  // shelf and not from the previous reader.
  void backToShelf() {
    navigation->popToViewController(shelf.get(), false);
    ui->advance(0.5);
  }
  int64_t rowsInTable(const std::string& table) {
    return fvBookSQLite().count_in_sql("SELECT * FROM " + table);
  }
};

TEST_F(ShelfControllerTest, EachBookOpensInTheReaderOfItsTypeAndSource) {
  // Type alone does not decide: type 22 goes to a different screen for source 0 and source 1, and
  // type 4 leaves ePubController when its source is 1.
  const struct {
    int type, source;
    const char* reader;  // the screen asked of the screen makers
  } cases[] = {
      {22, 0, "UIPreviewViewController"},
      {22, 1, "ReaderViewController"},
      {4, 0, "ePubController"},
      {5, 0, "ePubController"},
      {6, 0, "ePubController"},
      {book_info::kTypePdf, 0, "ReaderViewController"},
      {31, 0, "ReaderViewController"},
      {4, 1, "ReaderViewController"},
  };
  showShelf();
  int n = 0;
  for (const auto& c : cases) {
    auto book = addBook("o" + std::to_string(n++), 0, "书", 1, c.type);
    book->m_n_book_source = c.source;
    shelf->openBook(book);
    ASSERT_TRUE(awaitOpened());
    EXPECT_EQ(topName(), c.reader) << c.type << "/" << c.source;
    backToShelf();
  }
}

TEST_F(ShelfControllerTest, TheGlobalShelfIsMadeByItsRequestAndByTheFunctionLinksName) {
  ShelfScreens::install();
  const auto global = fvShelf::getGlobalDefaultBookShelf();
  EXPECT_EQ(ScreenMakers::make(BookShelfRequest{}), global);
  EXPECT_EQ(ScreenMakers::make(BookShelfRequest::kScreen, Json{{"type", 0}}), global);
  // Makers are registered for the whole process, so this one is taken out again to keep it from
  // answering requests in later tests.
  ScreenMakers::removeMaker(BookShelfRequest::kScreen);
}

TEST_F(ShelfControllerTest, ATapOnAnImportedOrDownloadedRowOpensItsReader) {
  // Status -1 and status 1 are both complete books, so a tap opens them at once and starts no
  // download.
  addBook("imported", 0, "春江小记", -1, book_info::kTypeEpub);
  addBook("downloaded", 1, "青川图志", 1, book_info::kTypePdf);
  showShelf();
  const struct {
    int row;
    const char* reader;
  } cases[] = {{0, "ePubController"}, {1, "ReaderViewController"}};
  for (const auto& c : cases) {
    ui->tap(rowCentre(c.row));
    ui->advance(0.8);
    ASSERT_TRUE(awaitOpened()) << c.row;
    EXPECT_EQ(topName(), c.reader) << c.row;
    backToShelf();
  }
}

TEST_F(ShelfControllerTest, TwoQuickOpensOpenOneReaderAndTheOpenIsRecorded) {
  auto book = addBook("e1", 0, "山居随笔", 1, book_info::kTypeEpub);
  showShelf();
  shelf->openBook(book);
  // Called again before the main loop has run, while the first open is still under way; this
  // second call must have no effect.
  shelf->openBook(book);
  ASSERT_TRUE(awaitOpened());
  // The condition is never true, so the loop runs for the full 0.2 seconds and gives a second
  // reader the chance to appear before the stubs are counted.
  RunLoop::main().runUntil([] { return false; }, 0.2);
  ui->advance(0.5);
  EXPECT_EQ(stubsNamed("ePubController"), 1);
  EXPECT_EQ(topName(), "ePubController");
  // A second reader on the stack would make this 4.
  EXPECT_EQ(navigation->viewControllers().size(), 3u);
  auto stored = fvBookSQLite().getLocolBookInfoByFVID("e1");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->m_n_openRecords, 1);
  auto recent = fvBookSQLite().EnumRecentBook();
  ASSERT_TRUE(recent && recent->size() == 1u);
  EXPECT_EQ((*recent)[0]->m_fvid, "e1");
  EXPECT_EQ(storedOrders(), (std::vector<int>{0})) << "opening changes no order";
}

TEST_F(ShelfControllerTest, TheEleventhBookDropsTheOldestRecentEntryAndAReopenedOneMovesToTheFront) {
  // Inserts r0 to r10, one more than the list keeps, so the last insert pushes out r0 and leaves
  // r10 in front and r1 at the end.
  for (int i = 0; i < 11; ++i) {
    book_info book;
    book.m_fvid = "r" + std::to_string(i);
    book.m_file_dir = book.m_fvid;
    book.m_book_name = "书" + std::to_string(i);
    shelf->insertToRecentSql(book);
  }
  auto recent = fvBookSQLite().EnumRecentBook();
  ASSERT_EQ(recent->size(), 10u);
  EXPECT_EQ(recent->front()->m_fvid, "r10");
  EXPECT_EQ(recent->back()->m_fvid, "r1") << "r0, the oldest, was dropped";

  book_info again;
  again.m_fvid = "r4";
  again.m_file_dir = "r4";
  // r4 is already in the list, so it is moved and not added: the count stays 10, r1 is not pushed
  // out, and the address passed here is stored with the entry.
  shelf->insertToRecentSql(again, "http://books.test/r4.epub");
  recent = fvBookSQLite().EnumRecentBook();
  ASSERT_EQ(recent->size(), 10u);
  EXPECT_EQ(recent->front()->m_fvid, "r4");
  EXPECT_EQ(recent->front()->m_remote_book_url, "http://books.test/r4.epub");
  EXPECT_EQ(recent->back()->m_fvid, "r1");
}

TEST_F(ShelfControllerTest, APostedBookOnTheShelfOnlyGetsTheAlertAndANewOneComesFirst) {
  addBook("s1", 0, "春江小记");
  addBook("s2", 1, "山居随笔");
  showShelf();
  book_info known;
  known.m_fvid = "s1";
  known.m_book_name = "春江小记";
  // The notification carries a plain pointer to a local record, which has to stay alive until the
  // observers have returned.
  NSNotificationCenter::defaultCenter().postNotificationName(fvShelf::kDownloadBook, &known);
  ui->advance(0.5);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "《春江小记》已在本地书架中");
  EXPECT_EQ(rowsInTable("local_book"), 2);
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"s1", "s2"}));
  // The alert is closed first, so that finding none after the next post shows that a new book
  // raises no alert.
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  ui->advance(0.5);

  book_info fresh;
  fresh.m_fvid = "s3";
  fresh.m_book_name = "青川图志";
  fresh.m_n_bookType = book_info::kTypeEpub;
  fresh.m_remote_book_url = "http://127.0.0.1:9/s3.epub";  // nothing listens: the transfer fails at once
  NSNotificationCenter::defaultCenter().postNotificationName(fvShelf::kDownloadBook, &fresh);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  // No loop or interface time passes after the post, so the book has been stored and the others
  // renumbered by the time the post returns.
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"s3", "s1", "s2"}));
  EXPECT_EQ(storedOrders(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(order(), (std::vector<std::string>{"s3", "s1", "s2"}));
  EXPECT_NE(collection().downloads().controllerFor("s3"), nullptr) << "the list runs its download";
  // Waits up to five seconds for the failing transfer to leave state 2, so the test does not end
  // in the middle of it. The outcome itself is not checked.
  RunLoop::main().runUntil([this] { return collection().dataSource().front()->m_n_status != 2; }, 5);
}

TEST_F(ShelfControllerTest, TheLoginCheckCallsBackOnlyWithADomain) {
  std::optional<std::string> answer;
  // The block captures answer by reference, so giving it a value later changes what the next login
  // check finds without setting the block again.
  shelf->setCheckLoginBlock([&answer] { return answer; });
  std::vector<std::string> called;
  const fvShelf::LoginCallback callback = [&](const std::string& domain) { called.push_back(domain); };
  // The callback travels as a pointer and is called during the post, as the checks directly after
  // it show.
  NSNotificationCenter::defaultCenter().postNotificationName(fvShelf::kNeedCheckLoginNotification, &callback);
  EXPECT_TRUE(called.empty()) << "no user logged in";
  answer = "m.client.test";
  NSNotificationCenter::defaultCenter().postNotificationName(fvShelf::kNeedCheckLoginNotification, &callback);
  EXPECT_EQ(called, (std::vector<std::string>{"m.client.test"}));
}

}  // namespace

// The foundation holds the global shelf without knowing its class: the shell sets
// it at start-up, and the shelf's accessor makes a placeholder when none is set.
TEST_F(ShelfControllerTest, GlobalShelfIsTheHeldOnePreparedForTheCurrentUser) {
  // Nothing has been set yet, so the accessor makes a shelf for "Guest" and also stores it as the
  // held one; the last check of this group compares the two.
  auto placeholder = fvShelf::getGlobalDefaultBookShelf();
  EXPECT_EQ(placeholder->userUUID(), "Guest");
  EXPECT_FALSE(placeholder->userLoginStatus());
  EXPECT_TRUE(placeholder->hidesBottomBarWhenPushed());
  EXPECT_EQ(AppState::shared().globalShelf(), placeholder);

  AppState::shared().setGlobalShelf(shelf);
  // The login comes after the shelf was set, so the held shelf must have taken over the new id and
  // login state by the time the accessor returns it.
  AppState::shared().updateUserInfor([](User_Infor& user) {
    user.bLogin = true;
    user.uuid = "u-7";
  });
  EXPECT_EQ(fvShelf::getGlobalDefaultBookShelf(), shelf);
  EXPECT_EQ(shelf->userUUID(), "u-7");
  EXPECT_TRUE(shelf->userLoginStatus());
}
