/*
 * Declares a paged grid in three layers: a scroll view owning the flat list of cells, a page view
 * showing one slice of it, and a cell base that can report to a delegate. Cells are shared
 * pointers held by both the flat list and the pages, while delegates are held weakly. Adding cells
 * or changing the counts only stores values; reloadGridViews makes them visible.
 */
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/UIScrollView.h"

class UIScrollGridView;

class UIGridCellDelegate {
 public:
  virtual ~UIGridCellDelegate() = default;
  // The payload is type-erased, so the receiver must cast it to exactly the type that was put in.
  // Unlike the page delegate's operation, this one has to be implemented.
  virtual void didSelectCellWithInfor(const std::any& infor, int32_t type) = 0;
};

// The base of a scroll grid's cells.
class UIGridCell : public UIView {
 public:
  using UIView::UIView;
  std::shared_ptr<UIGridCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UIGridCellDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  // Weak, so a cell does not keep its delegate alive; delegate() gives null once that object is
  // gone.
  std::weak_ptr<UIGridCellDelegate> delegate_;
};

// Every operation is optional.
class UIScrollGridViewDelegate {
 public:
  virtual ~UIScrollGridViewDelegate() = default;
  virtual void ScrollGridViewDidChangeToPage(UIScrollGridView&, int64_t page) { (void)page; }
};

// One page of a scroll grid: all of its cells in rows and columns of its bounds.
class UIGridView : public UIView {
 public:
  using UIView::UIView;
  // Stores the cell without asking for a layout pass; the cell gets its place when layoutSubviews
  // next runs.
  void addItem(std::shared_ptr<UIView> item) { items_.push_back(std::move(item)); }
  const std::vector<std::shared_ptr<UIView>>& items() const { return items_; }
  void layoutSubviews() override;
  CGSize cellSize() const;
  int64_t rowCount() const { return rowCount_; }
  void setRowCount(int64_t rows) { rowCount_ = rows; }
  int64_t colomnCount() const { return columnCount_; }
  void setColomnCount(int64_t columns) { columnCount_ = columns; }

 private:
  std::vector<std::shared_ptr<UIView>> items_;
  // Both counts start at zero, for which cellSize answers zero, so the owner sets them before the
  // page is laid out.
  int64_t rowCount_ = 0;
  int64_t columnCount_ = 0;
};

// The launcher's twin: pages are cut anew on every reload, old page views go, and
// composition style 1 puts pages side by side, any other stacks them.
class UIScrollGridView : public UIScrollView {
 public:
  explicit UIScrollGridView(CGRect frame);

  void resetInitInfor();
  void addItem(std::shared_ptr<UIView> item) { items_.push_back(std::move(item)); }
  void reloadGridViews();
  void scrollToFirstPage();

  int64_t rowCount() const { return rowCount_; }
  void setRowCount(int64_t rows) { rowCount_ = rows; }
  int64_t columnCount() const { return columnCount_; }
  void setColumnCount(int64_t columns) { columnCount_ = columns; }
  int32_t compositionStyle() const { return compositionStyle_; }
  // The new style changes at once how currentPage reads the offset, but page frames and content
  // size follow only in reloadGridViews, so reload after setting it.
  void setCompositionStyle(int32_t style) { compositionStyle_ = style; }
  std::shared_ptr<UIScrollGridViewDelegate> scrolldelegate() const { return delegate_.lock(); }
  void setScrolldelegate(std::weak_ptr<UIScrollGridViewDelegate> d) { delegate_ = std::move(d); }

  const std::vector<std::shared_ptr<UIView>>& items() const { return items_; }
  // The pages as cut by the last reload; cells added since then are in items() but not here.
  const std::vector<std::vector<std::shared_ptr<UIView>>>& arrPages() const { return pages_; }
  int64_t currentPage() const;

 protected:
  void contentOffsetDidChange() override;

 private:
  // The one test of the style, shared by page frames, content size and currentPage so that they
  // agree on the axis.
  bool sideBySide() const { return compositionStyle_ == 1; }

  std::vector<std::shared_ptr<UIView>> items_;
  std::vector<std::vector<std::shared_ptr<UIView>>> pages_;
  // The defaults give 4 by 3, or 12 places on a page.
  int64_t rowCount_ = 4;
  int64_t columnCount_ = 3;
  int32_t compositionStyle_ = 1;
  std::weak_ptr<UIScrollGridViewDelegate> delegate_;
};
