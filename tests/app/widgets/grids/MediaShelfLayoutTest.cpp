// The shelf's layout: rows and items that exist, geometry, accessories, scrolling
// to rows, the reuse pools and the deferred reload.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "app/widgets/grids/QMMediaCellContainer.h"
#include "app/widgets/grids/QMMessageInterceptor.h"
#include "tests/app/widgets/grids/ShelfFixture.h"

using shelf_test::CoverView;
using shelf_test::ShelfOnScreen;
using shelf_test::ShelfSource;

TEST(MediaShelfLayout, AnEmptyShelfShowsBoardsThatFillItAndIsExactlyItsHeight) {
  ShelfOnScreen s(0);
  EXPECT_TRUE(s.shelf->hasInitViewData());
  // Exactly as high as the view, so there is nothing to scroll.
  EXPECT_EQ(s.shelf->contentSize().height, 568);
  EXPECT_EQ(s.shelf->contentSize().width, 320);
  // 568 / 140 rounded up: five boards, the last one cut by the bottom edge.
  ASSERT_EQ(s.shelf->visibleCellViews().size(), 5u);
  for (int64_t row = 0; row < 5; ++row) {
    // The fifth board runs from 560 to 700 and keeps its full height, although only its first 8
    // points are in view.
    EXPECT_EQ(s.shelf->cellViewAtRow(row)->frame(), CGRectMake(0, row * 140, 320, 140)) << row;
  }
  EXPECT_TRUE(s.shelf->visibleItemViews().empty());
  EXPECT_EQ(s.source->itemViewRequests, 0);
}

TEST(MediaShelfLayout, AShortLastRowGetsViewsOnlyForItsItems) {
  ShelfOnScreen s(7);
  ASSERT_EQ(s.shelf->visibleItemViews().size(), 7u);
  EXPECT_EQ(s.shelf->itemViewAtIndex(7), nullptr);
  // Index 6 is row 2, column 0: 20 points of side margin, and 15 points of top margin below the
  // row's start at 280. The height of 100 is the row's 140 less the margins of 15 and 25.
  EXPECT_EQ(s.shelf->itemViewAtIndex(6)->frame(), CGRectMake(20, 15 + 2 * 140, 80, 100));
  EXPECT_EQ(s.shelf->itemViewAtIndex(4)->frame(), CGRectMake(120, 15 + 140, 80, 100));
  // The last row's board is whole, and empty boards fill the rest.
  EXPECT_EQ(s.shelf->cellViewAtRow(2)->frame(), CGRectMake(0, 280, 320, 140));
  EXPECT_EQ(s.shelf->visibleCellViews().size(), 5u);
  // Counts only rows that hold items. The two boards below them are visible but belong to no item
  // row.
  EXPECT_EQ(s.shelf->numberOfCells(), 3);
  EXPECT_EQ(s.shelf->contentSizeHeight(), 420);
  EXPECT_EQ(s.shelf->contentSize().height, 568);  // taller than 420 + 15
}

