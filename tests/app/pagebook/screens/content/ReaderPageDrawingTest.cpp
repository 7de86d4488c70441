// How often the PDF reader draws its pages: once per page a turn brings in, at the
// size it is shown; again only when the shown size changes (a zoom, a rotation).

#include <gtest/gtest.h>

#include "app/pagebook/screens/images/pdf_parser.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "tests/app/pagebook/screens/content/ReaderContentFixture.h"
#include "tests/platform/kits/document/PdfFixtures.h"

namespace {

// pdf_parser::pagesDrawn() is a running count for the whole process, so each test notes it first
// and checks only the difference.
class ReaderPageDrawingTest : public ReaderContentTest {
 protected:
  // A PDF book of A5 pages, relatively wider than the screen: each is shown at its width.
  std::shared_ptr<book_info> pdfBook(int pages) {
    auto book = page_book_fixtures::bookIn("rd-pdf", book_info::kTypePdf);
    book->m_n_pages = pages;
    // At 420 by 595 a page is about 0.71 times as wide as it is high. Fitted to a width of 320
    // points it is about 453 points high, so the width alone decides how many pixels a drawing
    // needs.
    page_book_fixtures::writeBytes(page_book_fixtures::folderOf(*book) / "rd-pdf.pdf",
                                   pdf_fixtures::squarePdf(420, 595, pages, 40, 40, 100));
    return book;
  }

  // A finger's swipe across the page, to the next page (left) or the one before (right);
  // waits on the virtual clock until the reader lands.
  void swipe(bool toNext) {
    // The count is taken before the drag because the loop below ends at the first landing beyond
    // it. The loop gives up after 400 steps of 0.01, four seconds of virtual time.
    const size_t landed = recorder->landings.size();
    if (toNext) ui.drag(CGPointMake(280, 300), CGPointMake(40, 300), 0.12, 12);
    else ui.drag(CGPointMake(40, 300), CGPointMake(280, 300), 0.12, 12);
    for (int step = 0; step < 400 && recorder->landings.size() == landed; ++step) ui.advance(0.01);
    ASSERT_GT(recorder->landings.size(), landed) << "the swipe turned no page";
  }

  // Null means either that the page is not in the cache or that it has no drawing yet. The pointer
  // is not owning: callers use it to compare drawings or read the width at once.
  static UIImage* shown(ReaderContentViewController& controller, int64_t page) {
    auto entry = controller.slots().cacheEntry(page);
    return entry ? entry->rsView()->pageView()->contentView().image().get() : nullptr;
  }

  // Drawings are measured in pixels and layout in points; at a scale of 2, 320 points need 640
  // pixels.
  static int screenPixels(CGFloat points) {
    return static_cast<int>(points * UIScreen::mainScreen().scale());
  }
};

TEST_F(ReaderPageDrawingTest, EachTurnDrawsThePageItBringsInOnceAtItsShownWidth) {
  auto book = pdfBook(6);
  const uint64_t before = pdf_parser::pagesDrawn();
  auto controller = open(book);
  settle(*controller);
  EXPECT_EQ(pdf_parser::pagesDrawn() - before, 2u) << "the first page and its neighbour, once each";

  struct Turn {
    bool toNext;
    int64_t lands;
    std::vector<int64_t> laidOut;
  };
  // Each turn moves a window of three pages by one, so two of its pages are already drawn. Landing
  // on page 1 from page 0 adds only page 2.
  const Turn turns[] = {
      {true, 1, {0, 1, 2}},
      {true, 2, {1, 2, 3}},
      {true, 3, {2, 3, 4}},
      {false, 2, {1, 2, 3}},  // page 1 left the cache at page 3 and comes back
  };
  for (const Turn& turn : turns) {
    // Counted afresh for each turn, so that an extra drawing in one turn cannot be hidden by a
    // missing one in another.
    const uint64_t drawn = pdf_parser::pagesDrawn();
    swipe(turn.toNext);
    settle(*controller);
    EXPECT_EQ(book->m_n_current_page, turn.lands);
    EXPECT_EQ(laidOut(*controller), turn.laidOut);
    EXPECT_EQ(pdf_parser::pagesDrawn() - drawn, 1u) << "to page " << turn.lands << ": the page it brings in";
    for (int64_t page : turn.laidOut) {
      UIImage* image = shown(*controller, page);
      ASSERT_NE(image, nullptr) << page;
      EXPECT_EQ(image->pixelWidth(), screenPixels(320)) << "page " << page << " is as sharp as the screen";
    }
  }
}

TEST_F(ReaderPageDrawingTest, AZoomDrawsTheSharperPageAndZoomingBackShowsTheFirstDrawing) {
  auto book = pdfBook(3);
  auto controller = open(book);
  settle(*controller);
  auto scaler = controller->slots().cacheEntry(0)->rsView();
  // Holding the first drawing keeps its address in use, so the pointer comparisons below cannot
  // mistake a new image for it.
  const std::shared_ptr<UIImage> first = scaler->pageView()->contentView().image();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->pixelWidth(), screenPixels(320));

  const uint64_t drawn = pdf_parser::pagesDrawn();
  // The fingers spread from 60 to 400, more than sixfold, but the zoom is expected to end at 2.
  ui.pinch(UIDriver::screenCenterOf(*scaler), 60, 400);
  // The condition is also true while the page shows no image, hence the null check that follows
  // before the width is read.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return shown(*controller, 0) != first.get(); }));
  ui.advance(1);
  EXPECT_DOUBLE_EQ(scaler->zoomScale(), 2);
  ASSERT_NE(shown(*controller, 0), nullptr);
  EXPECT_EQ(shown(*controller, 0)->pixelWidth(), screenPixels(640)) << "twice as sharp at twice the size";
  EXPECT_EQ(pdf_parser::pagesDrawn() - drawn, 1u);

  UIImage* zoomed = shown(*controller, 0);
  ui.pinch(UIDriver::screenCenterOf(*scaler), 300, 30);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return shown(*controller, 0) != zoomed; }));
  ui.advance(1);
  EXPECT_DOUBLE_EQ(scaler->zoomScale(), 1);
  EXPECT_EQ(shown(*controller, 0), first.get()) << "the drawing the turn made";
  EXPECT_EQ(pdf_parser::pagesDrawn() - drawn, 1u) << "back at zoom 1 the first drawing is the best one";
  settle(*controller);
}

TEST_F(ReaderPageDrawingTest, ATurnedScreenDrawsEachPageAgainAtItsNewWidth) {
  auto book = pdfBook(3);
  auto controller = open(book);
  settle(*controller);
  const uint64_t drawn = pdf_parser::pagesDrawn();
  // The rotation is given no duration; only the new drawings are waited for.
  controller->willRotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft, 0);
  for (int64_t page : laidOut(*controller)) {
    // Waits for the exact new width, since the drawing made for the upright screen may still be
    // showing. A page without an image simply keeps the wait going.
    ASSERT_TRUE(RunLoop::main().runUntil([&] {
      UIImage* image = shown(*controller, page);
      return image && image->pixelWidth() == screenPixels(568);
    })) << page;
  }
  // Equality rules out both a page left at its old width and a page drawn twice on the way to the
  // new one.
  EXPECT_EQ(pdf_parser::pagesDrawn() - drawn, laidOut(*controller).size());
  settle(*controller);
}

}  // namespace
