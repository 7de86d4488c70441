/*
 * Runs the whole reader screen on books written for each test and checks what a user sees:
 * opening, page turns, bars, settings, bookmarks, contents, errors and leaving. Most tests open a
 * book through the fixture, wait for the background page count and then act by taps or by calling
 * the screen's parts. The count and the contents list end separately, so a test that needs the
 * contents waits for both. Timed effects move only when the driver's clock is advanced, while work
 * on other threads is awaited on the run loop. The fixture clears the settings before each test,
 * and its delegate counts how often a reader is released.
 */
#include "app/epub/screens/ePubController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "app/shelf/data/bookmark/epubBookmarkController.h"
#include "app/shelf/data/sqlite/epubConfigurate.h"
#include "app/epub/data/records/epubPageCacheInfo.h"
#include "app/epub/screens/EpubScreens.h"
#include "app/epub/screens/UISliderWithPopView.h"
#include "app/epub/screens/clearToolbar.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/screens/entry/ResourceOpener.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/PopoverController.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/epub/data/engine/EngineTestFonts.h"
#include "tests/app/epub/screens/EpubReaderFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIPanelDriver.h"
#include "tools/pagefile/CalibreBooks.h"

namespace {

TEST_F(EpubReaderFixture, AFirstOpeningStartsAtPageOneAndPaginatesInTheBackground) {
  auto book = writeEpub("shanju", 4, 1500);
  auto screen = open(book);
  EXPECT_FALSE(screen->openEpubError());
  EXPECT_EQ(book->m_n_current_page, 1);
  EXPECT_TRUE(screen->flipMode());  // no stored setting: curl
  EXPECT_TRUE(shownPicture(*screen));
  // A fresh reader shows the page alone: the bars start visible and are toggled.
  EXPECT_FALSE(screen->bars().toolbarsVisible());
  EXPECT_EQ(screen->bars().topBar().alpha(), 0);
  ASSERT_TRUE(waitForPages(*screen));
  EXPECT_GT(book->m_n_pages, 3);
  // The placeholder count has to be gone: after the wait the record holds the number of pages
  // counted.
  EXPECT_LT(book->m_n_pages, ePubController::kUncountedPages);
  EXPECT_TRUE(screen->bars().pageSlider().isEnabled());
  EXPECT_EQ(screen->bars().pageSlider().maximumValue(), float(book->m_n_pages));
  // The contents button depends on a second result besides the page count, so it gets a wait of
  // its own.
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return screen->pages().isDoneCalculatingMuciRange(); }, 30));
  EXPECT_TRUE(screen->bars().catalogueButton().isEnabled());
}

TEST_F(EpubReaderFixture, AStoredPositionOpensThePageThatHoldsItAtAnyFontStep) {
  auto book = writeEpub("suibi", 3, 1500);
  epubBookmarkInfo place;
  {
    // The block ends the first reader before the book is opened again, so that the place can only
    // come from the stored bookmark.
    auto screen = open(book);
    ASSERT_TRUE(waitForPages(*screen));
    for (int i = 0; i < 3; ++i) turnForward(*screen);
    // Three turns from page 1 lead to page 4.
    ASSERT_EQ(book->m_n_current_page, 4);
    place = *screen->pages().getCurrentPosition();
    epubBookmarkController().saveDefaultBookmark(&place, book->m_fvid);
    leave(screen);
  }
  // Stored size, larger and smaller. The place falls on a different page number when the text is
  // laid out anew, so the test asks the parser for the page and expects no fixed number.
  for (int step : {0, 3, -2}) {
    epubConfigurationInfo settings;
    settings.zoomRatio = step;
    settings.flip_mode = 1;
    epubConfigurate().saveConfiuration(settings);
    auto screen = open(book);
    ASSERT_TRUE(waitForPages(*screen));
    const int page = book->m_n_current_page;
    EXPECT_EQ(screen->parser()->getPageNumOfEpubBookmark(place), page) << "step " << step;
    // The page shown starts at or before the place, and the next one after it.
    EXPECT_LE(screen->pages().getCurrentPosition()->compareTo(place), 0) << "step " << step;
    leave(screen);
  }
}

