/*
 * Runs the complete reader screen on generated page folder books, with a test shelf, a fake
 * contents service and a driven window. The fixture makes a book, opens the reader on a navigation
 * stack and waits for its pages; the tests then tap, move sliders or call the screen's callbacks
 * and check the counter, the book record, the shelf and the note file. Two ways of counting meet:
 * m_n_current_page is an index from 0, the cover, while setPagesDisp and the page slider count
 * from 1. The page total and position stored on the shelf count body pages.
 */
#include "app/pagebook/screens/ReaderViewController.h"

#include <gtest/gtest.h>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/screens/content/FVRefreshView.h"
#include "app/pagebook/screens/content/ReaderContentPageView.h"
#include "app/pagebook/screens/content/ReaderContentViewController.h"
#include "app/pagebook/screens/content/ReaderScaleView.h"
#include "app/pagebook/data/pdgparser/CacheModel.h"
#include "app/pagebook/screens/reader/Pager.h"
#include "app/pagebook/screens/reader/ReaderFade.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/pagebook/screens/PageReaderScreens.h"
#include "app/pagenotes/data/BookCataXmlParser.h"
#include "app/pagenotes/screens/catalogue/CatalogueViewController.h"
#include "app/pagenotes/screens/catalogue/CatalogueTableViewCell.h"
#include "app/pagenotes/data/records/note_info.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/pagenotes/screens/note_view.h"
#include "app/pagenotes/screens/note_xml_controller.h"
#include "platform/core/DispatchQueue.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TextEncoding.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/pagebook/data/PageBookFixtures.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIPanelDriver.h"
#include "tests/support/UIDriver.h"
#include "tools/pagefile/SampleBooks.h"

