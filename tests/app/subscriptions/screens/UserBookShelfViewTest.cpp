/*
 * Drives the shelf screen of another user against a fake HTTP service and checks the listed books,
 * the cover addresses it asks for and the toast it ends with. One handler serves a PNG from the
 * resource folder, the other builds the books' answer from the fixture's members at the time of
 * the request, so a test sets those members first and calls open() after that. open() has the
 * screen made by name, pushes it and runs the main loop until loading ends. From there the tests
 * read the screen's list, its cells and its message view directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/pagebook/data/records/book_info.h"
#include "app/subscriptions/screens/mine/SubscriptionScreens.h"
#include "app/subscriptions/screens/mine/UserBookShelfViewController.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

constexpr const char* kBooks = "/apis/app/getUserBooks.jspx";

// A store book of the shelf answer, its key starting with the origin code.
Json shelfBook(const std::string& key, const std::string& title, const std::string& cover) {
  // The rzid is derived from the key, so "7_a" gets "rz-7_a". An empty cover still sends the
  // bookCover field, as an empty string.
  return Json{{"key", key}, {"content", {{"title", title}, {"rzid", "rz-" + key}, {"bookCover", cover}}}};
}

class UserBookShelfViewTest : public ListScreenFixture {
 protected:
  void SetUp() override {
    ListScreenFixture::SetUp();
    SubscriptionScreens::install();
    // QM_RESOURCES has to be set before the test runs, because getenv returns null for an unknown
    // name and a std::string cannot be built from null.
    std::ifstream in(std::string(std::getenv("QM_RESOURCES")) + "/images/item_web_app@2x.png", std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    // The picture is captured by value: png is a local of SetUp and is gone by the time a request
    // arrives.
    service.on("/covers/book.png", [png](const FakeService::Request&) {
      FakeService::Answer picture;
      picture.body.assign(png.begin(), png.end());
      picture.contentType = "image/png";
      return picture;
    });
    service.on(kBooks, [this](const FakeService::Request&) {
      FakeService::Answer answer;
      answer.contentType = "application/json";
      answer.status = status;
      answer.body = body;
      // Read when the request arrives, so holdBooks must be true before the screen is pushed. The
      // wait has a limit of 30, which keeps a forgotten signal from blocking the worker for good.
      if (holdBooks) {
        const FakeService::HeldBack held;
        booksReleased.wait(30);
      }
      answer.cutAfterBytes = cutAfter;
      return answer;
    });
  }
  void TearDown() override {
    // Frees a handler that still waits when an assertion ended the test before its own signal.
    // After a normal run this is a second signal that nobody waits for.
    if (holdBooks) booksReleased.signal();
    screen.reset();
    ListScreenFixture::TearDown();
  }
  // A failed ASSERT in here returns from open() only; the calling test goes on with its next line.
  void open(bool waitForBooks = true) {
    screen = std::dynamic_pointer_cast<UserBookShelfViewController>(ScreenMakers::make(
        UserBookShelfViewController::kScreenName, Json{{"showUserName", "周以宁"}, {"showUserUID", "80003"}}));
    ASSERT_NE(screen, nullptr);
    if (!waitForBooks) {
      // The answer may be held: the worker that waits for it stays busy.
      nav->pushViewController(screen, false);
      ui->advance(0.1);
      return;
    }
    push(screen);
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !screen->isLoading(); }, 10));
    settle();
  }
  // The markers {WIDTH} and {HEIGHT} stay in the address as sent; the screen is expected to put
  // the pixel size in their place.
  std::string cover() const { return service.url("/covers/book.png?w={WIDTH}&h={HEIGHT}"); }

  int status = 200;
  std::string body;
  // The books' answer waits until the test releases it.
  bool holdBooks = false;
  DispatchSemaphore booksReleased;
  // Zero sends the whole body; any other value ends the transfer after that many bytes.
  size_t cutAfter = 0;
  std::shared_ptr<UserBookShelfViewController> screen;
};

TEST_F(UserBookShelfViewTest, TheWholeShelfInOnePageWithoutTheBooksOfOrigin1) {
  // Seven entries go in and three come out: 7_a, 6_c and 8_f. The keys 1_b and 12_d both begin
  // with 1 and are dropped, as are the entry with an empty key and the one whose content is a
  // string.
  body = Json{{"result", 1},
              {"msg",
               {shelfBook("7_a", "红楼梦", cover()), shelfBook("1_b", "不列出的书", cover()),
                shelfBook("6_c", "自己上传的笔记", ""), shelfBook("12_d", "也不列出", cover()),
                Json{{"key", ""}, {"content", {{"title", "无键"}, {"rzid", "x"}}}},
                Json{{"key", "8_e"}, {"content", "不是对象"}}, shelfBook("8_f", "三体", service.url("/covers/book.png"))}}}
             .dump();
  open();
  const auto asked = service.lastRequest(kBooks);
  EXPECT_EQ(asked.queryValue("uid"), "80003") << "the shown user's shelf";
  // A single page of 32767 stands for the whole shelf, which is why the count of requests at the
  // end of this test must still be one.
  EXPECT_EQ(asked.queryValue("pageSize"), "32767");
  EXPECT_EQ(asked.queryValue("cpage"), "1");
  EXPECT_FALSE(asked.queryValue("token").empty()) << "signed";
  EXPECT_EQ(screen->titleBar()->title(), "\"周以宁\"的书架");

  ASSERT_EQ(screen->bookList().size(), 3u);
  EXPECT_EQ(screen->bookList()[0]->m_book_name, "红楼梦");
  EXPECT_EQ(screen->bookList()[1]->m_book_name, "自己上传的笔记");
  EXPECT_EQ(screen->bookList()[2]->m_book_name, "三体");
  UITableView& table = *screen->tableView();
  ASSERT_EQ(table.numberOfRowsInSection(0), 3);
  // Gives the covers time to arrive and a toast, if there were one, time to show.
  settle(1.5);
  EXPECT_EQ(hintOf(screen->messageView()), "") << "no toast with books";

  auto* row = dynamic_cast<UserBookShelfViewCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->frame().size.height, UserBookShelfViewController::kRowHeight);
  EXPECT_EQ(row->titleLabel().text(), "红楼梦");
  // The address carries pixels, not points: a cover of 55 points at scale 2 asks for w=110&h=110.
  const std::string pixels = std::to_string(static_cast<int64_t>(UIScreen::mainScreen().scale()) * 55);
  if (UIScreen::mainScreen().scale() == 2) { EXPECT_EQ(pixels, "110"); }
  EXPECT_EQ(imageURL(row->imageView()), service.url("/covers/book.png?w=" + pixels + "&h=" + pixels));
  EXPECT_NE(row->imageView().image(), nullptr) << "the cover arrived";
  row->layoutIfNeeded();
  EXPECT_EQ(row->imageView().frame(), CGRectMake(10, 10, 55, 55));
  // 75 is the cover's right edge, 10 + 55, plus a gap of 10.
  EXPECT_EQ(row->titleLabel().frame().origin.x, 75);
  auto* plain = dynamic_cast<UserBookShelfViewCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(imageURL(plain->imageView()), service.url("/covers/book.png")) << "an address without markers unchanged";
  auto* none = dynamic_cast<UserBookShelfViewCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->imageView().image(), nullptr) << "no cover address, no cover";
  ui->screenshot(screenshotPath("other-user-shelf.png"));

  // A tap only removes the highlight; the back button leaves.
  table.selectRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), false, UITableViewScrollPositionNone);
  // The delegate method is called directly and does not select anything itself, so the row is
  // selected beforehand; without that there would be no highlight to remove.
  screen->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
  settle(0.6);
  EXPECT_FALSE(table.indexPathForSelectedRow().has_value());
  EXPECT_EQ(nav->topViewController(), screen.get());
  screen->backButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  settle(0.6);
  EXPECT_TRUE(screen->hasGoback());
  EXPECT_NE(nav->topViewController(), screen.get());
  EXPECT_EQ(service.requestsTo(kBooks).size(), 1u) << "loaded once";
}

TEST_F(UserBookShelfViewTest, AnEmptyShelfHasItsToastARefusalOrABrokenAnswerTheFailure) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    const char* toast;
    size_t cutAfter = 0;
  };
  // A filled list can still count as empty: 1_a is filtered out like the books above. The last
  // body would list one valid book, but only 10 bytes of it arrive, so it must end as a failure
  // and not as a shelf.
  const std::vector<Case> cases = {
      {"result 1, no usable book", 200, Json{{"result", 1}, {"msg", {shelfBook("1_a", "x", "")}}}.dump(),
       UserBookShelfViewController::kEmptyText},
      {"result 1, no list", 200, Json{{"result", 1}}.dump(), UserBookShelfViewController::kEmptyText},
      {"result 0", 200, Json{{"result", 0}, {"errorMsg", "不公开"}}.dump(), UserBookShelfViewController::kFailedText},
      // A broken answer is a failure, not an empty shelf.
      {"status 500", 500, Json{{"result", 1}}.dump(), UserBookShelfViewController::kFailedText},
      {"not JSON", 200, "<html>", UserBookShelfViewController::kFailedText},
      {"a list, not an object", 200, "[1]", UserBookShelfViewController::kFailedText},
      {"empty body", 200, "", UserBookShelfViewController::kFailedText},
      {"a dropped transfer", 200, Json{{"result", 1}, {"msg", {shelfBook("7_a", "红楼梦", "")}}}.dump(),
       UserBookShelfViewController::kFailedText, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    status = c.status;
    body = c.body;
    cutAfter = c.cutAfter;
    open();
    EXPECT_TRUE(screen->bookList().empty());
    // Checked straight after open(), while the toast is still up.
    EXPECT_EQ(hintOf(screen->messageView()), c.toast);
    settle(3.5);  // the toast fades
    EXPECT_EQ(hintOf(screen->messageView()), "");
    // Back to the root, so that each case starts from the same navigation stack.
    nav->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(UserBookShelfViewTest, LeavingBeforeTheAnswerLeavesNoToastBehind) {
  body = Json{{"result", 1}, {"msg", {shelfBook("7_a", "红楼梦", "")}}}.dump();
  holdBooks = true;
  open(false);
  EXPECT_TRUE(screen->isLoading());
  EXPECT_EQ(hintOf(screen->messageView()), UserBookShelfViewController::kLoadingText);
  EXPECT_TRUE(screen->messageView()->isUserInteractionEnabled()) << "the loading hint takes the touches";
  // The order matters: the screen is left first and the answer released second, otherwise the
  // books could arrive while it is still on display.
  screen->triggerGoBack();
  booksReleased.signal();
  // The fixture's shared pointer keeps the popped screen alive, so its state can still be read.
  // Loading has to end even though the answer is dropped.
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return !screen->isLoading(); }, 10));
  settle();
  // The released body holds a valid book, so an empty list here means that the answer was ignored,
  // not that it had nothing to show.
  EXPECT_TRUE(screen->bookList().empty()) << "the late answer changes nothing";
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
  EXPECT_EQ(hintOf(screen->messageView()), UserBookShelfViewController::kLoadingText)
      << "the hint of the left screen is untouched";
}

}  // namespace
