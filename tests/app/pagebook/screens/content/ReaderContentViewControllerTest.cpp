/*
 * Runs the content view controller over small generated books and checks what each move does to
 * the laid-out pages, the current page and the scroll offset. A landing updates the book's current
 * page, stores its file name as the default bookmark and tells the delegate, which the fixture's
 * recorder notes. Decoding goes through a slot status first and reaches the view as an image or a
 * reload box afterwards, so tests wait for the stage they need. Further tests cover zoom,
 * reloading, the shared drawing tool and the notes file.
 */
#include <gtest/gtest.h>

#include "app/pagenotes/screens/base_note_object.h"
#include "app/pagenotes/data/records/note_info.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/pagenotes/screens/note_types.h"
#include "app/pagenotes/screens/note_xml_controller.h"
#include "app/pagebook/screens/content/AnnotationManager.h"
#include "app/pagebook/screens/content/FVRefreshView.h"
#include "app/pagebook/screens/content/ReaderContentPageView.h"
#include "app/pagebook/screens/content/ReaderScaleView.h"
#include "app/shelf/data/bookmark/bookMark.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "tests/app/pagebook/screens/content/ReaderContentFixture.h"
#include "tests/support/ScrollDriver.h"

namespace {

TEST_F(ReaderContentTest, TheFirstAndTheLastPageHaveOneNeighbour) {
  auto book = makeBook(6);
  auto controller = open(book);
  EXPECT_EQ(book->m_n_current_page, 0);
  // The current page and its direct neighbours are laid out, cut off at the ends of the book: 0
  // and 1 here, 4 and 5 at the end, 3 to 5 with page 4 current.
  EXPECT_EQ(laidOut(*controller), (std::vector<int64_t>{0, 1}));
  settle(*controller);

  controller->thumbToPage(5, false);
  EXPECT_EQ(laidOut(*controller), (std::vector<int64_t>{4, 5}));
  EXPECT_EQ(controller->contentScrollView().contentOffset(), CGPointMake(5 * 320, 0));
  // Just the jump is recorded; opening the book on page 0 is not reported as a landing.
  EXPECT_EQ(recorder->landings, (std::vector<int64_t>{5}));
  EXPECT_EQ(bookMark().getDefaultBookMark("rc-book"), "000006.pdg") << "the landing is the default bookmark";
  settle(*controller);

  controller->prevPage();
  EXPECT_EQ(laidOut(*controller), (std::vector<int64_t>{3, 4, 5}));
  // The first call goes from 4 to 5, the second finds no further page and leaves 5 current.
  controller->nextPage();
  controller->nextPage();
  EXPECT_EQ(book->m_n_current_page, 5) << "no page after the last";
  settle(*controller);
}

TEST_F(ReaderContentTest, FlickingKeepsAtMostThreePagesAndStoresEveryLanding) {
  auto book = makeBook(8);
  auto controller = open(book);
  ScrollDriver fingers(controller->contentScrollView());
  for (int turn = 1; turn <= 5; ++turn) {
    fingers.flick(CGPointMake(-200, 0));
    fingers.settle();
    EXPECT_LE(laidOut(*controller).size(), 3u);
    EXPECT_EQ(book->m_n_current_page, turn);
    EXPECT_EQ(recorder->landings.back(), turn);
    // Indexes count from 0 and file names from 1, so the landing on page 3 stores "000004.pdg".
    EXPECT_EQ(bookMark().getDefaultBookMark("rc-book"), reader_content_fixture::pageName(turn + 1));
  }
  settle(*controller);
  auto entry = controller->slots().cacheEntry(5);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(controller->slotStatus(5), ReaderContentViewController::kDecoded);
  EXPECT_NE(entry->rsView()->pageView()->contentView().image(), nullptr) << "the page is on screen";
  settle(*controller);
}

TEST_F(ReaderContentTest, TheStoredPositionOpensTheBook) {
  auto named = makeBook(4, "rc-named");
  // The name has to be stored before the book is opened, and "000003.pdg" is found at index 2.
  bookMark().setDefaultBookMark("rc-named", "000003.pdg");
  auto namedController = open(named);
  EXPECT_EQ(named->m_n_current_page, 2);
  EXPECT_EQ(named->m_current_file_name, "000003.pdg");
  settle(*namedController);

  auto fresh = makeBook(4, "rc-fresh");
  auto controller = open(fresh);
  EXPECT_EQ(fresh->m_n_current_page, 0) << "\"1\" stands for 000001.pdg";
  EXPECT_EQ(fresh->m_current_file_name, "000001.pdg");
  settle(*controller);

  auto pdf = makeBook(4, "rc-pdf", book_info::kTypePdf);
  // A value set beforehand shows that opening clears the name and does not merely leave it empty.
  pdf->m_current_file_name = "kept";
  auto pdfController = open(pdf);
  EXPECT_EQ(pdf->m_n_current_page, 0);
  EXPECT_EQ(pdf->m_current_file_name, "") << "numbered books keep no page name";
  settle(*pdfController);
}

TEST_F(ReaderContentTest, JumpsOutsideTheWindowChangeNothing) {
  // The missing list holds zero-based indexes, so files are written for pages 90 to 99 only. That
  // covers the pages laid out around 94 and 99 without generating a hundred.
  auto book = makeBook(100, "rc-window", 0, [] {
    std::vector<int> none;
    for (int i = 0; i < 100; ++i)
      if (i < 90 || i > 99) none.push_back(i);
    return none;
  }());
  // A range reaches 5 pages to either side of its start. The start moves from 97 to 94 so that 94
  // + 5 = 99 is the last page, and the window runs from 89 to 99, which is 11 pages. Offsets count
  // from its first page: 94 lies at 94 - 89 = 5 widths, 99 at 10.
  auto controller = open(book, SectionRange(98, 5));
  ASSERT_TRUE(controller->sectionRange());
  EXPECT_EQ(controller->sectionRange()->startPage(), 94) << "97 (98 minus one) moves inside the book";
  EXPECT_EQ(book->m_n_current_page, 94);
  EXPECT_EQ(controller->contentScrollView().contentSize(), CGSizeMake(11 * 320, 568));
  EXPECT_EQ(controller->contentScrollView().contentOffset(), CGPointMake(5 * 320, 0));
  // Before the book, one page before the window's first page 89, one past the last page, and far
  // past it.
  for (int64_t outside : {-1, 88, 100, 200}) {
    controller->thumbToPage(outside, true);
    EXPECT_EQ(book->m_n_current_page, 94) << outside;
  }
  EXPECT_TRUE(recorder->landings.empty());
  controller->thumbToPage(99, true);
  EXPECT_EQ(book->m_n_current_page, 99);
  EXPECT_EQ(controller->contentScrollView().contentOffset(), CGPointMake(10 * 320, 0));
  settle(*controller);
}

TEST_F(ReaderContentTest, TallerLandscapePagesReLayTheCache) {
  auto book = makeBook(3);
  auto controller = open(book);
  settle(*controller);
  // Turns the view to landscape after the pages were decoded in portrait, so the new layout can
  // take its base size from a page already decoded.
  controller->view()->setFrame(CGRectMake(0, 0, 568, 320));
  controller->view()->layoutIfNeeded();
  controller->viewDidLayoutSubviews();
  const CGSize base = controller->slots().landeScapeModeBaseSize();
  EXPECT_EQ(base, CGSizeMake(kPageWidth, kPageHeight)) << "the first decoded page raised the base";
  // 568 * 448 / 320 is 795.2, rounded to float like the frames it is compared with. Page 1 starts
  // one page height and an 8 point gap down, at 803.2.
  const CGFloat pageHeight = static_cast<float>(568.0 * kPageHeight / kPageWidth);
  EXPECT_EQ(controller->slots().cacheEntry(1)->rsView()->frame(), CGRectMake(0, pageHeight + 8, 568, pageHeight));

  // A small difference in height must not lay everything out again: 2 more is ignored, 4 more
  // below is taken over. The update shows after the clock has moved on.
  controller->updateLandscapeImageHeightIfNeeded(CGSizeMake(kPageWidth, kPageHeight + 2));
  ui.advance(0.01);
  EXPECT_EQ(controller->slots().landeScapeModeBaseSize(), base) << "2 points change nothing";

  controller->updateLandscapeImageHeightIfNeeded(CGSizeMake(kPageWidth, kPageHeight + 4));
  ui.advance(0.01);
  EXPECT_EQ(controller->slots().landeScapeModeBaseSize(), CGSizeMake(kPageWidth, kPageHeight + 4));
  const CGFloat taller = static_cast<float>(568.0 * (kPageHeight + 4) / kPageWidth);
  EXPECT_EQ(controller->slots().cacheEntry(1)->rsView()->frame(), CGRectMake(0, taller + 8, 568, taller));
  // The last page has a gap below it too, hence three times height plus 8.
  EXPECT_EQ(controller->contentScrollView().contentSize(), CGSizeMake(568, 3 * (taller + 8)));
  EXPECT_FALSE(controller->contentScrollView().isPagingEnabled());
}

TEST_F(ReaderContentTest, AFailedPageOffersAReloadThatDecodesItAgain) {
  // The list takes indexes, so 0 leaves out "000001.pdg".
  auto book = makeBook(3, "rc-fail", 0, {0});
  auto controller = open(book);
  // True for a failed page as well, as it only says that decoding has ended; the status tells
  // which way.
  ASSERT_TRUE(decoded(*controller, 0));
  EXPECT_EQ(controller->slotStatus(0), ReaderContentViewController::kFailed);
  auto scaler = controller->slots().cacheEntry(0)->rsView();
  // The slot fails before the view hears of it, so the box needs a wait of its own.
  RunLoop::main().runUntil([&] { return !scaler->refreshView().isHidden(); });
  ASSERT_FALSE(scaler->refreshView().isHidden());
  EXPECT_FALSE(scaler->pageView()->activityView().isAnimating());
  EXPECT_NE(ui.findView(FVRefreshView::kMessage), nullptr);

  // Written before the tap, which starts decoding again and would fail once more without the file.
  writePage(*book, 0);
  ui.tap(*ui.findView(FVRefreshView::kButtonTitle));
  EXPECT_TRUE(scaler->refreshView().isHidden());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return controller->slotStatus(0) == ReaderContentViewController::kDecoded; }));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return scaler->pageView()->contentView().image() != nullptr; }));
  EXPECT_TRUE(scaler->refreshView().isHidden());
  settle(*controller);
}

