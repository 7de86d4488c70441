#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/UIScrollView.h"

class QMLauncherScrollView;

class QMLauncherScrollViewDelegate {
 public:
  virtual ~QMLauncherScrollViewDelegate() = default;
  // On every scroll step, also when the page did not change.
  virtual void gridScrollViewDidChangePage(QMLauncherScrollView&, int64_t page) = 0;
};

class QMMyLauncherCellDelegate {
 public:
  virtual ~QMMyLauncherCellDelegate() = default;
  virtual void cell_selected(const std::any& object, int32_t type) = 0;
};

// The base of a launcher's cells; the derived cell decides when to tell its delegate.
class QMLauncherCell : public UIView {
 public:
  using UIView::UIView;
  std::shared_ptr<QMMyLauncherCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QMMyLauncherCellDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  std::weak_ptr<QMMyLauncherCellDelegate> delegate_;
};

// One page of a launcher: its cells in rows and columns, 15 points in from the
// left and right. Touches that end here go no further.
class QMLauncherView : public UIView {
 public:
  using UIView::UIView;
  void addItem(std::shared_ptr<UIView> item) { items_.push_back(std::move(item)); }
  const std::vector<std::shared_ptr<UIView>>& items() const { return items_; }
  void reload() { setNeedsLayout(); }
  void layoutSubviews() override;
  CGSize cellSize() const;
  int64_t m_rowCount() const { return rowCount_; }
  void setM_rowCount(int64_t rows) { rowCount_ = rows; }
  int64_t m_colomnCount() const { return columnCount_; }
  void setM_colomnCount(int64_t columns) { columnCount_ = columns; }
  void touchesEnded(const UITouchSet&, UIEvent*) override {}

 private:
  std::vector<std::shared_ptr<UIView>> items_;
  int64_t rowCount_ = 0;
  int64_t columnCount_ = 0;
};

// Ready-made cell views in pages of rows × columns that a paging scroll view
// swipes through, pages side by side. The owner removes the old page views, calls
// resetInitInfor, adds the cells, then reload and scrollToFirstPage.
class QMLauncherScrollView : public UIScrollView {
 public:
  explicit QMLauncherScrollView(CGRect frame);

  void resetInitInfor();
  void addItem(std::shared_ptr<UIView> item) { items_.push_back(std::move(item)); }
  void reload();
  void scrollToFirstPage();

  int32_t m_rowCount() const { return rowCount_; }
  void setM_rowCount(int32_t rows) { rowCount_ = rows; }
  int32_t m_columnCount() const { return columnCount_; }
  void setM_columnCount(int32_t columns) { columnCount_ = columns; }
  int32_t m_style() const { return style_; }
  void setM_style(int32_t style) { style_ = style; }
  std::shared_ptr<QMLauncherScrollViewDelegate> ScrollViewDelegate() const { return delegate_.lock(); }
  void setScrollViewDelegate(std::weak_ptr<QMLauncherScrollViewDelegate> d) { delegate_ = std::move(d); }

  const std::vector<std::shared_ptr<UIView>>& items() const { return items_; }
  // Nothing until the first reload after resetInitInfor.
  const std::optional<std::vector<std::vector<std::shared_ptr<UIView>>>>& pages() const { return pages_; }
  int64_t pageCount() const { return pages_ ? static_cast<int64_t>(pages_->size()) : 0; }
  int64_t currentPage() const;

 protected:
  // The launcher is its own scroll listener.
  void contentOffsetDidChange() override;

 private:
  std::vector<std::shared_ptr<UIView>> items_;
  std::optional<std::vector<std::vector<std::shared_ptr<UIView>>>> pages_;
  int32_t rowCount_ = 4;
  int32_t columnCount_ = 4;
  int32_t style_ = 0;
  std::weak_ptr<QMLauncherScrollViewDelegate> delegate_;
};