TEST(MediaShelfLayout, AccessoryHeightsAreAbsoluteAndAtLeast22) {
  struct Case {
    CGFloat given, used;
  };
  // The height used is the larger of 22 and the absolute value given: -30 becomes 30, while -5
  // becomes 5 and is raised to 22.
  for (auto c : {Case{10, 22}, Case{-30, 30}, Case{-5, 22}, Case{48, 48}}) {
    // A new shelf for each case, because setting accessories shifts the inset and the offset
    // checked below.
    ShelfOnScreen s(9);
    s.shelf->setMediaShelfAboveTopView(std::make_shared<UIView>(), c.given);
    s.shelf->setMediaShelfHeardView(std::make_shared<UIView>(), c.given);
    s.shelf->setMediaShelfFooterView(std::make_shared<UIView>(), c.given);
    EXPECT_EQ(s.shelf->headerViewHeight(), c.used) << c.given;
    EXPECT_EQ(s.shelf->footerViewHeight(), c.used) << c.given;
    EXPECT_EQ(s.shelf->aboveTopViewHeight(), c.used) << c.given;
    EXPECT_EQ(s.shelf->contentInset().top, 2 * c.used) << c.given;
    // The header shows: the offset at rest moved up by header and above-top view.
    EXPECT_EQ(s.shelf->contentOffset().y, -2 * c.used) << c.given;
    s.shelf->layoutIfNeeded();
    // Seen from above, the header comes first and the above-top view sits directly on the content,
    // which starts at 0.
    EXPECT_EQ(s.shelf->headerView()->frame(), CGRectMake(0, -2 * c.used, 320, c.used)) << c.given;
    // The footer follows the content size of 568 and not the 420 points of the three rows, so on a
    // short shelf it begins below the visible boards.
    EXPECT_EQ(s.shelf->footerView()->frame(), CGRectMake(0, 568, 320, c.used)) << c.given;
    EXPECT_EQ(s.shelf->aboveTopView()->frame(), CGRectMake(0, -c.used, 320, c.used)) << c.given;
  }
}

TEST(MediaShelfLayout, TheAboveTopViewSticksToTheTopWhileTheContentScrollsUnderIt) {
  ShelfOnScreen s(60);
  auto above = std::make_shared<UIView>();
  s.shelf->setMediaShelfAboveTopView(above, 44);
  s.shelf->setContentOffset(CGPointMake(0, 500));
  s.shelf->layoutIfNeeded();
  // In content coordinates the view has to move with the offset to look fixed on screen. At rest,
  // with the offset at -44, it lies just above the first row.
  EXPECT_EQ(above->frame().origin.y, 500);
  s.shelf->setContentOffset(CGPointMake(0, -44));
  s.shelf->layoutIfNeeded();
  EXPECT_EQ(above->frame().origin.y, -44);
  // A replaced view leaves the shelf.
  s.shelf->setMediaShelfAboveTopView(std::make_shared<UIView>(), 44);
  EXPECT_EQ(above->superview(), nullptr);
}

TEST(MediaShelfLayout, ScrollToRowClampsToTheLastRowAndTheContentsBottom) {
  ShelfOnScreen s(30);  // ten rows, 1400 points
  struct Case {
    int64_t row;
    CGFloat y;
  };
  // A negative row counts by its absolute value, so -2 scrolls to row 2 at 280. Row 5 starts at
  // 700 and is reachable. Row 8 would start at 1120, but the offset stops at 1400 - 568 = 832,
  // where the last row meets the bottom, and row 20 ends up there as well.
  for (auto c : {Case{2, 280}, Case{-2, 280}, Case{0, 0}, Case{5, 700}, Case{8, 1400 - 568}, Case{20, 1400 - 568}}) {
    s.shelf->scrollToRowAtIndex(c.row, false);
    EXPECT_EQ(s.shelf->contentOffset().y, c.y) << c.row;
  }
  s.shelf->scrollToTop();
  EXPECT_EQ(s.shelf->contentOffset().y, 0);
}

TEST(MediaShelfLayout, ScrollToRowOnAShelfShorterThanTheViewStaysAtTheTop) {
  for (int64_t count : {7, 0}) {
    ShelfOnScreen shorter(count);
    // Begins away from 0, so that the check shows the call moved the shelf and did not merely
    // leave it alone.
    shorter.shelf->setContentOffset(CGPointMake(0, 5));
    shorter.shelf->scrollToRowAtIndex(2, false);
    EXPECT_EQ(shorter.shelf->contentOffset().y, 0) << count;
  }
}