TEST_F(EpubReaderFixture, ADamagedBookShowsTheErrorAndLeavingKeepsTheCurrentPage) {
  // An empty file, and one that begins with a ZIP signature but holds no archive, so both an early
  // and a later failure of the opening are covered.
  for (const std::string& bytes : {std::string(), std::string("PK\x03\x04 not a book")}) {
    auto book = writeFile("broken", 4, bytes);
    fvBookSQLite().addBookWithInfor(*book);
    // Page 7 is put in the database and in the record. A failed opening must not write a starting
    // page over it when the reader is left.
    fvBookSQLite().updateBookCurrentPages(book->m_fvid, 7);
    book->m_n_current_page = 7;
    auto screen = open(book);
    EXPECT_TRUE(screen->openEpubError());
    UIAlertView* alert = UIAlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), ePubController::kOpenErrorText);
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), ePubController::kOpenErrorButton);
    // Pressing the only button is what leaves the reader; the release then follows on the run
    // loop.
    ASSERT_TRUE(UIPanelDriver::answerPanel(0));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->released(); }, 10));
    EXPECT_EQ(fvBookSQLite().getLocolBookInfoByFVID(book->m_fvid)->m_n_current_page, 7);
    EXPECT_EQ(releases->count, 1);
    // The release counter and the database outlive the pass, so both are reset for the second kind
    // of damage.
    releases->count = 0;
    fvBookSQLite().exec_sql("DELETE FROM local_book WHERE fvid = ?", {book->m_fvid});
  }
}

// A readable book lies in a folder of its own; records whose id or folder lead
// there through ".." (from inside another book's folder) open nothing.
TEST_F(EpubReaderFixture, ARecordWhoseNameOrFolderLeadsOutOfItsFolderOpensNothing) {
  const auto beside = writeEpub("beside", 1, 200);
  // The private folder's own name is needed to climb out of it and come back in, which makes the
  // second path end at an existing book.
  const std::string privateName = std::filesystem::path(BookFileManager::privateFolder()).filename().string();
  struct Way {
    const char* what;
    std::string fileDir;
    std::string fvid;
  };
  // Both ways resolve to the book that exists: inner/../beside/beside.epub is the same file as
  // beside/beside.epub. A refusal therefore comes from the path and not from an absent file.
  const Way ways[] = {{"an id up and out", "inner", "../beside/beside"},
                      {"a folder up and out", "../" + privateName + "/beside", "beside"}};
  // The folder has to exist, or the way through inner/.. would already fail in the file system.
  std::filesystem::create_directories(BookFileManager::privateFolder() + "/inner");
  for (const auto& way : ways) {
    // A copy is changed, so the record of the book itself stays good for the last opening.
    auto book = std::make_shared<book_info>(*beside);
    book->m_file_dir = way.fileDir;
    book->m_fvid = way.fvid;
    auto screen = open(book);
    EXPECT_TRUE(screen->openEpubError()) << way.what;
    ASSERT_TRUE(UIAlertView::visibleAlert()) << way.what;
    EXPECT_EQ(UIAlertView::visibleAlert()->message(), ePubController::kOpenErrorText) << way.what;
    ASSERT_TRUE(UIPanelDriver::answerPanel(0));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->released(); }, 10)) << way.what;
    releases->count = 0;
  }
  // The book itself opens.
  auto screen = open(beside);
  EXPECT_FALSE(screen->openEpubError());
  ASSERT_TRUE(waitForPages(*screen));
  leave(screen);
}

