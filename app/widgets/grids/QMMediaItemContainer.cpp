/*
 * Keeps a list of item views in step with the rows that meet the available rectangle, and maps
 * between item indexes, row and column slots, list positions and frames. calculateLayout has to
 * run before rows are added, since frames are built from its sizes. Each layout pass compares the
 * new row range with the last one and adds or drops views at the ends of the list. The index
 * conversions rest on the list starting at column 0 of the first visible row. Drag and removal
 * state, shared with the editing methods, decides whether a view is listed, shown or pooled.
 */
#include "app/widgets/grids/QMMediaItemContainer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "app/widgets/grids/QMMediaShelfView.h"
#include "platform/ui/UILongPressGestureRecognizer.h"

QMMediaItemContainer::QMMediaItemContainer(CGRect frame) : UIView(frame) {
  longPress_ = std::make_shared<UILongPressGestureRecognizer>(
      [this](UIGestureRecognizer& recognizer) { handleLongPressGesture(recognizer); });
  addGestureRecognizer(longPress_);
}

// The run loop may still hold the repeating timer, so releasing the pointer alone would not stop
// it.
QMMediaItemContainer::~QMMediaItemContainer() { stopScrollTimer(); }

QMMediaItemGeometry QMMediaItemContainer::itemGeometry(int64_t itemsInCell, CGFloat cellWidth,
                                                       CGFloat horizontalMargin, CGFloat itemWidth,
                                                       CGFloat cellHeight, CGFloat topMargin,
                                                       CGFloat bottomMargin) {
  QMMediaItemGeometry g;
  // A negative count is taken by its size and 0 becomes 1, so later divisions by the column count
  // have a divisor of at least 1.
  g.itemsInCell = std::max<int64_t>(1, std::llabs(itemsInCell));
  const CGFloat available = cellWidth - 2 * horizontalMargin;
  if (g.itemsInCell == 1) {
    // One column is valid only on an exact fit: a cell 320 wide with margins of 10 accepts an item
    // width of 300, while 290 gives width 0.
    g.width = available - itemWidth == 0 ? itemWidth : 0;
    g.spacing = 0;
  } else {
    // What is left over goes into the gaps: 320 wide, margins of 10 and three items of 90 leave
    // 30, so two gaps of 15. Items that are too wide leave width at 0, which makes the geometry
    // invalid.
    const CGFloat rest = available - itemWidth * g.itemsInCell;
    if (rest >= 0) {
      g.width = itemWidth;
      g.spacing = rest / (g.itemsInCell - 1);
    }
  }
  const CGFloat height = cellHeight - topMargin - bottomMargin;
  g.height = height > 0 ? height : 0;
  g.valid = g.width > 0 && g.height > 0;
  return g;
}

double QMMediaItemContainer::edgeScrollInterval(CGFloat d, CGFloat height, bool* up) {
  double interval = 0;
  // The interval shrinks towards the edge: d = 30 gives 0.0075 / 2.5 = 0.003, d = 0 gives 0.00075,
  // and from d = -20 on the minimum applies. If the two bands overlap, the upper one wins.
  if (d < kEdgeBand) {
    if (up) *up = true;
    interval = 0.0075 / ((kEdgeBand - d) * 0.25);
  } else if (d > height - kEdgeBand) {
    if (up) *up = false;
    interval = 0.0075 / ((kEdgeBand - (height - d)) * 0.25);
  } else {
    return 0;
  }
  return std::max(interval, kMinimumScrollInterval);
}

// ---- Data source answers ----

int64_t QMMediaItemContainer::itemCount() const {
  if (!parent_ || !parent_->dataSource()) return 0;
  return parent_->dataSource()->numberOfItemsInMediaShelfView(*parent_);
}
CGFloat QMMediaItemContainer::horizontalMargin() const {
  return parent_ && parent_->dataSource() ? parent_->dataSource()->itemHorizontalMarginOfMediaShelfView(*parent_) : 0;
}
CGFloat QMMediaItemContainer::topMargin() const {
  return parent_ && parent_->dataSource() ? parent_->dataSource()->itemTopMarginOfMediaShelfView(*parent_) : 0;
}
CGFloat QMMediaItemContainer::shelfCellHeight() const { return parent_ ? parent_->cellHeight() : 0; }

std::set<int64_t> QMMediaItemContainer::notEditableIndexes() const {
  auto* delegate = parent_ ? parent_->interactionDelegate() : nullptr;
  return delegate ? delegate->indexSetThatNotEditableInMediaShelfView(*parent_) : std::set<int64_t>{};
}

// ---- Layout ----

std::shared_ptr<UIView> QMMediaItemContainer::itemAtIndex(int64_t index) const {
  const int64_t v = converToIndexOfVisibleItemViewsFromIndex(index);
  if (firstVisibleRow_ < 0 || v < 0 || v >= static_cast<int64_t>(visibleItemViews_.size())) return nullptr;
  return visibleItemViews_[static_cast<size_t>(v)];
}