TEST_F(ReaderContentTest, APageWithoutItsSlotShowsNothing) {
  auto book = makeBook(5);
  auto controller = open(book);
  settle(*controller);
  // A view that asks the controller for images but is held by none of its slots. The answer has
  // three forms: no value means nothing to show yet, a null image means failure, and otherwise it
  // is the page.
  auto stray = ReaderScaleView::create(CGRectMake(0, 0, 320, 568));
  stray->setRsvdelegate(std::static_pointer_cast<ReaderScaleViewDelegate>(controller));
  // With page 0 current only pages 0 and 1 are laid out, so page 3 has no view in its slot.
  stray->setIndex(3);
  stray->showPreviewPage();
  EXPECT_FALSE(controller->imageForReaderScaler(*stray, 3).has_value()) << "the empty marker";
  stray->showPage();
  ui.advance(0.01);
  // No value is not a failure, so the reload box stays hidden.
  EXPECT_TRUE(stray->refreshView().isHidden());
  EXPECT_EQ(stray->pageView()->contentView().image(), nullptr);
  const ReaderPageImage outside = controller->imageForReaderScaler(*stray, 9);
  ASSERT_TRUE(outside.has_value());
  EXPECT_EQ(*outside, nullptr) << "a page outside the book is a failure";

  // A view its page's slot no longer holds (the page was turned past and laid out again)
  // gets neither the page nor a sharper drawing of it.
  ASSERT_EQ(controller->slotStatus(1), ReaderContentViewController::kDecoded);
  stray->setIndex(1);
  EXPECT_FALSE(controller->imageForReaderScaler(*stray, 1).has_value());
  EXPECT_EQ(controller->imageForBestSizeReaderScaler(*stray, 1, CGSizeMake(320, 448), 2, nullptr), nullptr);
  EXPECT_EQ(controller->slotStatus(1), ReaderContentViewController::kDecoded) << "the slot's own page is untouched";
}

