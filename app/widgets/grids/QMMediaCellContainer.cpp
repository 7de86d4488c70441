/*
 * Keeps only the shelf rows that touch the visible area as subviews and recycles the others
 * through a pool. Each layout call turns the available rectangle into a row range, compares it
 * with the previous range, and drops or adds rows at the two ends. visibleCells_ runs in row order
 * from firstVisibleRow_, which is -1 when nothing has been laid out.
 */
#include "app/widgets/grids/QMMediaCellContainer.h"

#include <algorithm>
#include <cmath>

#include "app/widgets/grids/QMMediaItemContainer.h"
#include "app/widgets/grids/QMMediaShelfView.h"

QMMediaCellContainer::QMMediaCellContainer(CGRect frame) : UIView(frame) {}

CGFloat QMMediaCellContainer::rowHeight() const {
  if (!parent_ || !parent_->dataSource()) return 0;
  return parent_->dataSource()->cellHeightOfMediaShelfView(*parent_);
}

void QMMediaCellContainer::resizeReuseCells() {
  const CGFloat width = bounds().size.width;
  for (auto& cell : pool_.all()) {
    CGRect f = cell->frame();
    f.size.width = width;
    cell->setFrame(f);
    cell->layoutIfNeeded();
  }
}

void QMMediaCellContainer::resetContainerView() {
  // Setting both to -1 makes the next layout call build its whole range afresh.
  firstVisibleRow_ = lastVisibleRow_ = -1;
  for (auto& cell : visibleCells_) {
    pool_.add(cell);
    cell->removeFromSuperview();
  }
  visibleCells_.clear();
}

void QMMediaCellContainer::layoutSubviewsWithAvailableRect(CGRect available) {
  if (!parent_ || !parent_->dataSource()) return;
  const CGFloat h = std::trunc(rowHeight());
  if (h <= 0) return;
  const int64_t n = parent_->dataSource()->numberOfItemsInMediaShelfView(*parent_);
  const int64_t k = parent_->itemContainerView().numOfItemsInCell();
  // Rounds up: 7 items at 3 to a row need 3 rows. fillRows then adds empty rows until the shelf's
  // height is covered.
  const int64_t itemRows = n <= 0 ? 0 : (n + k - 1) / k;
  const int64_t fillRows = static_cast<int64_t>(std::ceil(parent_->bounds().size.height / h));
  const int64_t total = std::max(itemRows, fillRows);
  const int64_t first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(CGRectGetMinY(available) / h)));
  const int64_t last = std::min(total - 1, static_cast<int64_t>(std::floor(CGRectGetMaxY(available) / h)));

  const int64_t F = firstVisibleRow_, L = lastVisibleRow_;
  if (F == -1) {
    for (int64_t row = first; row <= last; ++row) addCellAtRow(row, kEnd);
  } else {
    // Going from rows 2–5 to 4–7 drops 2 and 3 at the front and adds 6 and 7 at the end. The max
    // and min bounds handle jumps with no overlap: from 2–5 to 10–13, all four old rows go and
    // adding starts at 10. For either direction, dropping comes before adding, so the freed cells
    // are in the pool when new rows ask for one.
    if (last < L) {
      for (int64_t row = L; row >= std::max(F, last + 1); --row) removeCellWithType(kEnd);
    }
    if (first < F) {
      // Runs downwards because each cell is inserted at the front, which leaves the list in
      // ascending order.
      for (int64_t row = std::min(F - 1, last); row >= first; --row) addCellAtRow(row, kFront);
    }
    if (first > F) {
      for (int64_t row = F; row <= std::min(L, first - 1); ++row) removeCellWithType(kFront);
    }
    if (last > L) {
      for (int64_t row = std::max(L + 1, first); row <= last; ++row) addCellAtRow(row, kEnd);
    }
  }
  firstVisibleRow_ = first;
  lastVisibleRow_ = last;
}

std::shared_ptr<UIView> QMMediaCellContainer::cellAtRow(int64_t row) const {
  const int64_t position = row - firstVisibleRow_;
  // With rows from 4 on, row 6 is at position 2; a row outside the visible range gives null.
  if (firstVisibleRow_ < 0 || position < 0 || position >= static_cast<int64_t>(visibleCells_.size())) return nullptr;
  return visibleCells_[static_cast<size_t>(position)];
}

std::shared_ptr<UIView> QMMediaCellContainer::dequeueReuseableCellViewWithIdentifier(
    const std::string& identifier) const {
  return pool_.dequeue(identifier);
}

CGRect QMMediaCellContainer::cellRectAtRow(int64_t row) const {
  const CGFloat h = rowHeight();
  return CGRectMake(0, row * h, bounds().size.width, h);
}

void QMMediaCellContainer::addCellAtRow(int64_t row, AddType type) {
  auto cell = parent_->dataSource()->mediaShelfViewCellViewForRow(*parent_, row);
  if (!cell) return;
  const CGRect rect = cellRectAtRow(row);
  UIView::performWithoutAnimation([&] {
    // With the anchor at the top left corner, the centre set next is the row's origin.
    cell->layer().setAnchorPoint(CGPointMake(0, 0));
    cell->setCenter(rect.origin);
    cell->setBounds(CGRectMake(0, 0, rect.size.width, rect.size.height));
  });
  if (type == kFront) {
    visibleCells_.insert(visibleCells_.begin(), cell);
    addSubview(cell);
  } else {
    visibleCells_.push_back(cell);
    // Goes beneath the other cells, while front cells go on top, so an upper row overlaps the one
    // below it.
    insertSubview(cell, 0);
  }
  // A cell on show must leave the pool, or another row could be given the same view.
  pool_.remove(cell);
}

void QMMediaCellContainer::removeCellWithType(AddType type) {
  if (visibleCells_.empty()) return;
  auto cell = type == kFront ? visibleCells_.front() : visibleCells_.back();
  pool_.add(cell);
  cell->removeFromSuperview();
  if (type == kFront) visibleCells_.erase(visibleCells_.begin());
  else visibleCells_.pop_back();
}