namespace {

// The reader's contents panel as the page notes build it.
CatalogueViewController& contentsOf(const ReaderViewController& reader) {
  // The reference cast throws std::bad_cast for a panel of another class. The panel must already
  // exist when this is called.
  return dynamic_cast<CatalogueViewController&>(*reader.catalogue());
}

// The contents of the sample book as the contents server sends them.
std::string readerScreenContents() {
  // GB18030 contains the declared GB2312 as a subset. PageNumber counts body pages, not page
  // indices: with four front pages, PageNumber 2 leads to index 5.
  return *TextEncoding::toGB18030(
      "<?xml version=\"1.0\" encoding=\"GB2312\"?><catalog>"
      "<tree id=\"1\" Caption=\"第一章 山川形胜\" PageNumber=\"1\" PageType=\"6\">"
      "<node id=\"2\" Caption=\"一、青川源流\" PageNumber=\"1\" PageType=\"6\"/>"
      "<node id=\"3\" Caption=\"二、北岭与南峡\" PageNumber=\"2\" PageType=\"6\"/></tree>"
      "<tree id=\"4\" Caption=\"第二章 城邑沿革\" PageNumber=\"3\" PageType=\"6\">"
      "<node id=\"5\" Caption=\"一、旧城\" PageNumber=\"3\" PageType=\"6\"/>"
      "<node id=\"6\" Caption=\"二、新区与校园\" PageNumber=\"4\" PageType=\"6\"/></tree>"
      "<tree id=\"7\" Caption=\"第三章 风物志\" PageNumber=\"5\" PageType=\"6\"/>"
      "</catalog>");
}

class ReaderViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The bars' pictures come along with the settings.
    settings = std::make_unique<SettingsOverride>(SettingsOverride::serviceHostsAt(service.baseUrl()),
                                                  std::vector<std::string>{"images"});
    // The settings name the fake service as host, so the reader's contents request is answered
    // with this fixed catalogue.
    service.onText(BookCataXmlParser::kRequestPath, readerScreenContents());
  }
  void TearDown() override {
    // Page loads still running are waited for before the screen goes. The settings are dropped
    // after the reader that was opened under them.
    if (reader) settle();
    navigation.reset();
    reader.reset();
    settings.reset();
  }

  // The sample book's layout: cover, title page, legal page, one contents page, the
  // body pages and the back cover, in its folder; on the shelf.
  std::shared_ptr<book_info> makeBook(int bodyPages, const std::string& fvid = "qingchuan-tuzhi") {
    // Five pages come on top of the body: cover, title, legal, contents and back cover.
    // makeBook(6) therefore has 11 pages, with its body at indices 4 to 9.
    auto book = page_book_fixtures::bookIn(fvid, book_info::kTypePageFolder);
    book->m_book_name = "青川图志";
    std::string error;
    EXPECT_TRUE(SampleBooks::pageImageBook(page_book_fixtures::folderOf(*book).string(), bodyPages, error)) << error;
    // Tests read the page total and last position back from this shelf record by m_fvid.
    fvBookSQLite().addBookWithInfor(*book);
    return book;
  }

  // The reader on a navigation stack of the window, its first page on screen.
  void open(std::shared_ptr<book_info> book, std::optional<SectionRange> range = std::nullopt) {
    reader = std::make_shared<ReaderViewController>();
    // Book, user and range are set before the push, because the reader needs them when it comes on
    // screen.
    reader->setBookInfo(book);
    reader->setUser(UserModel("reader-7", true));
    reader->setSectionRange(range);
    navigation = std::make_shared<UINavigationController>();
    // An empty screen lies below the reader, so that going back has somewhere to go.
    navigation->pushViewController(std::make_shared<UIViewController>(), false);
    navigation->setNavigationBarHidden(true);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    navigation->pushViewController(reader, false);
    ui.advance(0.5);
    settle();
  }

  // Waits for the current page and its neighbours: a picture or the reload box.
  void settle() {
    // A book without pages has no content controller; then just the short wait at the end is left.
    ReaderContentViewController* content = reader ? reader->contentController() : nullptr;
    if (content) {
      const int64_t current = reader->bookInfo()->m_n_current_page;
      // At either end of the book one neighbour does not exist, so pages without a cache entry or
      // view are passed over. The wait gives up at its limit and its result is not looked at: a
      // page that stays blank shows up in a later check, not here.
      for (int64_t page = current - 1; page <= current + 1; ++page) {
        auto entry = content->slots().cacheEntry(page);
        if (!entry || !entry->rsView()) continue;
        RunLoop::main().runUntil(
            [&] {
              return !entry->rsView()->refreshView().isHidden() ||
                     entry->rsView()->pageView()->contentView().image() != nullptr;
            },
            10);
      }
    }
    ui.advance(0.05);
  }

  // A single tap waits out the double tap it might begin, then the bars' fade.
  void tapScreen(CGPoint point) {
    ui.tap(point);
    ui.advance(UITapGestureRecognizer::kMaximumTapInterval + 0.05);
    // Settling has to follow the recognised tap; before that, m_n_current_page would still name
    // the old page.
    settle();
    ui.advance(ReaderFade::kDuration + 0.05);
  }

  // The message of the alert on screen, which is then answered; empty for none.
  std::string answerAlert() {
    ui.advance(0.1);
    UIAlertView* alert = UIAlertView::visibleAlert();
    if (!alert) return "";
    // The text is copied out first, because answering takes the alert away.
    const std::string message = alert->message();
    UIPanelDriver::answerPanel(0);
    return message;
  }

  std::string counter() const { return reader->pager()->pageDispLabel()->text(); }

  // Members are destroyed in reverse order, so the home and the service outlive the settings and
  // the reader that use them.
  ShelfTestHome home;
  UIDriver ui;
  FakeService service;
  std::unique_ptr<SettingsOverride> settings;
  std::shared_ptr<UINavigationController> navigation;
  std::shared_ptr<ReaderViewController> reader;
};