TEST_F(EpubReaderFixture, TheMiddleOfThePageTogglesTheBarsAndTheOuterSixthsTurn) {
  auto book = writeEpub("taps", 3, 1500);
  auto screen = open(book);
  ASSERT_TRUE(waitForPages(*screen));
  ASSERT_FALSE(screen->bars().toolbarsVisible());
  // 320 / 6 = 53: a tap there is the page-turning controller's, just inside is ours.
  screen->bars().handleSingleTap(CGPointMake(53, 300));
  driver.advance(0.5);
  EXPECT_FALSE(screen->bars().toolbarsVisible());
  screen->bars().handleSingleTap(CGPointMake(54, 300));
  driver.advance(0.5);
  EXPECT_TRUE(screen->bars().toolbarsVisible());
  EXPECT_EQ(screen->bars().topBar().alpha(), 1);
  screen->bars().handleSingleTap(CGPointMake(266, 300));  // 5 × 320 / 6 = 266
  driver.advance(0.5);
  // The bars were shown by the tap at 54 and are still shown: 266 belongs to the right edge, so
  // the tap changed nothing.
  EXPECT_TRUE(screen->bars().toolbarsVisible());
  screen->bars().handleSingleTap(CGPointMake(160, 300));
  driver.advance(0.5);
  EXPECT_FALSE(screen->bars().toolbarsVisible());
  EXPECT_TRUE(UIApplication::sharedApplication().isStatusBarHidden());
  // A request from the page-turning side with status 1 must not bring back bars that are hidden.
  screen->pages().toolbarStatus(1);
  driver.advance(0.5);
  EXPECT_FALSE(screen->bars().toolbarsVisible());

  // A real tap on the right sixth turns the page, on the left one back.
  const auto first = shownPicture(*screen);
  turnForward(*screen);
  EXPECT_EQ(book->m_n_current_page, 2);
  EXPECT_FALSE(samePicture(shownPicture(*screen), first));
  EXPECT_FALSE(screen->bars().toolbarsVisible());
  turnBackward(*screen);
  EXPECT_EQ(book->m_n_current_page, 1);
}

// Both modes, before and after pagination: forward and back again shows the same
// page, and the screen's page number follows.
TEST_F(EpubReaderFixture, PagesTurnInBothModesBeforeAndAfterPagination) {
  // Mode 1 is the curl, 0 the slide.
  for (int mode : {1, 0}) {
    epubConfigurationInfo settings;
    settings.flip_mode = mode;
    epubConfigurate().saveConfiuration(settings);
    for (bool waitFirst : {false, true}) {
      // Each combination gets an id and so a folder of its own, such as turns1w or turns0r. Page
      // records of one pass cannot serve the next.
      auto book = writeEpub("turns" + std::to_string(mode) + (waitFirst ? "w" : "r"), 6, 3000);
      auto screen = open(book);
      // In the other pass the turns begin at once, while the count may still be running.
      if (waitFirst) {
        ASSERT_TRUE(waitForPages(*screen));
      }
      ASSERT_TRUE(waitForPicture(*screen));
      // seen[0] is page 1 and seen[3] page 4. On the way back i starts at 2, so the first turn
      // back is compared with page 3.
      std::vector<std::shared_ptr<UIImage>> seen{shownPicture(*screen)};
      for (int i = 0; i < 3; ++i) {
        turnForward(*screen);
        seen.push_back(shownPicture(*screen));
      }
      EXPECT_EQ(book->m_n_current_page, 4) << mode << waitFirst;
      for (int i = 2; i >= 0; --i) {
        turnBackward(*screen);
        EXPECT_EQ(book->m_n_current_page, i + 1);
        EXPECT_TRUE(samePicture(shownPicture(*screen), seen[size_t(i)])) << "mode " << mode << " page " << i + 1;
      }
      // Neighbouring pages must differ, or the comparisons above would also pass for a screen that
      // shows the same picture all the time.
      for (size_t i = 1; i < seen.size(); ++i) EXPECT_FALSE(samePicture(seen[i], seen[i - 1]));
      leave(screen);
    }
  }
}

