// Editing the shelf on the virtual clock: picking up, making room, dropping, edge
// scrolling, the add button, and the two-phase removal and insertion.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/widgets/Rearrange.h"
#include "app/widgets/grids/QMMediaCellContainer.h"
#include "platform/core/NSTimer.h"
#include "tests/app/widgets/grids/ShelfFixture.h"

using shelf_test::CoverView;
using shelf_test::ShelfOnScreen;
using shelf_test::ShelfSource;

namespace {

// Gives null both when no view is laid out at the index and when the view there is not a
// CoverView, so a caller that dereferences the result relies on the slot being on screen.
std::shared_ptr<CoverView> shelfCoverAt(ShelfOnScreen& s, int64_t index) {
  return std::dynamic_pointer_cast<CoverView>(s.shelf->itemViewAtIndex(index));
}

}  // namespace

TEST(Rearrange, MoveObjectFromIndexToIndex) {
  struct Case {
    int64_t from, to;
    std::vector<int> after;
  };
  // The target index counts in the list after the object has been taken out. For 0 to 4, taking
  // out 0 leaves {1, 2, 3, 4, 5}, and putting it back at index 4 lands it before 5. A target past
  // the end, such as 9 in a list of six, appends.
  for (const auto& c : {Case{0, 4, {1, 2, 3, 4, 0, 5}}, Case{4, 1, {0, 4, 1, 2, 3, 5}}, Case{2, 2, {0, 1, 2, 3, 4, 5}},
                        Case{1, 5, {0, 2, 3, 4, 5, 1}}, Case{1, 9, {0, 2, 3, 4, 5, 1}}, Case{5, 0, {5, 0, 1, 2, 3, 4}}}) {
    // The move changes the list in place, so each case starts from a fresh one.
    std::vector<int> list = {0, 1, 2, 3, 4, 5};
    moveObjectFromIndex(list, c.from, c.to);
    EXPECT_EQ(list, c.after) << c.from << " -> " << c.to;
  }
}

TEST(MediaShelfEditing, DraggingItemZeroOntoSlotFourMovesTheOthersBackOneSlot) {
  ShelfOnScreen s(12);
  // The covers are kept by their original item. Once a move has run, itemViewAtIndex goes by the
  // new slots and would return other views.
  std::vector<std::shared_ptr<CoverView>> covers;
  for (int64_t i = 0; i < 6; ++i) covers.push_back(shelfCoverAt(s, i));
  const int finger = s.pressAndHold(s.slotCentre(0));
  EXPECT_TRUE(s.items().isDragViewPickedUp());
  EXPECT_EQ(s.items().dragView(), covers[0]);
  EXPECT_EQ(s.source->editsBegun, 1);
  s.ui.advance(0.2);
  EXPECT_EQ(covers[0]->transform(), CGAffineTransformMakeScale(1.2, 1.2));

  s.moveFinger(finger, s.slotCentre(4));
  // The finger goes straight from slot 0 to slot 4, and that is reported as one move, not as four
  // single steps. The size is asserted because the next line reads the first element.
  ASSERT_EQ(s.source->moves.size(), 1u);
  EXPECT_EQ(s.source->moves[0], (std::pair<int64_t, int64_t>{0, 4}));
  EXPECT_EQ(s.source->items, (std::vector<int64_t>{1, 2, 3, 4, 0, 5, 6, 7, 8, 9, 10, 11}));
  // Items 1 to 4 stand one slot back; item 3 wrapped to the end of row 0.
  for (int64_t i = 1; i <= 4; ++i) EXPECT_EQ(covers[i]->center(), s.slotCentreInContainer(i - 1)) << i;
  // Only the slots between source and target shift, so item 5, just past the target, keeps its
  // place.
  EXPECT_EQ(covers[5]->center(), s.slotCentreInContainer(5));
  EXPECT_EQ(s.shelf->itemViewAtIndex(4), covers[0]);  // listed at its new slot
  // The position holds row, column and index: with three covers per row, slot 4 is row 4 / 3 = 1
  // and column 4 % 3 = 1.
  EXPECT_EQ(s.items().pickUpPosition(), (ItemViewPostion{1, 1, 4}));
  // The dragged cover stays under the finger until the drop.
  EXPECT_EQ(covers[0]->center(), s.slotCentreInContainer(4));

  // Longer than the 0.3 s a move takes, so the finger lifts when the other covers are at rest.
  s.ui.advance(0.4);
  s.lift(finger, s.slotCentre(4));
  s.ui.advance(0.4);
  EXPECT_FALSE(s.items().isDragViewPickedUp());
  EXPECT_EQ(s.items().dragView(), nullptr);
  EXPECT_EQ(covers[0]->transform(), CGAffineTransformIdentity);
  // The frame can match the slot only with the transform back at identity: at scale 1.2 an
  // 80-point cover would have a frame 96 points wide.
  EXPECT_EQ(covers[0]->frame(), s.items().itemViewRectAtItemViewPosition({1, 1, 4}));
}