TEST_F(ReaderViewControllerTest, TheCounterNamesThePageTypeAndTheBodyTotalIsWrittenOnce) {
  auto book = makeBook(6);
  open(book);
  ASSERT_EQ(book->m_n_pages, 11);
  EXPECT_EQ(book->m_n_current_page, 4) << "a book never read opens on its first body page";
  EXPECT_EQ(counter(), "1/6");
  EXPECT_EQ(reader->currentBodyPageNumber(), 1);
  // The numbers count from 1: 1 is the cover, 4 the contents page, 5 the first body page and 11
  // the back cover. Off the body the counter names the page type and counts within it, and
  // currentBodyPageNumber gives 0.
  reader->setPagesDisp(1);
  EXPECT_EQ(counter(), "封面:1/1");
  EXPECT_EQ(reader->currentBodyPageNumber(), 0);
  reader->setPagesDisp(4);
  EXPECT_EQ(counter(), "目录:1/1");
  reader->setPagesDisp(6);
  EXPECT_EQ(counter(), "2/6");
  EXPECT_EQ(reader->currentBodyPageNumber(), 2);
  EXPECT_EQ(reader->bodyTotalPageNumber(), 6);
  // The record in memory counts 11 pages, but the shelf gets the body total.
  EXPECT_EQ(fvBookSQLite().getLocolBookInfoByFVID(book->m_fvid)->m_n_pages, 6);
  book->m_n_pages = 9;  // the total is not counted again
  reader->setPagesDisp(7);
  EXPECT_EQ(reader->bodyTotalPageNumber(), 6);
  reader->setPagesDisp(11);
  EXPECT_EQ(counter(), "封底:1/1");

  // A copy, so that `book` keeps its page types for the steps below. It is made after m_n_pages
  // became 9, hence the 9 in the counter.
  auto plain = std::make_shared<book_info>(*book);
  plain->m_page_type.clear();
  reader->setBookInfo(plain);
  reader->setPagesDisp(5);
  EXPECT_EQ(counter(), "5/9") << "no page types: the number and the book's page count";
  reader->setBookInfo(book);

  reader->setPagesDisp(1);
  reader->goBack();
  ui.advance(0.5);
  EXPECT_EQ(fvBookSQLite().getLocolBookInfoByFVID(book->m_fvid)->m_n_current_page, 0)
      << "leaving on the cover stores 0";
  EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().front().get());
}

// The content area centres its window on the start page plus the pages of the types
// before the current one, less one; here only the cover stands before the body, so
// the window stays on 40.
TEST_F(ReaderViewControllerTest, AReadingRangeNarrowsTheSliderAndTheContents) {
  auto book = makeBook(50);
  // The files go before the reader opens the folder. What stays is the cover at index 0, the body
  // at 1 to 50 and the back cover at 51, so a body page's number equals its index.
  for (const char* name : {"bok001.pdg", "leg001.pdg", "!00001.pdg"}) {
    std::filesystem::remove(page_book_fixtures::folderOf(*book) / name);
  }
  // Set before opening, because the range is centred by the page type: 40 + 1 page before the body
  // - 1 = 40.
  book->m_n_current_page_type = 6;
  open(book, SectionRange(40, 5));
  EXPECT_EQ(book->m_n_current_page, 40);
  // Five pages either side of 40 give indices 35 to 45, which is 11 positions with 40 as the
  // sixth.
  EXPECT_EQ(reader->maxSliderValue(), 11);
  EXPECT_EQ(reader->currentSliderValue(), 6);

  ui.tap(*reader->bottomBar()->buttonWithTag(ReaderGernalBar4iPhone::kPageSliderTag));
  UISlider* slider = reader->bottomBar()->pageSlider();
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->minimumValue(), 1);
  EXPECT_EQ(slider->maximumValue(), 11);
  EXPECT_EQ(slider->value(), 6);
  // Setting the value in code sends no action, so the move and the touch end are passed on by
  // hand. Position 1 is index 35, the first page of the range.
  slider->setValue(1);
  reader->sliderdidMoveAction(*slider);
  EXPECT_EQ(counter(), "35/50") << "page 36 of the book";
  reader->sliderTouchEndAction(*slider);
  settle();
  EXPECT_EQ(book->m_n_current_page, 35);
  EXPECT_EQ(slider->value(), 1);

  reader->contents().selectPage(60);
  ui.advance(0.1);
  EXPECT_EQ(book->m_n_current_page, 35) << "outside the range";
  EXPECT_EQ(answerAlert(), ReaderViewController::kRangeLimitedMessage);
  reader->contents().openBookWithNotePageNumber(60);
  ui.advance(0.1);
  EXPECT_EQ(book->m_n_current_page, 35) << "the content area ignores it";
  EXPECT_EQ(answerAlert(), "") << "and says nothing";

  // With page type 0 the range check lets page 60 through and pageForSectionRange leaves 40 as it
  // is, but the slider keeps its 11 positions.
  book->m_n_current_page_type = 0;
  EXPECT_TRUE(reader->inSectionRange(60));
  EXPECT_EQ(reader->pageForSectionRange(40), 40);
  EXPECT_EQ(reader->maxSliderValue(), 11);
  EXPECT_EQ(reader->pageForBookRange(1), 36) << "jumps stay shifted";
}