// Upright, a counted book keeps its page size in either mode: the switch brings
// back the count and the contents button at once, on the page the reader was on.
TEST_F(EpubReaderFixture, SwitchingModesOnACountedBookCountsNothingAgain) {
  auto book = writeEpub("switch", 4, 1500);
  auto screen = open(book);
  ASSERT_TRUE(waitForPages(*screen));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->pages().isDoneCalculatingMuciRange(); }, 30));
  turnForward(*screen);
  const int pages = book->m_n_pages;
  const auto page = shownPicture(*screen);
  for (int mode : {0, 1}) {
    screen->flipModeChanged(mode);
    EXPECT_EQ(screen->flipMode(), mode == 1);
    // A short step of the clock and no wait for a count: the count must already be in force here.
    driver.advance(0.1);
    EXPECT_TRUE(screen->pages().isDoneCalculatingPages()) << mode;
    EXPECT_EQ(book->m_n_pages, pages);
    EXPECT_EQ(book->m_n_current_page, 2) << mode;
    EXPECT_TRUE(screen->bars().catalogueButton().isEnabled());
    EXPECT_TRUE(screen->bars().pageSlider().isEnabled());
    ASSERT_TRUE(waitForPicture(*screen));
    EXPECT_TRUE(samePicture(shownPicture(*screen), page)) << mode;
    // Each switch is stored at once, so the next book opens in the mode chosen last.
    EXPECT_EQ(epubConfigurate().getConfiuration(nullptr)->flip_mode, mode);
  }
  leave(screen);
}

TEST_F(EpubReaderFixture, TheLastPageEndsTheBook) {
  // One short chapter keeps the book small; it may even be a single page, in which case the wait
  // below ends at once.
  auto book = writeEpub("short", 1, 300);
  auto screen = open(book);
  ASSERT_TRUE(waitForPages(*screen));
  ASSERT_GE(book->m_n_pages, 1);
  screen->pages().skipToPage(book->m_n_pages);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return book->m_n_current_page == book->m_n_pages; }, 10));
  driver.advance(0.1);
  // The last page has no neighbour, and its place is taken by the three letters n, i, l. Callers
  // have to tell that marker from a picture.
  const auto pages = screen->pages().landscapePagesBMP();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_FALSE(pages[0].empty());
  EXPECT_EQ(pages[1], (std::vector<uint8_t>{'n', 'i', 'l'}));
}

TEST_F(EpubReaderFixture, AFontChangeBeforeTheCountEndsAndTheButtonsComeBack) {
  // A long text, so that its count is still under way when the font is changed.
  auto book = writeTxt("long", 400000);
  auto screen = open(book);
  // The bars start hidden, and the font button can be tapped only once this tap in the middle has
  // shown them.
  driver.tap(CGPointMake(160, 300));
  driver.advance(0.5);
  driver.tap(screen->bars().fontButton());
  driver.advance(0.5);
  ASSERT_TRUE(screen->settings().fontScalePopView().isPopoverVisible());
  const int step = screen->parser()->getZoomRatio();
  driver.tap(screen->settings().fontScaleController().btn_scale_big());
  // The step changes with the tap itself, and the count so far no longer holds. The buttons are
  // off meanwhile, so a second tap cannot start another change.
  EXPECT_EQ(screen->parser()->getZoomRatio(), step + 1);
  EXPECT_FALSE(screen->pages().isDoneCalculatingPages());
  EXPECT_FALSE(screen->settings().fontScaleController().btn_scale_small().isEnabled());
  // The buttons come back by the clock, about a second later; the test has not waited for the new
  // count yet.
  driver.advance(1.1);
  EXPECT_TRUE(screen->settings().fontScaleController().btn_scale_small().isEnabled());
  EXPECT_EQ(epubConfigurate().getConfiuration(nullptr)->zoomRatio, step + 1);
  // A longer limit than usual, since the whole text is counted again at the larger size.
  ASSERT_TRUE(waitForPages(*screen, 120));
  leave(screen);
}

