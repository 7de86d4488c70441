/*
 * Checks the arithmetic that places pages in the reader's scroll area and turns a scroll offset
 * back into a page number. Upright pages lie side by side, one screen width apart; in landscape
 * they are stacked with a gap. An optional window limits the layout to the pages around a centre,
 * and clampedWindow fits such a window to the book before a layout is built from it.
 */
#include <gtest/gtest.h>

#include "app/pagebook/screens/content/ReaderPageGeometry.h"

namespace {

constexpr CGSize kGeometryPortrait{320, 480};
constexpr CGSize kGeometryLandscape{480, 320};

TEST(ReaderPageGeometryTest, PortraitPagesSitSideBySideAndTheHalfRoundsUp) {
  const ReaderPageGeometry layout(kGeometryPortrait, {}, 10, std::nullopt);
  EXPECT_EQ(layout.screenMode(), 0);
  EXPECT_EQ(layout.contentSize(), CGSizeMake(3200, 480));
  EXPECT_EQ(layout.frameOfPage(3), CGRectMake(960, 0, 320, 480));
  const struct {
    CGFloat x;
    int64_t page;
  } cases[] = {{0, 0}, {159, 0}, {160, 1}, {3.5 * 320, 4}, {3.5 * 320 - 1, 3}, {9 * 320, 9}, {9.5 * 320, -1}, {-200, -1}};
  // The offset is divided by 320 and rounded, a half going up: 160 gives page 1, and 1119 still
  // gives page 3. Offset 3040 rounds to 10, past the last page 9, and -200 rounds below 0, so both
  // give -1.
  for (const auto& c : cases) EXPECT_EQ(layout.currentPage(CGPointMake(c.x, 0)), c.page) << c.x;
}

TEST(ReaderPageGeometryTest, LandscapePagesStackWithAGapAndFollowTheBaseSize) {
  const ReaderPageGeometry unknown(kGeometryLandscape, {}, 4, std::nullopt);
  EXPECT_EQ(unknown.screenMode(), 1);
  EXPECT_EQ(unknown.pageSize(), CGSizeMake(480, 720)) << "1.5 page widths without a base";

  // The base size supplies only the proportions: 480 * 400 / 300 = 640. With the gap of 8 each
  // page takes 648, the last one included, and the page changes at half of that, 324.
  const ReaderPageGeometry layout(kGeometryLandscape, CGSizeMake(300, 400), 4, std::nullopt);
  EXPECT_EQ(layout.pageSize(), CGSizeMake(480, 640));
  EXPECT_EQ(layout.contentSize(), CGSizeMake(480, 4 * 648));
  EXPECT_EQ(layout.frameOfPage(2), CGRectMake(0, 2 * 648, 480, 640));
  EXPECT_EQ(layout.currentPage(CGPointMake(0, 648 + 323)), 1);
  EXPECT_EQ(layout.currentPage(CGPointMake(0, 648 + 324)), 2);
}

TEST(ReaderPageGeometryTest, AReadingWindowPlacesOnlyItsPages) {
  // Centre 40 with range 5 covers pages 35 to 45, which is 11 positions counted from 0.
  const ReaderPageGeometry layout(kGeometryPortrait, {}, 100, SectionRange(40, 5));
  EXPECT_EQ(layout.positions(), 11);
  EXPECT_EQ(layout.contentSize().width, 11 * 320);
  EXPECT_EQ(layout.positionOfPage(35), 0);
  EXPECT_EQ(layout.positionOfPage(45), 10);
  EXPECT_EQ(layout.positionOfPage(46), 46) << "outside the window a page keeps its number";
  EXPECT_EQ(layout.currentPage(CGPointMake(0, 0)), 35);
  EXPECT_EQ(layout.currentPage(CGPointMake(10 * 320, 0)), 45);
}

TEST(ReaderPageGeometryTest, TheOpeningWindowStaysInsideTheBook) {
  const struct {
    int64_t centre, range, pages, wantCentre, wantRange;
  } cases[] = {
      {3, 5, 7, 3, 3},  {0, 5, 7, 3, 3},   {2, 5, 100, 5, 5}, {97, 5, 100, 94, 5},
      {50, 5, 100, 50, 5}, {5, 5, 11, 5, 5}, {0, 5, 1, 0, 0},
  };
  // The range shrinks first if the book is too short: 7 pages allow 3 on each side. The centre
  // then moves inward until both ends fit, so 97 of 100 becomes 94, whose window ends at the last
  // page, 99.
  for (const auto& c : cases) {
    const SectionRange window = ReaderPageGeometry::clampedWindow(c.centre, c.range, c.pages);
    EXPECT_EQ(window.startPage(), c.wantCentre) << c.centre << " in " << c.pages;
    EXPECT_EQ(window.pageRange(), c.wantRange) << c.centre << " in " << c.pages;
  }
  const ReaderPageGeometry small(kGeometryPortrait, {}, 7, ReaderPageGeometry::clampedWindow(3, 5, 7));
  EXPECT_EQ(small.positions(), 7) << "all seven pages are laid out";
}

}  // namespace