// With the cover, title, legal and contents pages before the body, the body's 40th
// page is the book's 44th (index 43): the range centres there, and the slider's
// middle, its ends and the counter all name the same pages as the contents do.
TEST_F(ReaderViewControllerTest, TheSliderFollowsTheRangeTheContentsCentreAfterTheFrontPages) {
  auto book = makeBook(50);
  book->m_n_current_page_type = 6;
  open(book, SectionRange(40, 5));
  ASSERT_NE(reader->contentController(), nullptr);
  ASSERT_TRUE(reader->contentController()->sectionRange());
  // 40 + 4 pages before the body - 1 = 43, which makes the range 38 to 48.
  EXPECT_EQ(reader->contentController()->sectionRange()->startPage(), 43);
  EXPECT_EQ(book->m_n_current_page, 43);
  ASSERT_TRUE(reader->sectionRange());
  EXPECT_EQ(reader->sectionRange()->startPage(), 43) << "one range for the screen and its contents";
  EXPECT_EQ(reader->currentSliderValue(), 6) << "the middle of 11";

  ui.tap(*reader->bottomBar()->buttonWithTag(ReaderGernalBar4iPhone::kPageSliderTag));
  UISlider* slider = reader->bottomBar()->pageSlider();
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->value(), 6);
  const struct {
    float value;
    int64_t page;
  } ends[] = {{1, 38}, {11, 48}};
  // Body page 1 is index 4, so the counter shows the index less 3: position 1 gives index 38 and
  // 35/50, position 11 gives index 48 and 45/50.
  for (const auto& end : ends) {
    SCOPED_TRACE(end.value);
    slider->setValue(end.value);
    reader->sliderdidMoveAction(*slider);
    EXPECT_EQ(counter(), std::to_string(end.page - 3) + "/50") << "the body page";
    reader->sliderTouchEndAction(*slider);
    settle();
    EXPECT_EQ(book->m_n_current_page, end.page) << "a page of the range";
    // Turning the page back into a position must give the same value, or the thumb would jump
    // after its release.
    EXPECT_EQ(slider->value(), end.value);
  }
  EXPECT_TRUE(reader->inSectionRange(38));
  // Asking about 37, one below the range, also raises the alert answered next, so inSectionRange
  // does more than return a result.
  EXPECT_FALSE(reader->inSectionRange(37));
  EXPECT_EQ(answerAlert(), ReaderViewController::kRangeLimitedMessage);
}

TEST_F(ReaderViewControllerTest, TapsTurnPagesToggleTheBarsAndRestAfterNotes) {
  auto book = makeBook(6);
  open(book);
  ASSERT_EQ(book->m_n_current_page, 4);
  // A tap at x 300 turns forward, one at x 20 turns back, and one in the middle shows or hides the
  // bars.
  tapScreen(CGPointMake(300, 300));
  EXPECT_EQ(book->m_n_current_page, 5);
  tapScreen(CGPointMake(20, 300));
  EXPECT_EQ(book->m_n_current_page, 4);

  tapScreen(CGPointMake(160, 300));
  EXPECT_TRUE(reader->topBar()->isHidden());
  EXPECT_TRUE(reader->bottomBar()->isHidden());
  EXPECT_TRUE(reader->pager()->isHidden());
  // Elsewhere a tap at x 300 turns the page. The bottom strip of the 568-point screen starts at
  // 568 - 64 = 504, so y 540 lies inside it.
  tapScreen(CGPointMake(300, 40));
  tapScreen(CGPointMake(300, 540));
  EXPECT_EQ(book->m_n_current_page, 4) << "the top and bottom 64 points do nothing";
  EXPECT_TRUE(reader->topBar()->isHidden());
  tapScreen(CGPointMake(160, 300));
  EXPECT_FALSE(reader->topBar()->isHidden());

  // Note mode begins with this button and ends with done(); in between, a tap on the right must
  // not turn the page.
  ui.tap(*reader->bottomBar()->buttonWithTag(ReaderGernalBar4iPhone::kNoteTag));
  ui.advance(0.1);
  tapScreen(CGPointMake(300, 300));
  EXPECT_EQ(book->m_n_current_page, 4) << "note mode holds the taps";
  reader->bottomBar()->done();
  tapScreen(CGPointMake(300, 300));
  EXPECT_EQ(book->m_n_current_page, 5);

  EXPECT_EQ(reader->brightnessView()->alpha(), 0) << "each opening is undimmed";
  EXPECT_FLOAT_EQ(reader->currentBrightnessValue(), 1);
  // A loose slider carries the value. The dimming view gets alpha 1 - value, so 0.2 gives 0.8.
  UISlider shade;
  shade.setMinimumValue(0.2f);
  shade.setValue(0.2f);
  reader->brightnessSliderValueChanged(shade);
  EXPECT_NEAR(reader->brightnessView()->alpha(), 0.8, 1e-6);
  EXPECT_NEAR(reader->currentBrightnessValue(), 0.2, 1e-6);
}