TEST_F(EpubReaderFixture, NightModeHoldsInTheNextBookAndBrightnessShadesThePage) {
  auto book = writeEpub("night", 2, 1500);
  {
    auto screen = open(book);
    // Kept as the day picture, to show that night mode draws the page anew.
    const auto day = shownPicture(*screen);
    screen->setNightModeEnable(true);
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults().boolForKey(ePubController::kNightModeKey));
    ASSERT_TRUE(waitForPicture(*screen));
    EXPECT_FALSE(samePicture(shownPicture(*screen), day));
    EXPECT_EQ(screen->settings().fontScalePopView().tint(), PopoverTintNearBlack);
    screen->settings().lightness_value_chanhed(0.4f);
    // The shade over the page is the opposite of the brightness: 1 - 0.4 = 0.6. The tolerance
    // allows for the float value.
    EXPECT_NEAR(screen->lumAdjustView().alpha(), 0.6, 1e-6);
    leave(screen);
  }
  // Night mode lives in the user defaults and carries over to another book; the brightness is not
  // carried over.
  auto next = open(writeEpub("night2", 2, 1500));
  EXPECT_TRUE(next->nightMode());
  EXPECT_EQ(next->lumAdjustView().alpha(), 0);  // every opening starts undimmed
  EXPECT_EQ(next->settings().fontScaleController().m_lum_value(), 1);
  leave(next);
}

TEST_F(EpubReaderFixture, TheChapterPopoverChangesOnEveryThirdMove) {
  auto book = writeEpub("slider", 4, 1500);
  auto screen = open(book);
  ASSERT_TRUE(waitForPages(*screen));
  // The move counter is static and goes on from one reader to the next, so it must start from 0
  // for the third moves to fall where the test expects them.
  EpubReaderBars::resetSliderMoveCount();
  auto& slider = screen->bars().pageSlider();
  std::vector<std::string> titles;
  for (int move = 0; move < 6; ++move) {
    // Six stops spread over the book: with 12 pages they are 1.7, 3.7, 5.7, 7.7, 9.7 and 11.7. The
    // title is looked up at the first and the fourth, and kept for the two moves after each.
    slider.setValue(float(book->m_n_pages) * (move + 1) / 6.0f - 0.3f);
    slider.sendActionsForControlEvents(UIControlEventValueChanged);
    titles.push_back(slider.bookmarkInfo().chapterTitle);
  }
  EXPECT_FALSE(titles[0].empty());
  EXPECT_EQ(titles[1], titles[0]);
  EXPECT_EQ(titles[2], titles[0]);
  EXPECT_NE(titles[3], titles[0]);
  EXPECT_EQ(titles[4], titles[3]);
  // Letting go opens the page under the thumb.
  slider.setValue(3.4f);
  slider.sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return book->m_n_current_page == 3; }, 10));
  leave(screen);
}

TEST_F(EpubReaderFixture, TheBookmarkButtonTogglesTheCurrentPage) {
  auto book = writeEpub("marks", 3, 1500);
  auto screen = open(book);
  ASSERT_TRUE(waitForPages(*screen));
  turnForward(*screen);
  // A copy of the place, so that both checks ask about the same spot whatever the reader does in
  // between.
  const auto place = *screen->pages().getCurrentPosition();
  screen->toggleBookmark();
  EXPECT_TRUE(epubBookmarkController().isExistBookmark(place, book->m_fvid));
  const auto marks = *epubBookmarkController().getAllEpubBookmark(book->m_fvid);
  // Exactly one mark: the button adds the page once, and marks[0] may be read.
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].date.size(), 10u);
  EXPECT_FALSE(marks[0].chapterTitle.empty());
  // The page is marked already, so the same button takes the mark away.
  screen->toggleBookmark();
  EXPECT_FALSE(epubBookmarkController().isExistBookmark(place, book->m_fvid));
  leave(screen);
}

