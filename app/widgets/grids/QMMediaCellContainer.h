#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/widgets/grids/QMMediaShelfTypes.h"

// The shelf's layer of row views (the boards): only the rows that meet the
// available rectangle exist; rows that leave go to the pools. Empty boards fill the
// shelf's height below the last item.
class QMMediaCellContainer : public UIView {
 public:
  explicit QMMediaCellContainer(CGRect frame);

  QMMediaShelfView* parentMediaShelfView() const { return parent_; }
  void setParentMediaShelfView(QMMediaShelfView* shelf) { parent_ = shelf; }
  int64_t firstVisibleRow() const { return firstVisibleRow_; }
  int64_t lastVisibleRow() const { return lastVisibleRow_; }
  const std::vector<std::shared_ptr<UIView>>& visibleCells() const { return visibleCells_; }
  const QMMediaReusePool& reuseableCells() const { return pool_; }

  // Pooled boards take the container's width and lay themselves out.
  void resizeReuseCells();
  void resetContainerView();
  void layoutSubviewsWithAvailableRect(CGRect available);
  std::shared_ptr<UIView> cellAtRow(int64_t row) const;
  std::shared_ptr<UIView> dequeueReuseableCellViewWithIdentifier(const std::string& identifier) const;
  CGRect cellRectAtRow(int64_t row) const;

 private:
  enum AddType { kFront = 0, kEnd = 1 };
  void addCellAtRow(int64_t row, AddType type);
  void removeCellWithType(AddType type);
  CGFloat rowHeight() const;

  QMMediaShelfView* parent_ = nullptr;
  int64_t firstVisibleRow_ = -1;
  int64_t lastVisibleRow_ = -1;
  std::vector<std::shared_ptr<UIView>> visibleCells_;
  QMMediaReusePool pool_;
};