std::shared_ptr<UIView> QMMediaItemContainer::dequeueReuseableItemViewWithIdentifier(
    const std::string& identifier) const {
  return pool_.dequeue(identifier);
}

void QMMediaItemContainer::resetContainerView() {
  calculateLayout();
  // With -1 the next layout pass builds its rows from nothing instead of comparing with the old
  // range.
  firstVisibleRow_ = lastVisibleRow_ = -1;
  isItemsMoving_ = false;
  isDragViewPickedUp_ = false;
  isDragViewRemovedFromVisibleItemViews_ = false;
  isRemoving_ = false;
  for (auto& view : visibleItemViews_) {
    pool_.add(view);
    view->removeFromSuperview();
  }
  visibleItemViews_.clear();
}

void QMMediaItemContainer::calculateLayout() {
  if (!parent_ || !parent_->dataSource()) return;
  auto& ds = *parent_->dataSource();
  const QMMediaItemGeometry g = itemGeometry(
      ds.numberOFItemsInCellOfMediaShelfView(*parent_), parent_->cellWidth(),
      ds.itemHorizontalMarginOfMediaShelfView(*parent_), ds.itemWidthOfMediaShelfView(*parent_),
      parent_->cellHeight(), parent_->itemTopMargin(), parent_->itemBottonMargin());
  numOfItemsInCell_ = g.itemsInCell;
  itemViewWidth_ = g.width;
  itemViewHeight_ = g.height;
  itemViewSpacingWidth_ = g.spacing;
  // A geometry that does not fit is the data source's programming error.
  assert(g.valid && "invalid item size");
}

void QMMediaItemContainer::layoutSubviewsWithAvailableRect(CGRect available, CGRect visible) {
  visibleRect_ = visible;
  if (!parent_ || !parent_->dataSource()) return;
  const CGFloat h = std::trunc(parent_->dataSource()->cellHeightOfMediaShelfView(*parent_));
  if (h <= 0) return;
  const int64_t n = itemCount();
  const int64_t k = numOfItemsInCell_;
  // Rounds up so that a partial last row counts: 10 items in 3 columns make (10 + 2) / 3 = 4 rows.
  const int64_t total = n <= 0 ? 0 : (n + k - 1) / k;
  const int64_t first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(CGRectGetMinY(available) / h)));
  // Both ends are inclusive. With rows 100 high, a rectangle from 150 to 420 gives rows 1 to 4,
  // cut to 3 if there are 4 rows. Without items last is -1.
  const int64_t last = std::min(total - 1, static_cast<int64_t>(std::floor(CGRectGetMaxY(available) / h)));

  const int64_t F = firstVisibleRow_, L = lastVisibleRow_;
  if (F == -1) {
    for (int64_t row = first; row <= last; ++row) addRow(row, false, n);
  } else {
    // Views come and go at the ends of the list, which keeps it free of gaps. A jump from rows 2-4
    // to 7-9 drops 2, 3 and 4 from the front, then appends 7 to 9; a jump upwards empties the list
    // from its end before prepending.
    if (last < L) {
      for (int64_t row = L; row >= std::max(F, last + 1); --row) removeRow(row, true, n);
    }
    if (first < F) {
      for (int64_t row = std::min(F - 1, last); row >= first; --row) addRow(row, true, n);
    }
    if (first > F) {
      for (int64_t row = F; row <= std::min(L, first - 1); ++row) removeRow(row, false, n);
    }
    if (last > L) {
      for (int64_t row = std::max(L + 1, first); row <= last; ++row) addRow(row, false, n);
    }
  }
  firstVisibleRow_ = first;
  lastVisibleRow_ = last;
}

void QMMediaItemContainer::addRow(int64_t row, bool prepend, int64_t n) {
  const int64_t k = numOfItemsInCell_;
  if (prepend) {
    for (int64_t col = k - 1; col >= 0; --col) {
      const int64_t index = row * k + col;
      if (index < n) addItemViewAtItemViewPosition({row, col, index}, kPrepend);
    }
  } else {
    for (int64_t col = 0; col < k; ++col) {
      const int64_t index = row * k + col;
      if (index < n) addItemViewAtItemViewPosition({row, col, index}, kAppend);
    }
  }
}

void QMMediaItemContainer::removeRow(int64_t row, bool fromEnd, int64_t n) {
  const int64_t k = numOfItemsInCell_;
  if (fromEnd) {
    for (int64_t col = k - 1; col >= 0; --col) {
      // Only slots that hold an item pop a view: with 10 items in 3 columns, row 3 pops one.
      if (row * k + col < n) removeItemViewWithType(kLast);
    }
  } else {
    for (int64_t col = 0; col < k; ++col) {
      if (row * k + col < n) removeItemViewWithType(kFirst);
    }
  }
}