// Holds the pagination thread at its next progress report until released, passing
// every report on to the reader: the count runs for as long as a test needs, however
// fast the engine. Keeps the reader (and so its engine) until it is gone itself.
class HeldPagination : public epubParserDelegate {
 public:
  // Steps between the parser and the reader: the present delegate is remembered, then replaced by
  // this object. screen_ is declared before reader_, so it is set when the parser is asked through
  // it.
  explicit HeldPagination(std::shared_ptr<ePubController> screen)
      : screen_(std::move(screen)), reader_(screen_->parser()->progress().delegate()) {
    screen_->parser()->progress().setDelegate(this);
  }
  ~HeldPagination() override {
    // The reader is put back only if this object is still the delegate, so a later change of
    // delegate is left alone. The parser may be gone by then.
    if (auto* parser = screen_->parser(); parser && parser->progress().delegate() == this)
      parser->progress().setDelegate(reader_);
    // A held thread has to be let go before the wait below, or the wait would not end. Only when
    // no report is inside may the mutex and the condition be destroyed.
    release();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return inside_ == 0; });
  }

  void cal_pages_done(int code, const std::string& message) override {
    {
      std::unique_lock lock(mutex_);
      // Counted before the hold, so the destructor also waits for a thread that stands in it.
      ++inside_;
      // Only reports with code 5 are held; others pass straight through, and after release so do
      // these.
      if (code == 5 && !released_) {
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_; });
      }
    }
    // Passed on without the lock, so the reader's work does not block release or waitUntilHeld.
    if (reader_) reader_->cal_pages_done(code, message);
    std::lock_guard lock(mutex_);
    --inside_;
    // Notified while the lock is held: the destructor cannot see the count at 0 and destroy the
    // condition before this call has returned.
    changed_.notify_all();
  }
  bool waitUntilHeld(double seconds) {
    std::unique_lock lock(mutex_);
    // held_ is not reset, so a hold that began before this call counts too. False means that no
    // report came in time.
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return held_; });
  }
  void release() {
    std::lock_guard lock(mutex_);
    // Lasting: from here on no report is held again.
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::shared_ptr<ePubController> screen_;
  epubParserDelegate* reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool released_ = false;
  int inside_ = 0;
};

TEST_F(EpubReaderFixture, LeavingReleasesOnceAfterThePaginationThreadHasEnded) {
  // While the count runs (held at a progress report): only after the stop report.
  // The hold is in place before the count starts: the book is counted once, then
  // again for a larger font, and that count stops at its first report.
  auto book = writeTxt("leave", 400000);
  auto screen = open(book);
  // The first count must be over before the hold is set up, so that the report caught is one of
  // the count for the larger font.
  ASSERT_TRUE(waitForPages(*screen, 120));
  {
    HeldPagination count(screen);
    screen->settings().scaleFontBig();
    ASSERT_TRUE(count.waitUntilHeld(60)) << "the count for the larger font reported no progress";
    ASSERT_FALSE(screen->pages().isDoneCalculatingPages());
    driver.tap(CGPointMake(160, 300));
    driver.advance(0.5);
    driver.tap(screen->bars().backButton());
    // The count is held, so its thread cannot have ended. The reader must not be released now, nor
    // after a second of clock time and an idle run loop.
    EXPECT_FALSE(screen->released());
    driver.advance(1);
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(screen->released()) << "released while the count still runs";
    // Only now can the thread go on, notice that it has to stop and end, which allows the release.
    count.release();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->released(); }, 30));
  }
  EXPECT_EQ(releases->count, 1);
  EXPECT_TRUE(navigation->viewControllers().size() == 1);
  // Time for a second release to show itself; the number has to stay at 1.
  driver.advance(1);
  EXPECT_EQ(releases->count, 1);
  screen.reset();

  // A counted book: at once.
  auto counted = open(writeEpub("counted", 2, 800));
  ASSERT_TRUE(waitForPages(*counted));
  // Both the count and the contents are finished, so leaving has no thread to wait for. The
  // counter goes on from the first part, hence 2.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return counted->pages().isDoneCalculatingMuciRange(); }, 30));
  counted->goBack();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return counted->released(); }, 10));
  EXPECT_EQ(releases->count, 2);
}