TEST_F(ReaderViewControllerTest, TheContentsPanelOpensAnEntryAndTheReaderGoesBack) {
  auto book = makeBook(6);
  open(book);
  // The first tap hides the bars and the second brings them back, so that the contents button can
  // be tapped.
  tapScreen(CGPointMake(160, 300));
  tapScreen(CGPointMake(160, 300));
  ui.tap(*reader->bottomBar()->buttonWithTag(ReaderGernalBar4iPhone::kCatalogueTag));
  ui.advance(0.5);
  // The catalogue has to be fetched from the service, so its entries can be looked up once the
  // list has left the loading state.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [this] { return contentsOf(*reader).catalogList()->loadState() != BookCatalogListView::kStateLoading; }, 10));
  ui.advance(0.1);
  EXPECT_TRUE(reader->topBar()->isHidden());
  EXPECT_EQ(contentsOf(*reader).contentView()->frame().origin.x, 0);
  UIView* entry = ui.findView("二、北岭与南峡");
  ASSERT_NE(entry, nullptr);
  ui.tap(*entry);
  ui.advance(0.5);
  settle();
  EXPECT_EQ(book->m_n_current_page, 5) << "body page 2 follows four pages of front matter";
  EXPECT_EQ(contentsOf(*reader).view()->superview(), nullptr);
  EXPECT_EQ(counter(), "2/6");
  tapScreen(CGPointMake(300, 300));
  EXPECT_EQ(book->m_n_current_page, 6) << "the taps are back";

  // The bars went away when the contents opened; this tap brings them back so that the back button
  // can be hit.
  tapScreen(CGPointMake(160, 300));
  ui.tap(*reader->topBar()->backButton());
  ui.advance(0.6);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  // Index 6 is stored as body page 6 - 3 = 3.
  EXPECT_EQ(fvBookSQLite().getLocolBookInfoByFVID(book->m_fvid)->m_n_current_page, 3);
}

TEST_F(ReaderViewControllerTest, TheBookmarkButtonTogglesTheCurrentPagesBookmark) {
  auto book = makeBook(6);
  open(book);
  // 4 is an index, the first body page. The two taps below must lead back to the starting status,
  // as the button toggles.
  reader->contentController()->thumbToPage(4, false);
  settle();
  EXPECT_EQ(reader->bookMarkStatus(), ReaderTopbar4iPhone::kNotBookmarked);
  ui.tap(*reader->topBar()->bookmarkButton());
  EXPECT_EQ(reader->bookMarkStatus(), ReaderTopbar4iPhone::kBookmarked);
  ui.tap(*reader->topBar()->bookmarkButton());
  EXPECT_EQ(reader->bookMarkStatus(), ReaderTopbar4iPhone::kNotBookmarked);
}