TEST(MediaShelfLayout, TheItemGeometryRule) {
  struct Case {
    int64_t perRow;
    CGFloat itemWidth, rowHeight;
    bool valid;
    CGFloat width, spacing, height;
  };
  // Row 320 wide with 20-point side margins: 280 for the items; margins 15 and 25.
  for (auto c : {Case{1, 280, 140, true, 280, 0, 100}, Case{1, 279, 140, false, 0, 0, 100},
                 Case{1, 281, 140, false, 0, 0, 100}, Case{-1, 280, 140, true, 280, 0, 100},
                 Case{3, 80, 140, true, 80, 20, 100}, Case{3, 94, 140, false, 0, 0, 100},
                 Case{0, 280, 140, true, 280, 0, 100}, Case{3, 80, 40, false, 80, 20, 0},
                 Case{4, 70, 140, true, 70, 0, 100}}) {
    // With several items per row, the spacing is what they leave of the 280 points, shared among
    // the gaps: (280 - 3 * 80) / 2 = 20. Three of 94 need 282 and do not fit; four of 70 fit with
    // no gap. A single item must be exactly 280 wide, and counts of 0 and -1 are taken as one. A
    // row of 40 leaves no height between its margins, which is invalid too, yet width and spacing
    // are still filled in.
    const QMMediaItemGeometry g = QMMediaItemContainer::itemGeometry(c.perRow, 320, 20, c.itemWidth, c.rowHeight, 15, 25);
    EXPECT_EQ(g.valid, c.valid) << c.perRow << " " << c.itemWidth;
    EXPECT_EQ(g.width, c.width) << c.perRow << " " << c.itemWidth;
    EXPECT_EQ(g.spacing, c.spacing) << c.perRow << " " << c.itemWidth;
    EXPECT_EQ(g.height, c.height) << c.perRow << " " << c.itemWidth;
  }
}

TEST(MediaShelfLayout, OneItemPerRowAtTheExactWidth) {
  ShelfOnScreen s(4, 0, [](ShelfSource& source) {
    source.perRow = 1;
    source.width = 280;
  });
  ASSERT_EQ(s.shelf->visibleItemViews().size(), 4u);
  EXPECT_EQ(s.shelf->itemViewAtIndex(3)->frame(), CGRectMake(20, 15 + 3 * 140, 280, 100));
  // Row 500 / 140 rounded down is 3. The point lies in the right side margin, but the only column
  // reaches across the whole row.
  EXPECT_EQ(s.items().itemViewPositionAtPoint(CGPointMake(319, 500)).index, 3);
}

TEST(MediaShelfLayout, APooledViewIsDequeuedTwiceUntilPlacedAgain) {
  ShelfOnScreen s(5, 0, [](ShelfSource& source) { source.withAddButton = true; });
  auto add = s.shelf->itemViewAtIndex(5);
  ASSERT_NE(add, nullptr);
  // All covers are laid out at this point, so the pool has none to give.
  EXPECT_EQ(s.shelf->dequeueReuseableItemViewWithIdentifier(shelf_test::kCoverIdentifier), nullptr);
  // Only empties the shelf into the pools; the views are placed again by the layout pass further
  // down, and the checks in between depend on that gap.
  s.shelf->reloadData();  // every laid-out view into the pools
  auto first = s.shelf->dequeueReuseableItemViewWithIdentifier(shelf_test::kCoverIdentifier);
  ASSERT_NE(first, nullptr);
  // Dequeuing hands a view out without taking it from the pool, as the count of five below
  // confirms. A data source that dequeues twice before the first view is placed gets the same
  // object both times.
  EXPECT_EQ(s.shelf->dequeueReuseableItemViewWithIdentifier(shelf_test::kCoverIdentifier), first);
  EXPECT_EQ(s.items().reuseableItemViews().count(shelf_test::kCoverIdentifier), 5u);
  EXPECT_EQ(s.items().reuseableItemViews().count(""), 0u);  // the add button is dropped
  EXPECT_EQ(add->superview(), nullptr);
  EXPECT_NE(s.shelf->dequeueReuseableCellViewWithIdentifier(shelf_test::kBoardIdentifier), nullptr);
  // Laid out again, the same covers come back and leave the pool.
  s.shelf->layoutIfNeeded();
  // Still the five covers made at the start: the second layout made none.
  EXPECT_EQ(s.source->coversMade, 5);
  EXPECT_EQ(s.items().reuseableItemViews().count(shelf_test::kCoverIdentifier), 0u);
  EXPECT_EQ(s.shelf->dequeueReuseableItemViewWithIdentifier(shelf_test::kCoverIdentifier), nullptr);
}

