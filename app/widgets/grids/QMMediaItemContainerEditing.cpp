// The editing side of the shelf's item layer: drag and drop, edge scrolling, and the
// two-phase removal and insertion.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/widgets/grids/QMMediaItemContainer.h"
#include "app/widgets/grids/QMMediaShelfView.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UILongPressGestureRecognizer.h"

namespace {

constexpr double kShelfRemoveShrinkDuration = 0.15;
constexpr double kShelfRemoveCloseDuration = 0.3;
constexpr double kShelfRemoveCloseDelay = 0.01;
constexpr double kShelfInsertMoveDuration = 0.3;
constexpr double kShelfInsertGrowDuration = 0.25;
constexpr CGFloat kShelfHiddenScale = 0.001;

// Rounds towards minus infinity, where plain division rounds towards 0: -1 / 3 gives -1, which
// moveItemView needs to step up a row.
int64_t shelfFloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

// ---- Slots under points ----

ItemViewPostion QMMediaItemContainer::itemViewPositionAtPoint(CGPoint point) const {
  const int64_t k = numOfItemsInCell_;
  const CGFloat w = itemViewWidth_, s = itemViewSpacingWidth_, m = horizontalMargin();
  const CGFloat h = shelfCellHeight();
  ItemViewPostion p;
  // Neither row nor index is limited: a point above the content gives a negative row, one below
  // the last item an index past the end. A caller that wants an item has to test
  // isItemViewPositionVisible.
  p.row = h > 0 ? static_cast<int64_t>(std::floor(point.y / h)) : 0;
  // Columns meet halfway through the gaps. With margin 10, width 90, spacing 15 and 3 columns the
  // boundaries are 107.5 and 212.5, so x = 110 falls in column 1. The outer margins belong to the
  // outer columns.
  auto boundary = [&](int64_t j) { return m + w + s / 2 + j * (w + s); };
  if (k == 1 || point.x <= boundary(0)) {
    p.col = 0;
  } else {
    p.col = k - 1;
    for (int64_t j = 1; j <= k - 2; ++j) {
      if (point.x <= boundary(j)) {
        p.col = j;
        break;
      }
    }
  }
  p.index = p.row * k + p.col;
  return p;
}

CGRect QMMediaItemContainer::itemViewEffectiveRectAtItemViewPosition(ItemViewPostion p) const {
  const CGFloat w = itemViewWidth_, s = itemViewSpacingWidth_, m = horizontalMargin();
  // Widens the slot to the boundaries used by itemViewPositionAtPoint. With margin 10, width 90,
  // spacing 15 and 3 columns, e is 2.5 and the slots span 0 to 107.5, 107.5 to 212.5 and 212.5 to
  // 320. Vertically just the item's height counts.
  const CGFloat e = m - s / 2;
  CGFloat x = p.col * (w + s);
  if (p.col > 0) x += e;
  CGFloat width = w + s;
  if (p.col == 0) width += e;
  if (p.col == numOfItemsInCell_ - 1) width += e;
  return CGRectMake(x, topMargin() + p.row * shelfCellHeight(), width, itemViewHeight_);
}

// ---- Long press: pick up, follow, drop ----

void QMMediaItemContainer::handleLongPressGesture(UIGestureRecognizer& recognizer) {
  const CGPoint point = recognizer.locationInView(this);
  switch (recognizer.state()) {
    case UIGestureRecognizerStateBegan:
      beginDrag(point);
      break;
    case UIGestureRecognizerStateChanged:
      if (isDragViewPickedUp_ && dragView_) {
        dragView_->setCenter(point);
        moveItemsIfNecessary();
        scrollIfNecessary();
      }
      break;
    case UIGestureRecognizerStateEnded:
    case UIGestureRecognizerStateCancelled:
    case UIGestureRecognizerStateFailed:
      // A cancelled press ends like a finished one: moves already made stay, and the item settles
      // in the last slot it took.
      endDrag();
      break;
    default:
      break;
  }
}

void QMMediaItemContainer::beginDrag(CGPoint point) {
  if (!parent_ || !parent_->dragAndDropEnabled()) return;
  const ItemViewPostion p = itemViewPositionAtPoint(point);
  // Comes before the hit test below, so a press in the gap beside such an item reaches the
  // delegate too.
  if (notEditableIndexes().count(p.index)) {
    if (auto* delegate = parent_->interactionDelegate()) {
      delegate->LongPressMediaAddButtonInMediaShelfViewToDoNextAction(*parent_);
    }
    return;
  }
  const CGRect rect = itemViewRectAtItemViewPosition(p);
  if (!CGRectContainsPoint(rect, point) || !isItemViewPositionVisible(p)) return;
  auto view = itemAtIndex(p.index);
  if (!view) return;
  dragView_ = view;
  bringSubviewToFront(view.get());
  // The animation block runs before this call returns, so it may capture locals by reference;
  // completion blocks run later and hold their own copies.
  UIView::animateWithDuration(
      kGrowDuration, 0, UIViewAnimationOptionCurveLinear,
      [&] {
        view->setTransform(CGAffineTransformMakeScale(kPickUpScale, kPickUpScale));
        view->setCenter(CGRectGetCenter(rect));
      },
      nullptr);
  pickUpPosition_ = p;
  pickUpRect_ = rect;
  isDragViewPickedUp_ = true;
  isDragViewRemovedFromVisibleItemViews_ = false;
  parent_->mediaShelfViewComeToEdit();
}

void QMMediaItemContainer::endDrag() {
  if (isDragViewPickedUp_ && dragView_) {
    auto view = dragView_;
    const CGRect rect = pickUpRect_;
    std::weak_ptr<UIView> weakSelf = sharedView();
    UIView::animateWithDuration(
        kDropDuration, 0, UIViewAnimationOptionCurveLinear,
        [&] {
          view->setTransform(CGAffineTransformIdentity);
          view->setCenter(CGRectGetCenter(rect));
        },
        [weakSelf, this, weakView = std::weak_ptr<UIView>(view)](bool) {
          // The animation lives on the view's layer: it holds the view weakly.
          auto view = weakView.lock();
          if (!weakSelf.lock() || !view) return;
          isDragViewPickedUp_ = false;
          // The view's row was scrolled away during the drag, so the view is no longer listed and
          // layout would not take it off the screen.
          if (isDragViewRemovedFromVisibleItemViews_) {
            pool_.add(view);
            view->removeFromSuperview();
            isDragViewRemovedFromVisibleItemViews_ = false;
          }
          if (dragView_ == view) dragView_.reset();
        });
  }
  stopScrollTimer();
}

// ---- Making room ----

void QMMediaItemContainer::moveItemsIfNecessary() {
  if (!dragView_) return;
  bringSubviewToFront(dragView_.get());
  const CGPoint centre = dragView_->center();
  const ItemViewPostion p = itemViewPositionAtPoint(centre);
  if (notEditableIndexes().count(p.index)) return;
  // Fails in the strip between two rows, so a view held there does not make items move back and
  // forth.
  if (!CGRectContainsPoint(itemViewEffectiveRectAtItemViewPosition(p), centre)) return;
  if (!isItemViewPositionVisible(p)) return;
  const CGRect rect = itemViewRectAtItemViewPosition(p);
  if (CGRectEqualToRect(rect, pickUpRect_)) return;
  animateItemViewToItemViewPostion(p, rect);
}

void QMMediaItemContainer::animateItemViewToItemViewPostion(ItemViewPostion to, CGRect rect) {
  // One move at a time. A move refused here is tried again on the next finger move or scroll tick.
  if (isItemsMoving_) return;
  const bool wasRemoved = isDragViewRemovedFromVisibleItemViews_;
  // The view goes back into the list below; the old value decides at the end whether another view
  // has to leave the screen.
  isDragViewRemovedFromVisibleItemViews_ = false;
  const ItemViewPostion from = pickUpPosition_;
  const int64_t fromV = converToIndexOfVisibleItemViewsFromItemViewPosition(from);
  const int64_t toV = converToIndexOfVisibleItemViewsFromItemViewPosition(to);
  const int64_t lastPosition = static_cast<int64_t>(visibleItemViews_.size()) - 1;
  const bool forward = from.index < to.index;
  // Normally the dragged view's own position. If its row has scrolled off, fromV lies outside the
  // list and the view at the near end leaves instead: with first row 2 and 3 columns, dragging
  // item 1 to slot 8 gives fromV -5, so position 0, item 6, moves to slot 5 and leaves.
  const int64_t leaving = forward ? std::max<int64_t>(fromV, 0) : std::min(fromV, lastPosition);
  // Filled by the animation's start, read by its end.
  auto leavingView = std::make_shared<std::weak_ptr<UIView>>();

  UIView::animateWithDuration(
      kMoveDuration, 0, UIViewAnimationOptionCurveLinear | UIViewAnimationOptionAllowUserInteraction,
      [&] {
        isItemsMoving_ = true;
        if (forward) {
          // Dragging item 1 to slot 5 with first row 0 moves positions 2 to 5 back one slot, then
          // erases position 1 and inserts the dragged view at 5.
          for (int64_t v = std::max<int64_t>(fromV + 1, 0); v <= std::min(toV, lastPosition); ++v) {
            moveItemView(*visibleItemViews_[static_cast<size_t>(v)], -1);
          }
        } else {
          for (int64_t v = std::max<int64_t>(toV, 0); v <= std::min(fromV - 1, lastPosition); ++v) {
            moveItemView(*visibleItemViews_[static_cast<size_t>(v)], +1);
          }
        }
        if (leaving >= 0 && leaving <= lastPosition) {
          *leavingView = visibleItemViews_[static_cast<size_t>(leaving)];
          visibleItemViews_.erase(visibleItemViews_.begin() + leaving);
        }
        const int64_t insertAt = std::clamp<int64_t>(toV, 0, static_cast<int64_t>(visibleItemViews_.size()));
        visibleItemViews_.insert(visibleItemViews_.begin() + insertAt, dragView_);
        if (auto* delegate = parent_ ? parent_->interactionDelegate() : nullptr) {
          delegate->mediaShelfViewDidMoveItem(*parent_, from.index, to.index);
        }
        // The next move starts from here, a drop lands here, and layout recognises the dragged
        // item by this index.
        pickUpPosition_ = to;
        pickUpRect_ = rect;
      },
      [weakSelf = std::weak_ptr<UIView>(sharedView()), this, wasRemoved, leavingView](bool) {
        if (!weakSelf.lock()) return;
        isItemsMoving_ = false;
        auto view = leavingView->lock();
        if (wasRemoved && view && view != dragView_) view->removeFromSuperview();
      });
}

void QMMediaItemContainer::moveItemView(UIView& view, int64_t steps) {
  const int64_t k = numOfItemsInCell_;
  // The column is read from the centre, which scaling does not shift. With 3 columns, a view in
  // column 0 moved by -1 gives t = -1: new column 2, one row up.
  const int64_t c = itemViewPositionAtPoint(view.center()).col;
  const int64_t t = c + steps;
  const int64_t newCol = ((t % k) + k) % k;
  const int64_t rowChange = shelfFloorDiv(t, k);
  CGPoint centre = view.center();
  centre.x += (newCol - c) * (itemViewWidth_ + itemViewSpacingWidth_);
  centre.y += rowChange * shelfCellHeight();
  view.setCenter(centre);
}

// ---- Scrolling at the edges ----

void QMMediaItemContainer::stopScrollTimer() {
  if (scrollTimer_) scrollTimer_->invalidate();
  scrollTimer_.reset();
}

void QMMediaItemContainer::scrollIfNecessary() {
  if (!parent_ || !parent_->scrollWhileDragingEnabled() || !dragView_) return;
  // The timer is replaced on each finger move because its interval depends on the distance to the
  // edge; outside the bands none is started again.
  stopScrollTimer();
  const CGFloat d = dragView_->center().y - CGRectGetMinY(visibleRect_);
  bool up = false;
  const double interval = edgeScrollInterval(d, visibleRect_.size.height, &up);
  if (interval <= 0) return;
  std::weak_ptr<UIView> weakSelf = sharedView();
  scrollTimer_ = NSTimer::timerWithTimeInterval(interval, true, [weakSelf, this, up](NSTimer&) {
    if (weakSelf.lock()) dragScroll(up);
  });
  // The finger is down: the timer ticks in the tracking mode too.
  RunLoop::main().addTimer(scrollTimer_, NSRunLoopCommonModes);
}

bool QMMediaItemContainer::canScroll(bool up) const {
  if (!parent_) return false;
  const CGFloat y = parent_->contentOffset().y;
  if (up) return y > 0;
  return y + visibleRect_.size.height < parent_->contentSize().height;
}

void QMMediaItemContainer::dragScroll(bool up) {
  // At the end of the content the timer keeps ticking without effect until scrollIfNecessary or
  // endDrag stops it.
  if (!canScroll(up) || !dragView_) return;
  const CGFloat step = up ? -1 : 1;
  CGPoint offset = parent_->contentOffset();
  offset.y += step;
  parent_->setContentOffset(offset, false);
  CGPoint centre = dragView_->center();
  // The view sits in the scrolled content, so it moves by the same step to stay under the finger.
  centre.y += step;
  dragView_->setCenter(centre);
  // A finger at rest sends no changes, so the tick itself has to make room.
  moveItemsIfNecessary();
}

// ---- Removal ----

void QMMediaItemContainer::removeItemsAtIndexs(const std::set<int64_t>& indexes, bool animate) {
  // Set before the animation: from now on layout collects new views in
  // tempVisibleItemViewCollector_, so adding them does not shift the positions that steps refers
  // to.
  isRemoving_ = true;
  indexsOfItemViewToBeRemoved_ = indexes;
  // Filled by the first phase's start, used by the second phase.
  auto stepsHolder = std::make_shared<std::vector<int64_t>>(visibleItemViews_.size(), 0);
  auto& steps = *stepsHolder;
  const int64_t count = static_cast<int64_t>(visibleItemViews_.size());
  std::weak_ptr<UIView> weakSelf = sharedView();

  UIView::animateWithDuration(
      animate ? kShelfRemoveShrinkDuration : 0, 0, UIViewAnimationOptionCurveLinear,
      [&] {
        int64_t removed = 0;
        int64_t cursor = 0;
        // Records the shift of each view up to a position, and the index it will have afterwards.
        // Removing 1 and 3 from six visible items starting at row 0 gives steps 0, 0, -1, -1, -2,
        // -2 and new indexes 0 to 3, which layout must not show a second time.
        auto close = [&](int64_t upTo) {
          for (; cursor <= upTo && cursor < count; ++cursor) {
            indexsOfItemViewNotShown_.insert(convertToIndexFromVisibleItemViewIndex(cursor) - removed);
            steps[static_cast<size_t>(cursor)] = -removed;
          }
        };
        for (int64_t index : indexes) {
          const int64_t v = converToIndexOfVisibleItemViewsFromIndex(index);
          // An item above the visible rows has no view to shrink but still shifts the visible
          // ones.
          if (v < 0) {
            ++removed;
            continue;
          }
          if (v >= count) break;
          visibleItemViews_[static_cast<size_t>(v)]->setTransform(
              CGAffineTransformMakeScale(kShelfHiddenScale, kShelfHiddenScale));
          close(v);
          ++removed;
        }
        close(count - 1);
      },
      [weakSelf, this, animate, stepsHolder](bool) {
        if (!weakSelf.lock()) return;
        const std::vector<int64_t>& steps = *stepsHolder;
        UIView::animateWithDuration(
            animate ? kShelfRemoveCloseDuration : 0, kShelfRemoveCloseDelay,
            UIViewAnimationOptionCurveLinear,
            [&] {
              for (size_t v = 0; v < visibleItemViews_.size() && v < steps.size(); ++v) {
                if (steps[v] != 0) moveItemView(*visibleItemViews_[v], steps[v]);
              }
            },
            [weakSelf, this](bool) {
              if (!weakSelf.lock()) return;
              indexsOfItemViewToBeRemoved_.clear();
              indexsOfItemViewNotShown_.clear();
              isRemoving_ = false;
              for (auto& view : tempVisibleItemViewCollector_) view->removeFromSuperview();
              for (auto& view : visibleItemViews_) view->removeFromSuperview();
              tempVisibleItemViewCollector_.clear();
              visibleItemViews_.clear();
              // The moved views no longer match the rows on record, so the next layout builds its
              // rows from nothing.
              firstVisibleRow_ = lastVisibleRow_ = -1;
              if (parent_) parent_->setNeedsLayout();
            });
      });
}

// ---- Insertion ----

void QMMediaItemContainer::insertItemsAtIndexs(const std::set<int64_t>& indexes, bool animate) {
  std::weak_ptr<UIView> weakSelf = sharedView();
  UIView::animateWithDuration(
      animate ? kShelfInsertMoveDuration : 0, 0, UIViewAnimationOptionCurveLinear,
      [&] {
        const int64_t count = static_cast<int64_t>(visibleItemViews_.size());
        int64_t inserted = 0;
        int64_t last = -1;
        int64_t cursor = 0;
        bool ended = false;
        // Moves the views of old indexes from the cursor up to (not including) `end`.
        auto shift = [&](int64_t end) {
          for (; cursor < end; ++cursor) {
            const int64_t v = converToIndexOfVisibleItemViewsFromIndex(cursor);
            if (v >= count) {
              ended = true;
              return;
            }
            if (v >= 0) moveItemView(*visibleItemViews_[static_cast<size_t>(v)], inserted);
          }
        };
        // The cursor runs over old indexes and i over new ones, in ascending order. Inserting 1, 2
        // and 5 leaves item 0 in place, moves items 1 and 2 by two slots to 3 and 4, and moves
        // item 3 and later ones by three.
        for (int64_t i : indexes) {
          if (i - last >= 2) {
            shift(last == -1 ? i : cursor + (i - last - 1));
            if (ended) break;
          }
          ++inserted;
          last = i;
        }
        if (!ended) shift(INT64_MAX);
      },
      [weakSelf, this, animate, indexes](bool) {
        if (!weakSelf.lock() || !parent_ || !parent_->dataSource()) return;
        std::vector<std::shared_ptr<UIView>> added;
        std::vector<std::weak_ptr<UIView>> addedWeakly;
        for (int64_t i : indexes) {
          const ItemViewPostion p = convertToItemViewPositionFromIndex(i);
          if (p.row > lastVisibleRow_) break;
          if (p.row < firstVisibleRow_) continue;
          // Asked by new index, so the data source has to hold the inserted items by the end of
          // the first phase.
          auto view = parent_->dataSource()->mediaShelfViewItemViewAtIndex(*parent_, i);
          if (!view) continue;
          UIView::performWithoutAnimation([&] {
            // A reused view may carry an old transform, and a frame is well defined only under the
            // identity.
            view->setTransform(CGAffineTransformIdentity);
            view->setFrame(itemViewRectAtItemViewPosition(p));
            view->setTransform(CGAffineTransformMakeScale(kShelfHiddenScale, kShelfHiddenScale));
          });
          addSubview(view);
          added.push_back(view);
          // The completion belongs to the views' own animation, where a strong reference would let
          // the views keep themselves alive.
          addedWeakly.push_back(view);
        }
        UIView::animateWithDuration(
            animate ? kShelfInsertGrowDuration : 0, 0, UIViewAnimationOptionCurveEaseOut,
            [&] {
              for (auto& view : added) view->setTransform(CGAffineTransformIdentity);
            },
            [weakSelf, this, addedWeakly](bool) {
              if (!weakSelf.lock()) return;
              // The grown views were not put in visibleItemViews_. They and the shifted ones go to
              // the pool, and the next layout lists the rows afresh in the new order.
              for (auto& weakView : addedWeakly) {
                auto view = weakView.lock();
                if (!view) continue;
                pool_.add(view);
                view->removeFromSuperview();
              }
              for (auto& view : visibleItemViews_) {
                pool_.add(view);
                view->removeFromSuperview();
              }
              visibleItemViews_.clear();
              firstVisibleRow_ = lastVisibleRow_ = -1;
              if (parent_) parent_->setNeedsLayout();
            });
      });
}