TEST_F(ReaderContentTest, ZoomStaysBetweenOneAndTwoAndADoubleTapToggles) {
  auto book = makeBook(3);
  auto controller = open(book);
  ASSERT_TRUE(decoded(*controller, 0));
  auto scaler = controller->slots().cacheEntry(0)->rsView();
  RunLoop::main().runUntil([&] { return scaler->pageView()->contentView().image() != nullptr; });
  EXPECT_FALSE(scaler->bounces());
  EXPECT_FALSE(scaler->bouncesZoom());
  // Spreading from 60 to 400 asks for more than six times the size and stops at 2; closing from
  // 300 to 30 asks for a tenth and stops at 1. With bouncing off, the scale does not swing past
  // either limit.
  ui.pinch(UIDriver::screenCenterOf(*scaler), 60, 400);
  ui.advance(1);
  EXPECT_DOUBLE_EQ(scaler->zoomScale(), 2);
  ui.pinch(UIDriver::screenCenterOf(*scaler), 300, 30);
  ui.advance(1);
  EXPECT_DOUBLE_EQ(scaler->zoomScale(), 1);

  // Called directly, because the fixture's open adds no double tap recogniser.
  controller->pageControls().doubleTouch();
  ui.advance(1);
  EXPECT_DOUBLE_EQ(scaler->zoomScale(), 2);
  controller->pageControls().doubleTouch();
  ui.advance(1);
  EXPECT_DOUBLE_EQ(scaler->zoomScale(), 1);
  settle(*controller);
}