TEST(MediaShelfEditing, TheDropSnapsToTheLastSlotReached) {
  ShelfOnScreen s(12);
  auto dragged = shelfCoverAt(s, 0);
  const int finger = s.pressAndHold(s.slotCentre(0));
  // The pause of 0.4 s lets this move finish. A movement that arrives while a move is running is
  // ignored, and the step to slot 2 would then go unreported.
  s.moveFinger(finger, s.slotCentre(4), 0.4);
  s.moveFinger(finger, s.slotCentre(2), 0.4);
  // Let go in the band between two rows of covers: that moves nothing.
  const CGPoint band = CGPointMake(s.slotCentre(1).x, 135);
  // Covers of row 0 end at y = 15 + 100 = 115 and those of row 1 begin at 155, so y = 135 touches
  // neither.
  s.moveFinger(finger, band, 0.4);
  EXPECT_EQ(s.source->moves, (std::vector<std::pair<int64_t, int64_t>>{{0, 4}, {4, 2}}));
  s.lift(finger, band);
  s.ui.advance(0.4);
  // The cover goes to the slot of the last reported move, not to the nearest slot or the point
  // where the finger left.
  EXPECT_EQ(dragged->center(), s.slotCentreInContainer(2));
  // The two moves applied in turn: 0 to 4 gives {1, 2, 3, 4, 0, 5, ...}, then 4 to 2 takes the 0
  // out again and puts it before the 3.
  EXPECT_EQ(s.source->items, (std::vector<int64_t>{1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(MediaShelfEditing, MovesWaitForTheRunningOne) {
  ShelfOnScreen s(12);
  const int finger = s.pressAndHold(s.slotCentre(0));
  s.moveFinger(finger, s.slotCentre(1), 0.05);
  EXPECT_TRUE(s.items().isItemsMoving());
  s.moveFinger(finger, s.slotCentre(2), 0.05);  // during the 0.3 s move: ignored
  // The ignored movement is not queued either. The finger already stands on slot 2, but a further
  // touch movement is needed to start the next move, which is why one point sideways is enough
  // below.
  EXPECT_EQ(s.source->moves.size(), 1u);
  s.ui.advance(0.3);
  s.moveFinger(finger, CGPointMake(s.slotCentre(2).x + 1, s.slotCentre(2).y), 0.05);  // the next movement tries again
  // The second move starts from slot 1, where the first one left the cover, and not from slot 0,
  // where it was picked up.
  EXPECT_EQ(s.source->moves, (std::vector<std::pair<int64_t, int64_t>>{{0, 1}, {1, 2}}));
  s.lift(finger, s.slotCentre(2));
}

TEST(MediaShelfEditing, EdgeScrollIntervals) {
  struct Case {
    CGFloat d;
    double interval;
    bool up;
  };
  // The expected intervals equal 0.03 divided by the depth into a 40-point band at either edge. At
  // d = 20 the depth is 20, giving 0.0015; at d = 0 it is 40, giving 0.00075. The depth counts up
  // to 60, so -20 and -200 both give 0.0005. At the bottom the depth is measured from 568 upward.
  for (auto c : {Case{20, 0.0015, true}, Case{39, 0.03, true}, Case{0, 0.00075, true}, Case{-20, 0.0005, true},
                 Case{-200, 0.0005, true}, Case{568 - 20, 0.0015, false}, Case{568 - 39, 0.03, false}}) {
    // Starts as the opposite of the expected direction, so the check passes only if the call
    // really writes it.
    bool up = !c.up;
    EXPECT_DOUBLE_EQ(QMMediaItemContainer::edgeScrollInterval(c.d, 568, &up), c.interval) << c.d;
    EXPECT_EQ(up, c.up) << c.d;
  }
  // Exactly 40 points from an edge is already outside the band. An interval of 0 means no
  // scrolling, and the direction pointer may be null.
  EXPECT_EQ(QMMediaItemContainer::edgeScrollInterval(40, 568, nullptr), 0);
  EXPECT_EQ(QMMediaItemContainer::edgeScrollInterval(300, 568, nullptr), 0);
  EXPECT_EQ(QMMediaItemContainer::edgeScrollInterval(568 - 40, 568, nullptr), 0);
}

TEST(MediaShelfEditing, HoldingACoverNearTheTopScrollsTheShelfUpAndStopsAtTheTop) {
  ShelfOnScreen s(60);
  s.shelf->setContentOffset(CGPointMake(0, 20));
  s.shelf->layoutIfNeeded();
  const int finger = s.pressAndHold(s.slotCentre(3));  // row 1, well inside
  ASSERT_TRUE(s.items().isDragViewPickedUp());
  auto dragged = s.items().dragView();
  // The cover's centre 20 points below the visible top.
  s.moveFinger(finger, CGPointMake(60, 20), 0);
  ASSERT_NE(s.items().scrollTimer(), nullptr);
  EXPECT_DOUBLE_EQ(s.items().scrollTimer()->timeInterval(), 0.0015);
  const CGFloat centreY = dragged->center().y;
  // Ten ticks of 0.0015 s at one point each, plus a sliver so that the tenth surely falls inside
  // the advanced time.
  s.ui.advance(0.0151);
  EXPECT_EQ(s.shelf->contentOffset().y, 10);
  // The centre is in content coordinates. As the offset drops by 10, the centre must drop by 10
  // too for the cover to stay under a finger that does not move.
  EXPECT_EQ(dragged->center().y, centreY - 10);  // the cover rides along
  // Time for more than sixty ticks, while only ten points are left to scroll.
  s.ui.advance(0.1);
  EXPECT_EQ(s.shelf->contentOffset().y, 0);  // and no further
  // Back in the middle the timer stops; lifting stops it too.
  s.moveFinger(finger, CGPointMake(60, 300), 0);
  EXPECT_EQ(s.items().scrollTimer(), nullptr);
  s.moveFinger(finger, CGPointMake(60, 20), 0);
  // The timer depends on the finger's place alone: it starts again although the shelf already
  // rests at offset 0.
  EXPECT_NE(s.items().scrollTimer(), nullptr);
  s.lift(finger, CGPointMake(60, 20));
  EXPECT_EQ(s.items().scrollTimer(), nullptr);
}

TEST(MediaShelfEditing, HoldingACoverNearTheBottomScrollsDownAndLaysOutOnTheWay) {
  ShelfOnScreen s(60);
  const int finger = s.pressAndHold(s.slotCentre(3));
  s.moveFinger(finger, CGPointMake(160, 568 - 20), 0);
  s.ui.advance(0.1501);  // a hundred steps of a point
  s.shelf->layoutIfNeeded();
  // At offset 100 row 0 still shows its last 40 points. At 300, after two hundred more ticks, the
  // first row is 300 / 140 rounded down, which is 2.
  EXPECT_EQ(s.shelf->contentOffset().y, 100);
  EXPECT_EQ(s.shelf->cellContainerView().firstVisibleRow(), 0);
  s.ui.advance(0.3);
  s.shelf->layoutIfNeeded();
  EXPECT_EQ(s.shelf->contentOffset().y, 300);
  EXPECT_EQ(s.shelf->cellContainerView().firstVisibleRow(), 2);
  // The cover kept making room on the way down: the moves are reported in order.
  ASSERT_FALSE(s.source->moves.empty());
  EXPECT_EQ(s.source->moves.front().first, 3);
  for (size_t i = 1; i < s.source->moves.size(); ++i) {
    // Each move has to start at the slot where the one before it ended. A data source that replays
    // them in order then ends up with the same list as the shelf.
    EXPECT_EQ(s.source->moves[i].first, s.source->moves[i - 1].second);
  }
  s.lift(finger, CGPointMake(160, 568 - 20));
  s.ui.advance(0.4);
  EXPECT_FALSE(s.items().isDragViewPickedUp());
}

TEST(MediaShelfEditing, TheAddButtonStartsNoDragAndTakesNoDrop) {
  // The add button takes the slot right after the last item, here slot 4 behind items 0 to 3.
  ShelfOnScreen s(4, 0, [](ShelfSource& source) { source.withAddButton = true; });
  const int finger = s.pressAndHold(s.slotCentre(4));
  EXPECT_EQ(s.source->addButtonPresses, 1);
  EXPECT_FALSE(s.items().isDragViewPickedUp());
  EXPECT_EQ(s.source->editsBegun, 0);
  s.lift(finger, s.slotCentre(4));
  s.ui.advance(0.1);

  const int second = s.pressAndHold(s.slotCentre(1));
  ASSERT_TRUE(s.items().isDragViewPickedUp());
  // Slot 4 lies directly below slot 1, so the way there crosses no other item's slot, and any
  // reported move would have the button as its target.
  s.moveFinger(second, s.slotCentre(4), 0.4);
  EXPECT_TRUE(s.source->moves.empty());
  s.lift(second, s.slotCentre(4));
}

TEST(MediaShelfEditing, APressOnAGapOrWithoutAMoveDelegateDoesNothing) {
  ShelfOnScreen s(6);
  // Dragging is enabled here, so the press below fails because of where it lands and not because
  // of the delegate.
  EXPECT_TRUE(s.shelf->dragAndDropEnabled());
  const int finger = s.pressAndHold(CGPointMake(110, 60));  // the gap between covers 0 and 1
  EXPECT_FALSE(s.items().isDragViewPickedUp());
  s.lift(finger, CGPointMake(110, 60));
  s.ui.advance(0.1);
  // Without a delegate that takes moves nothing can be picked up.
  s.source->takesMoves = false;
  auto fixed = std::make_shared<ShelfSource>(6);
  // Set before the shelf gets its delegate, so that this shelf never sees a delegate that takes
  // moves.
  fixed->takesMoves = false;
  auto shelf = std::make_shared<QMMediaShelfView>(CGRectMake(0, 0, 320, 568));
  shelf->setDataSource(fixed.get());
  shelf->setInteractionDelegate(fixed.get());
  EXPECT_FALSE(shelf->dragAndDropEnabled());
  s.shelf->removeFromSuperview();
  s.ui.window().addSubview(shelf);
  shelf->layoutIfNeeded();
  const int other = s.pressAndHold(s.slotCentre(0));
  EXPECT_FALSE(shelf->itemContainerView().isDragViewPickedUp());
  EXPECT_EQ(fixed->editsBegun, 0);
  s.lift(other, s.slotCentre(0));
  // The shelf holds plain pointers to its data source and delegate. If it stayed in the window it
  // would outlive the local source they point to.
  shelf->removeFromSuperview();
}

TEST(MediaShelfEditing, RemovingItemsShrinksThemThenClosesTheGaps) {
  ShelfOnScreen s(6);
  std::vector<std::shared_ptr<CoverView>> covers;
  for (int64_t i = 0; i < 6; ++i) covers.push_back(shelfCoverAt(s, i));
  // The data source is changed first, and the indexes passed next still count in the old list: 1
  // and 3 are the slots the removed items had.
  s.source->items = {0, 2, 4, 5};
  s.shelf->removeItemViewsAtIndexs({1, 3}, true);
  EXPECT_TRUE(s.items().isRemoving());
  // The transform reads as its final value as soon as the animation begins, so no time has to pass
  // first.
  EXPECT_EQ(covers[1]->transform(), CGAffineTransformMakeScale(0.001, 0.001));
  EXPECT_EQ(covers[3]->transform(), CGAffineTransformMakeScale(0.001, 0.001));
  EXPECT_EQ(covers[2]->center(), s.slotCentreInContainer(2));  // nothing moves in the first phase
  // Just past the end of the shrinking, so that the closing of the gaps has started.
  s.ui.advance(0.16);
  // Second phase: item 2 one slot back, items 4 and 5 two.
  EXPECT_EQ(covers[0]->center(), s.slotCentreInContainer(0));
  EXPECT_EQ(covers[2]->center(), s.slotCentreInContainer(1));
  // A cover moves back by the number of removed indexes below its own: for item 4 these are 1 and
  // 3, so it goes to slot 2.
  EXPECT_EQ(covers[4]->center(), s.slotCentreInContainer(2));
  EXPECT_EQ(covers[5]->center(), s.slotCentreInContainer(3));
  s.ui.advance(0.4);
  // Rebuilt from the data source.
  EXPECT_FALSE(s.items().isRemoving());
  for (auto& cover : covers) EXPECT_EQ(cover->superview(), nullptr);
  s.shelf->layoutIfNeeded();
  ASSERT_EQ(s.shelf->visibleItemViews().size(), 4u);
  std::vector<int64_t> shown;
  for (auto& view : s.shelf->visibleItemViews()) shown.push_back(std::dynamic_pointer_cast<CoverView>(view)->item);
  EXPECT_EQ(shown, (std::vector<int64_t>{0, 2, 4, 5}));
}

TEST(MediaShelfEditing, ARemovalDuringAReloadRunsOneSecondLater) {
  ShelfOnScreen s(6);
  bool removed = false;
  s.source->onTopMargin = [&](QMMediaShelfView& shelf) {
    // The deferred removal rebuilds the shelf, which can ask for the margin again. The flag keeps
    // that from requesting a second removal.
    if (removed) return;
    removed = true;
    s.source->items = {0, 2, 3, 4, 5};
    shelf.removeItemViewsAtIndexs({1}, false);
  };
  s.shelf->reloadData();
  // The call came in the middle of a reload, so the index is only noted and waits in this set.
  EXPECT_EQ(s.shelf->itemIndexsToBeRemove(), (std::set<int64_t>{1}));
  s.ui.advance(0.95);
  EXPECT_FALSE(s.items().isRemoving());
  EXPECT_EQ(s.shelf->itemIndexsToBeRemove(), (std::set<int64_t>{1}));
  // Brings the total to 1.05 s, past the one-second delay, and the noted indexes have been used
  // up.
  s.ui.advance(0.1);
  EXPECT_TRUE(s.shelf->itemIndexsToBeRemove().empty());
  s.ui.advance(0.1);
  s.shelf->layoutIfNeeded();
  EXPECT_FALSE(s.items().isRemoving());
  EXPECT_EQ(s.shelf->visibleItemViews().size(), 5u);
}

TEST(MediaShelfEditing, RemovingNearTheEndPullsTheOffsetBackIntoTheContent) {
  ShelfOnScreen s(30);  // 1400 points
  // The largest offset for ten rows, 832. It lies beyond what the shorter content allows
  // afterwards.
  s.shelf->setContentOffset(CGPointMake(0, 1400 - 568));
  s.shelf->layoutIfNeeded();
  std::set<int64_t> gone;
  for (int64_t i = 0; i < 9; ++i) gone.insert(i);
  s.source->items.erase(s.source->items.begin(), s.source->items.begin() + 9);
  s.shelf->removeItemViewsAtIndexs(gone, false);
  // The 21 items left fill seven rows of 140 points.
  EXPECT_EQ(s.shelf->contentSize().height, 980 + 15);  // rows and the top margin
  EXPECT_EQ(s.shelf->contentOffset().y, 980 + 15 - 568);
  s.ui.advance(0.1);
  s.shelf->layoutIfNeeded();
  // Items 0 to 8 are gone, so slot 20 shows item 20 + 9 = 29.
  EXPECT_EQ(shelfCoverAt(s, 20)->item, 29);
}

TEST(MediaShelfEditing, InsertingItemsMovesTheOthersOnThenGrowsTheNewOnes) {
  ShelfOnScreen s(5);
  std::vector<std::shared_ptr<CoverView>> covers;
  for (int64_t i = 0; i < 5; ++i) covers.push_back(shelfCoverAt(s, i));
  s.source->items = {0, 100, 1, 2, 101, 3, 4};  // new items at 1 and 4
  // Unlike the indexes of a removal, these count in the new list, where 100 stands at 1 and 101 at
  // 4.
  s.shelf->insertItemViewsAtIndexs({1, 4}, true);
  // Old 0 stays, old 1 and 2 move one on, old 3 and 4 two on.
  EXPECT_EQ(covers[0]->center(), s.slotCentreInContainer(0));
  EXPECT_EQ(covers[1]->center(), s.slotCentreInContainer(2));
  EXPECT_EQ(covers[2]->center(), s.slotCentreInContainer(3));
  // Old item 3 has both new items in front of it and goes from slot 3 to slot 5, while old item 2
  // has only the first one and goes to slot 3.
  EXPECT_EQ(covers[3]->center(), s.slotCentreInContainer(5));
  EXPECT_EQ(covers[4]->center(), s.slotCentreInContainer(6));
  s.ui.advance(0.31);
  // The new ones stand at their slots, growing.
  int newCovers = 0;
  // Searches the container's subviews for the new covers, which the ids from 100 up tell apart
  // from the old ones.
  for (auto& view : s.items().subviews()) {
    auto* cover = dynamic_cast<CoverView*>(view.get());
    if (cover && cover->item >= 100) {
      ++newCovers;
      // Identity is where the growing ends. It already reads so while the animation is still
      // running.
      EXPECT_EQ(cover->transform(), CGAffineTransformIdentity);
    }
  }
  EXPECT_EQ(newCovers, 2);
  s.ui.advance(0.3);
  s.shelf->layoutIfNeeded();
  std::vector<int64_t> shown;
  for (auto& view : s.shelf->visibleItemViews()) shown.push_back(std::dynamic_pointer_cast<CoverView>(view)->item);
  EXPECT_EQ(shown, (std::vector<int64_t>{0, 100, 1, 2, 101, 3, 4}));
  EXPECT_EQ(s.shelf->contentSizeHeight(), 3 * 140);
}