CGRect QMMediaItemContainer::itemViewRectAtItemViewPosition(ItemViewPostion p) const {
  return CGRectMake(horizontalMargin() + p.col * (itemViewWidth_ + itemViewSpacingWidth_),
                    topMargin() + p.row * shelfCellHeight(), itemViewWidth_, itemViewHeight_);
}

std::shared_ptr<UIView> QMMediaItemContainer::addItemViewAsSubviewWithItemViewPostion(ItemViewPostion p) {
  std::shared_ptr<UIView> view;
  const bool animationsWereEnabled = UIView::areAnimationsEnabled();
  // Layout can run inside an animation block, where setting the frame would make a new view glide
  // into place.
  UIView::setAnimationsEnabled(false);
  view = parent_->dataSource()->mediaShelfViewItemViewAtIndex(*parent_, p.index);
  if (view) {
    view->setFrame(itemViewRectAtItemViewPosition(p));
    // The drag view is still a subview, as removeItemViewWithType leaves it in place. It gets no
    // new frame, so it stays under the finger.
    if (isDragViewPickedUp_ && dragView_ && p.index == pickUpPosition_.index) {
      // The dragged item is listed again in place of the data source's view.
      view = dragView_;
      isDragViewRemovedFromVisibleItemViews_ = false;
    } else if (!(isRemoving_ &&
                 (indexsOfItemViewToBeRemoved_.count(p.index) || indexsOfItemViewNotShown_.count(p.index)))) {
      addSubview(view);
    }
  }
  UIView::setAnimationsEnabled(animationsWereEnabled);
  return view;
}

void QMMediaItemContainer::addItemViewAtItemViewPosition(ItemViewPostion p, AddType type) {
  auto view = addItemViewAsSubviewWithItemViewPostion(p);
  if (!view) return;
  // A removal addresses visibleItemViews_ by position, so views laid out while it runs are
  // collected apart.
  auto& list = isRemoving_ ? tempVisibleItemViewCollector_ : visibleItemViews_;
  if (type == kPrepend) list.insert(list.begin(), view);
  else list.push_back(view);
  pool_.remove(view);
}

void QMMediaItemContainer::removeItemViewWithType(RemoveType type) {
  if (visibleItemViews_.empty()) return;
  auto view = type == kFirst ? visibleItemViews_.front() : visibleItemViews_.back();
  if (isDragViewPickedUp_ && view == dragView_) {
    // The dragged view stays under the finger.
    isDragViewRemovedFromVisibleItemViews_ = true;
  } else {
    pool_.add(view);
    view->removeFromSuperview();
  }
  // The entry goes even for the dragged view; the flag set above tells endDrag and the next move
  // that the view is unlisted.
  if (type == kFirst) visibleItemViews_.erase(visibleItemViews_.begin());
  else visibleItemViews_.pop_back();
}

int64_t QMMediaItemContainer::convertToIndexFromVisibleItemViewIndex(int64_t v) const {
  // With first visible row 2 and 3 columns, list position 4 is item 4 + 2 * 3 = 10.
  return v + firstVisibleRow_ * numOfItemsInCell_;
}

ItemViewPostion QMMediaItemContainer::convertToItemViewPositionFromIndex(int64_t index) const {
  const int64_t k = numOfItemsInCell_;
  return {index / k, index % k, index};
}

int64_t QMMediaItemContainer::converToIndexOfVisibleItemViewsFromItemViewPosition(ItemViewPostion p) const {
  // The reverse: item 10 is row 3, column 1, so 1 + (3 - 2) * 3 = 4. Rows above the first give
  // negative results and rows below can pass the end, so callers must check the range.
  return p.col + (p.row - firstVisibleRow_) * numOfItemsInCell_;
}

int64_t QMMediaItemContainer::converToIndexOfVisibleItemViewsFromIndex(int64_t index) const {
  return converToIndexOfVisibleItemViewsFromItemViewPosition(convertToItemViewPositionFromIndex(index));
}

bool QMMediaItemContainer::isItemViewPositionVisible(ItemViewPostion p) const {
  // Visible means laid out here; the index test rejects the empty slots of a partial last row.
  return firstVisibleRow_ <= p.row && p.row <= lastVisibleRow_ && p.index >= 0 && p.index < itemCount();
}

CGRect QMMediaItemContainer::itemViewRectAtPoint(CGPoint point) const {
  // The lookup names a slot for any point, so the containment test is what turns a point in a gap
  // into CGRectZero. Whether the slot holds an item is not checked here.
  const CGRect rect = itemViewRectAtItemViewPosition(itemViewPositionAtPoint(point));
  return CGRectContainsPoint(rect, point) ? rect : CGRectZero;
}

std::shared_ptr<UIView> QMMediaItemContainer::itemViewAtPoint(CGPoint point) const {
  const ItemViewPostion p = itemViewPositionAtPoint(point);
  if (CGRectEqualToRect(itemViewRectAtPoint(point), CGRectZero) || !isItemViewPositionVisible(p)) return nullptr;
  return itemAtIndex(p.index);
}