TEST(MediaShelfLayout, AReloadDuringAReloadRunsOneSecondLater) {
  bool nested = false;
  ShelfOnScreen s(6);
  s.source->onTopMargin = [&](QMMediaShelfView& shelf) {
    if (nested) return;
    // Set before the nested call, so that the deferred reload, which reaches this hook again, does
    // not schedule another.
    nested = true;
    shelf.reloadData();
  };
  // Requests for the item width serve as a count of reloads. Those from the set-up are subtracted.
  const int before = s.source->itemWidthRequests;
  s.shelf->reloadData();
  const int oneReload = s.source->itemWidthRequests - before;  // the reload asks twice
  EXPECT_EQ(oneReload, 2);
  s.ui.advance(0.95);
  EXPECT_EQ(s.source->itemWidthRequests - before, oneReload);
  s.ui.advance(0.1);
  EXPECT_EQ(s.source->itemWidthRequests - before, 2 * oneReload);
}

TEST(MediaShelfLayout, WhileScrollingOnlyTheVisibleRowsAndOneMoreExist) {
  ShelfOnScreen s(60);  // twenty rows, 2800 points
  const CGFloat h = 140, H = 568, content = 2800;
  // Steps of 37 do not divide the row height of 140, so the offsets fall at many different places
  // within a row.
  for (CGFloat y = 0; y <= content - H; y += 37) {
    s.shelf->setContentOffset(CGPointMake(0, y));
    s.shelf->layoutIfNeeded();
    const auto first = static_cast<int64_t>(std::floor(y / h));
    // Looks one row height below the visible bottom, cut off at the end of the content. At y = 0
    // this is 708 / 140, so rows 0 to 5 exist. At y = 2220 only 12 points are left, giving 2800 /
    // 140 = 20, one past the last row, hence the limit of 19 below.
    const auto last = static_cast<int64_t>(std::floor((y + H + std::min(h, content - (y + H))) / h));
    EXPECT_EQ(s.shelf->cellContainerView().firstVisibleRow(), first) << y;
    EXPECT_EQ(s.shelf->cellContainerView().lastVisibleRow(), std::min<int64_t>(last, 19)) << y;
    EXPECT_EQ(s.shelf->visibleCellViews().size(), static_cast<size_t>(std::min<int64_t>(last, 19) - first + 1)) << y;
    EXPECT_EQ(s.shelf->visibleItemViews().size(), 3 * s.shelf->visibleCellViews().size()) << y;
    // The list is in index order, each view in its slot.
    for (size_t v = 0; v < s.shelf->visibleItemViews().size(); ++v) {
      auto cover = std::dynamic_pointer_cast<CoverView>(s.shelf->visibleItemViews()[v]);
      const int64_t index = first * 3 + static_cast<int64_t>(v);
      ASSERT_NE(cover, nullptr);
      EXPECT_EQ(cover->item, index) << y;
      EXPECT_EQ(cover->frame(), s.items().itemViewRectAtItemViewPosition({index / 3, index % 3, index})) << y;
    }
  }
  // Scrolling back up reuses the same few views.
  for (CGFloat y = content - H; y >= 0; y -= 53) {
    s.shelf->setContentOffset(CGPointMake(0, y));
    s.shelf->layoutIfNeeded();
  }
  // At most seven rows exist at once, for instance rows 3 to 9 at y = 555, so 21 covers and 7
  // boards are enough for both directions if every view that leaves is reused.
  EXPECT_LE(s.source->coversMade, 3 * 7);
  EXPECT_LE(s.source->boardsMade, 7);
}