TEST_F(ReaderViewControllerTest, ABookWithoutPagesSaysSoAndStillGoesBack) {
  // No page images are made for this book. The reader still has its top bar, so going back must
  // work without a content controller.
  auto book = page_book_fixtures::bookIn("empty-book", book_info::kTypePageFolder);
  open(book);
  EXPECT_EQ(reader->contentController(), nullptr);
  EXPECT_EQ(answerAlert(), ReaderViewController::kHeaderErrorMessage);
  ui.tap(*reader->topBar()->backButton());
  ui.advance(0.6);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(ReaderViewControllerTest, TheScreenMakersMakeTheReaderFromTheEntrysRequest) {
  PageReaderScreens::install();
  auto book = std::make_shared<book_info>();
  book->m_book_name = "青川图志";
  book->m_fvid = "b-1";
  book->m_n_bookType = 2;
  book->m_start_page = "40";
  auto screen = ScreenMakers::make(PageReaderRequest{book, true, "u-9", true});
  auto made = std::dynamic_pointer_cast<ReaderViewController>(screen);
  ASSERT_NE(made, nullptr);
  // Reading changes the current page in the record, which must not alter the caller's.
  EXPECT_NE(made->bookInfo(), book) << "the reader works on its own record";
  EXPECT_EQ(made->bookInfo()->m_fvid, "b-1");
  EXPECT_EQ(made->bookInfo()->m_n_bookType, 2);
  EXPECT_EQ(made->user().uuid(), "u-9");
  EXPECT_TRUE(made->user().status());
  ASSERT_TRUE(made->sectionRange());
  // The record's start page is text and becomes the number 40. This reader is not put on screen,
  // so 40 has not been shifted past any front pages.
  EXPECT_EQ(made->sectionRange()->startPage(), 40);
  EXPECT_EQ(made->sectionRange()->pageRange(), 5);
  // The makers are registered for the whole program, so this one is taken out again for the tests
  // that follow.
  ScreenMakers::removeMaker("ReaderViewController");
}

TEST_F(ReaderViewControllerTest, Screenshots) {
  auto book = makeBook(6);
  open(book);
  reader->contentController()->thumbToPage(5, false);
  settle();
  ASSERT_TRUE(ui.screenshot(screenshotPath("page-reader.png")));

  ui.tap(*reader->bottomBar()->buttonWithTag(ReaderGernalBar4iPhone::kPageSliderTag));
  ui.advance(0.3);
  ASSERT_TRUE(ui.screenshot(screenshotPath("page-reader-slider.png")));

  // Hiding takes the slider panel down, so the bar comes back plain before the contents open.
  reader->bottomBar()->hide();
  ui.advance(0.3);
  reader->bottomBar()->show();
  reader->readerGernalBarAction(ReaderGernalBar4iPhone::kActionCatalogue);
  ui.advance(0.5);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [this] { return contentsOf(*reader).catalogList()->loadState() != BookCatalogListView::kStateLoading; }, 10));
  ui.advance(0.2);
  EXPECT_EQ(contentsOf(*reader).catalogList()->currentRow(), 6);
  ASSERT_TRUE(ui.screenshot(screenshotPath("contents-panel.png")));
  // The panel is closed, with time for its animation, before the fixture takes the screen down.
  reader->contents().catalogueExit();
  ui.advance(0.5);
}

}  // namespace

namespace reader_notes_test {

TEST_F(ReaderViewControllerTest, DeletingThePageOnScreensNotesClearsItsDrawingAndRewritesTheFile) {
  auto book = makeBook(6);
  open(book);
  reader->contentController()->thumbToPage(4, false);
  settle();
  // Calling the action directly enters note mode, in which a drag draws a stroke.
  reader->readerGernalBarAction(ReaderGernalBar4iPhone::kActionNotes);
  ui.advance(0.1);
  note_view* notes = reader->contentController()->slots().cacheEntry(4)->rsView()->annotationView().get();
  ASSERT_NE(notes, nullptr);
  // The drag takes window coordinates, so the view's origin is added to points inside it.
  const CGPoint origin = notes->convertPointToView(CGPointZero, nullptr);
  ui.drag(CGPointMake(origin.x + 40, origin.y + 100), CGPointMake(origin.x + 240, origin.y + 104), 0.3, 8);
  // Notes are saved on a queue. Running an empty block with sync returns once the saves queued
  // before it are done, so the file can be read.
  note_view::saveQueue().sync([] {});
  ui.advance(0.1);
  note_xml_controller file;
  // A second controller reads the file on its own. Book, user id and login state are those given
  // in open(), so it looks at the notes the reader wrote.
  file.setM_book_info(book);
  file.setUserUUID("reader-7");
  file.setUserLoginStatus(true);
  ASSERT_EQ(file.ParseXML()->m_note_page_array.size(), 1u) << "the stroke is in the note file";

  // The note list's deletion, as the contents panel passes it on.
  auto listed = reader->contents().noteInfoForBook();
  ASSERT_EQ(listed->m_note_page_array.size(), 1u);
  // This call needs the page record, so it comes before the list is cleared. PDGNoteDidChanged
  // then hands over the list as it stands, now empty, for the file.
  reader->contents().PDGNoteNeedReloadCurrentPage(listed->m_note_page_array[0]);
  EXPECT_TRUE(notes->strokes().empty()) << "the page's drawing is cleared at once";
  listed->m_note_page_array.clear();
  reader->contents().PDGNoteDidChanged(listed);
  // The rewrite is queued too; reading without this wait could still find the stroke.
  note_view::saveQueue().sync([] {});
  EXPECT_TRUE(file.ParseXML()->m_note_page_array.empty()) << "the file is written without the page";
  EXPECT_TRUE(reader->contents().noteInfoForBook()->m_note_page_array.empty());
}

}  // namespace reader_notes_test