TEST_F(ReaderContentTest, ToolsAndNotePagesFollowTheCurrentPage) {
  auto book = makeBook(3);
  auto controller = open(book);
  settle(*controller);
  AnnotationManager& tools = AnnotationManager::sharedAnnotationType();
  // One tool object is shared by the whole process, so it is reset here and again after the
  // change, or the type and width set below would leak into other tests.
  tools.defalutAnnotationType();
  note_types highlight;
  highlight.m_note_type = 4;
  highlight.m_line_width = 9;

  auto emptyBook = makeBook(0, "rc-empty");
  // The empty book's controller takes over the window, while the first one lives on through its
  // pointer and is used again below.
  auto empty = open(emptyBook);
  EXPECT_EQ(empty->slots().slotCount(), 0u);
  // Has to cope with a book that has no slots at all.
  empty->slots().removeExcessCache(0);
  empty->pageControls().noteTypeDidChange(highlight);
  EXPECT_EQ(tools.AnnotationType()->m_note_type, 3) << "no page, no change of the shared tool";
  EXPECT_EQ(tools.AnnotationType()->m_line_width, 2);

  controller->pageControls().noteTypeDidChange(highlight);
  EXPECT_EQ(tools.AnnotationType()->m_note_type, 4);
  EXPECT_EQ(tools.AnnotationType()->m_line_width, 9);
  tools.defalutAnnotationType();

  // Reads the notes back from disk through a new object, with the same book and user as the open
  // reader, so the count cannot come from memory. 99 stands for a file that gave no notes, to tell
  // it from an empty list.
  const auto written = [&] {
    note_xml_controller file;
    file.setM_book_info(book);
    file.setUserUUID("u-7");
    file.setUserLoginStatus(true);
    auto notes = file.ParseXML();
    return notes ? notes->m_note_page_array.size() : 99u;
  };
  auto page = std::make_shared<note_page>();
  page->m_page_num = 1;
  auto line = std::make_shared<note_straightline>();
  line->m_note_shape_id = base_note_object::kStraightLine;
  line->m_pen_width = 2;
  line->m_shape_size = CGSizeMake(40, 10);
  page->m_notes_array.push_back(line);
  controller->note_page_change(1, page);
  // The same object comes back, so the notes hold the page that was passed in and not a copy.
  EXPECT_EQ(controller->notes().dispatchNote(1), page);
  EXPECT_EQ(written(), 1u) << "the file is written after each change";
  // An empty page under the same number stands for erasing the last shape: the entry goes from
  // memory and from the file.
  auto cleared = std::make_shared<note_page>();
  cleared->m_page_num = 1;
  controller->note_page_change(1, cleared);
  EXPECT_EQ(controller->notes().dispatchNote(1), nullptr) << "a page without shapes leaves the book's notes";
  EXPECT_TRUE(controller->notes().noteInfo()->m_note_page_array.empty());
  EXPECT_EQ(written(), 0u);
}

}  // namespace