TEST(MediaShelfLayout, SlotsUnderPointsAndTheirRectangles) {
  ShelfOnScreen s(9);
  auto& c = s.items();
  // Column boundaries in the middle of the gaps: 20 + 80 + 10 = 110 and 210.
  struct Case {
    CGFloat x, y;
    int64_t row, col;
  };
  // A boundary belongs to the column on its left: x = 110 is column 0 and 110.5 is column 1. Rows
  // round down, not toward zero, so y = -10 is row -1 with index -3, and a caller has to expect
  // negative positions.
  for (auto k : {Case{0, 0, 0, 0}, Case{110, 10, 0, 0}, Case{110.5, 10, 0, 1}, Case{210, 150, 1, 1},
                 Case{211, 150, 1, 2}, Case{319, 419, 2, 2}, Case{50, -10, -1, 0}}) {
    const ItemViewPostion p = c.itemViewPositionAtPoint(CGPointMake(k.x, k.y));
    EXPECT_EQ(p.row, k.row) << k.x << "," << k.y;
    EXPECT_EQ(p.col, k.col) << k.x << "," << k.y;
    EXPECT_EQ(p.index, k.row * 3 + k.col) << k.x << "," << k.y;
  }
  // The effective rectangle widens a cover to the middle of the gaps beside it, or to the shelf's
  // edge for the outer columns, so the three widths of 110, 100 and 110 cover the full 320. Its
  // height remains that of the cover.
  EXPECT_EQ(c.itemViewEffectiveRectAtItemViewPosition({0, 0, 0}), CGRectMake(0, 15, 110, 100));
  EXPECT_EQ(c.itemViewEffectiveRectAtItemViewPosition({0, 1, 1}), CGRectMake(110, 15, 100, 100));
  EXPECT_EQ(c.itemViewEffectiveRectAtItemViewPosition({1, 2, 5}), CGRectMake(210, 155, 110, 100));
  // A point in a gap or margin is under no item.
  EXPECT_EQ(c.itemViewRectAtPoint(CGPointMake(105, 50)), CGRectZero);
  // x = 105 still counts as column 0 by position, but the cover itself ends at 100.
  EXPECT_EQ(c.itemViewAtPoint(CGPointMake(105, 50)), nullptr);
  EXPECT_EQ(c.itemViewAtPoint(CGPointMake(150, 50)), s.shelf->itemViewAtIndex(1));
  EXPECT_EQ(c.itemViewAtPoint(CGPointMake(150, 450)), nullptr);  // row 3 holds no item
}

namespace {

class ShelfScrollRecorder : public UIScrollViewDelegate {
 public:
  // Keeps every offset in the order it arrives, so the last element shows where a scroll came to
  // rest.
  void scrollViewDidScroll(UIScrollView& v) override { offsets.push_back(v.contentOffset().y); }
  void scrollViewDidEndScrollingAnimation(UIScrollView&) override { ++animationsEnded; }
  std::vector<CGFloat> offsets;
  int animationsEnded = 0;
};

}  // namespace

TEST(MediaShelfLayout, TheOuterDelegateHearsEveryScrollMessageThroughTheInterceptor) {
  ShelfOnScreen s(30);
  auto recorder = std::make_shared<ShelfScrollRecorder>();
  s.shelf->setDelegate(recorder);
  // The shelf's own getter returns the outer delegate, while the qualified base call below shows
  // what the scroll view really sends its messages to.
  EXPECT_EQ(s.shelf->delegate(), recorder);
  EXPECT_NE(s.shelf->UIScrollView::delegate(), recorder);  // the interceptor stays in between
  s.shelf->scrollToRowAtIndex(2, true);
  s.ui.advance(0.5);
  ASSERT_FALSE(recorder->offsets.empty());
  // Row 2 starts at 2 * 140. Only the last offset is compared, since the number of steps on the
  // way is not fixed by the test.
  EXPECT_EQ(recorder->offsets.back(), 280);
  EXPECT_EQ(recorder->animationsEnded, 1);
  // The shelf laid out on the way: row 2 is at the top.
  s.shelf->layoutIfNeeded();
  EXPECT_EQ(s.shelf->cellContainerView().firstVisibleRow(), 2);
}