TEST_F(EpubReaderFixture, TheRegistryMakesTheReaderForTheReaderEntry) {
  EpubScreens::install();
  auto book = writeEpub("registry", 1, 500);
  book->m_book_name = "山居";
  auto made = ScreenMakers::make(EpubReaderRequest{book, "CommonReaderController"});
  auto screen = std::dynamic_pointer_cast<ePubController>(made);
  // The registry returns a general screen; the cast proves that it is this reader.
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->bookInfo()->m_book_name, "山居");
  EXPECT_EQ(screen->bookInfo()->m_n_bookType, book->m_n_bookType);
  EXPECT_NE(screen->bookInfo(), book) << "the reader works on its own record";
  // Takes the maker out again, so that it does not stay registered for the tests that follow.
  ScreenMakers::removeMaker("ePubController");
}

// The web-app host's document opener keeps the reader it made while the reader is
// shown, and lets it go once the reader is released (as the reader entry does).
TEST_F(EpubReaderFixture, TheOfficeOpenerHearsTheReleaseOfTheReaderItMade) {
  // The opener's host in this test: it shows the prepared reader on the navigation stack and
  // remembers it. A failed opening fails the test with its message; the download callbacks have
  // nothing to do for a local book.
  class Pusher : public ResourceOpenerFace {
   public:
    explicit Pusher(UINavigationController& stack) : stack_(stack) {}
    void openerPreparedReader(const std::shared_ptr<UIViewController>& reader) override {
      screen = std::dynamic_pointer_cast<ePubController>(reader);
      stack_.pushViewController(reader, false);
    }
    void openerFailed(const std::string& message) override { ADD_FAILURE() << message; }
    void openerWillStartDownload() override {}
    void openerDownloadProgress(float) override {}
    void openerFinishedDownload(const ResourceJob&) override {}
    void openerFailedDownload() override {}
    void openerDropDelegate() override {}
    std::shared_ptr<ePubController> screen;

   private:
    UINavigationController& stack_;
  };
  EpubScreens::install();
  Pusher pusher(*navigation);
  const auto opener =
      ResourceOpener::create(pusher, ResourceOpener::Manner{false, true, "CommonOfficeController"});
  opener->openLocalResourceWithBookInfo(writeEpub("office-opened", 1, 500), "user-1", false);
  // The reader arrives through the callback, possibly later, so the test waits on the run loop
  // before it uses screen.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return pusher.screen != nullptr; }, 10));
  driver.advance(0.5);
  EXPECT_EQ(opener->keptReader(), pusher.screen) << "kept while shown";
  // leave also clears pusher.screen, so the check below asks only about the opener's own hold.
  leave(pusher.screen);
  EXPECT_EQ(opener->keptReader(), nullptr) << "let go once released";
  ScreenMakers::removeMaker("ePubController");
}

}  // namespace

namespace {

TEST_F(EpubReaderFixture, TheContentsPanelOpensAChapterAndCloses) {
  auto book = writeEpub("contents", 4, 1500);
  auto screen = open(book);
  ASSERT_TRUE(waitForPages(*screen));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->pages().isDoneCalculatingMuciRange(); }, 30));
  driver.advance(0.1);
  const auto entries = screen->contents().getEpubArrCatalogList();
  // Guards entries[2], which is used below.
  ASSERT_GE(entries.size(), 3u);
  screen->bars().handleSingleTap(CGPointMake(160, 300));
  driver.advance(0.5);
  driver.tap(screen->bars().catalogueButton());
  driver.advance(0.6);
  // The panel is added to the screen's own view, and opening it hides the bars.
  ASSERT_EQ(screen->contents().catalogueView().panelView()->superview(), screen->view());
  EXPECT_FALSE(screen->bars().toolbarsVisible());
  // Rows are found by their visible text; if none matches, the view tree is printed with the
  // failure.
  UIView* row = driver.findView(entries[2].chapterName);
  ASSERT_TRUE(row) << driver.dumpTree();
  driver.tap(*row);
  // Covers both the opening of the page and the closing of the panel, which are checked next.
  driver.advance(1.5);
  EXPECT_EQ(book->m_n_current_page, entries[2].startPageNum);
  EXPECT_EQ(screen->contents().catalogueView().panelView()->superview(), nullptr);
  leave(screen);
}

}  // namespace

namespace {

// Books as most are made, by calibre's ebook-convert: an EPUB 3 book whose contents
// are a navigation document with two levels, and a package in OEBPS/ whose manifest
// climbs out with "../", read through the screen: opened, turned both ways, and the
// contents shown and followed.
TEST_F(EpubReaderFixture, CalibreMadeBooksOpenTurnAndShowTheirContents) {
  // The corpus has to live through the whole loop, because made points to a book in it.
  const CalibreBooks::Corpus corpus = CalibreBooks::make(QM_CALIBRE_BOOKS_DIR);
  ASSERT_TRUE(corpus.error.empty()) << corpus.error;
  for (const char* name : {"chinese-epub3", "dotdot-epub3"}) {
    SCOPED_TRACE(name);
    const CalibreBooks::Book* made = CalibreBooks::find(corpus, name);
    ASSERT_NE(made, nullptr);
    std::ifstream in(made->path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // The file is written into the private folder under the book's id, as a downloaded book would
    // lie there.
    auto book = writeFile(name, book_info::kTypeEpub, bytes);
    auto screen = open(book);
    EXPECT_FALSE(screen->openEpubError());
    ASSERT_TRUE(waitForPicture(*screen));
    ASSERT_TRUE(waitForPages(*screen));
    EXPECT_GT(book->m_n_pages, 3);

    // Turning: forward twice, back once, each page a picture of its own.
    const auto first = shownPicture(*screen);
    turnForward(*screen);
    turnForward(*screen);
    EXPECT_EQ(book->m_n_current_page, 3);
    const auto third = shownPicture(*screen);
    // Compared across two turns, so a screen that kept its first picture would be noticed.
    EXPECT_FALSE(samePicture(first, third));
    turnBackward(*screen);
    EXPECT_EQ(book->m_n_current_page, 2);

    // The contents: as the book has them (the navigation document's two levels).
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->pages().isDoneCalculatingMuciRange(); }, 30));
    driver.advance(0.1);
    const auto entries = screen->contents().getEpubArrCatalogList();
    ASSERT_GE(entries.size(), 2u);
    // Where the corpus lists no contents the comparison is left out. Otherwise each entry is
    // written as its level, a space and its name, so a wrong level fails as well as a wrong title.
    if (!made->contents.empty()) {
      std::vector<std::string> shown;
      for (const auto& entry : entries) shown.push_back(std::to_string(entry.chapterLevel) + " " + entry.chapterName);
      EXPECT_EQ(shown, made->contents);
    }
    // The panel opens on them and an entry in its first rows leads to its page.
    const epubCatelogueInfo* target = nullptr;
    // Only the first five entries are tried, so that the row is likely on view without scrolling.
    // The loop does not stop at a match: the last suitable entry wins. Entries with no page or on
    // the current page are passed over, since a tap on them would prove nothing.
    for (size_t i = 0; i < std::min<size_t>(entries.size(), 5); ++i) {
      if (entries[i].startPageNum > 0 && entries[i].startPageNum != book->m_n_current_page) target = &entries[i];
    }
    ASSERT_NE(target, nullptr);
    screen->bars().handleSingleTap(CGPointMake(160, 300));
    driver.advance(0.5);
    driver.tap(screen->bars().catalogueButton());
    driver.advance(0.6);
    ASSERT_EQ(screen->contents().catalogueView().panelView()->superview(), screen->view());
    UIView* row = driver.findView(target->chapterName);
    ASSERT_TRUE(row) << driver.dumpTree();
    driver.tap(*row);
    driver.advance(1.5);
    EXPECT_EQ(book->m_n_current_page, target->startPageNum);
    EXPECT_TRUE(waitForPicture(*screen)) << "the entry's page is drawn";
    leave(screen);
  }
}

}  // namespace
