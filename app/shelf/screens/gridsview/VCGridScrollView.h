#pragma once

#include <cstdint>
#include <memory>

#include "app/shelf/screens/gridsview/VCGridView.h"
#include "platform/ui/UIScrollView.h"

class VCGridScrollViewDelegate {
 public:
  virtual ~VCGridScrollViewDelegate() = default;
};

// The scrolling container of the shelf grid: one page (VCGridView) below an
// optional top view (the recently read strip), the scrollable size of the grid,
// and the edit, removal, move and scroll requests it passes to the page. Every
// layout pass reloads the page, except while the user drags, the view
// decelerates or edit mode is on. Main thread.
class VCGridScrollView : public UIScrollView, public UIScrollViewDelegate {
 public:
  explicit VCGridScrollView(CGRect frame);
  static std::shared_ptr<VCGridScrollView> initWithFrame(CGRect frame);

  // The scrollable size for `rows` rows (0: ask the data source).
  CGSize contentSizeAdapter(int64_t rows) const;
  int64_t numberOfPageColumns() const;
  int64_t numberOfPageRows() const;

  void reload(bool animated);
  void layoutSubviews() override;
  void resetEditStatus(bool editing);
  void removeCellsArray(int64_t index, int32_t type);
  void removeCell(const VCGridCell& cell);
  void setBackgroundImage();
  void moveCellToFirst(const book_info& book);
  void scrollToBook(const book_info& book, bool animated);

  void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

  VCGridView* VisiblePage() const { return m_visiblePage_.get(); }
  UIView* topView() const { return topView_.get(); }
  void setTopView(std::shared_ptr<UIView> view) { topView_ = std::move(view); }
  void setScrollViewDelegate(std::weak_ptr<VCGridScrollViewDelegate> d) { m_scrollViewDelegate_ = std::move(d); }
  void setViewDelegate(std::weak_ptr<VCGridViewDelegate> d) { m_viewDelegate_ = std::move(d); }
  void setDataSource(std::weak_ptr<VCGridViewDataSource> d) { m_dataSource_ = std::move(d); }
  int64_t PageIdx() const { return m_pageIdx_; }
  void setPageIdx(int64_t index) { m_pageIdx_ = index; }
  int32_t Style() const { return m_style_; }
  void setStyle(int32_t style) { m_style_ = style; }
  void setContentColor(const UIColor& color) { contentColor_ = color; }
  bool isEditing() const { return isEditing_; }

 private:
  std::shared_ptr<VCGridViewDataSource> dataSource() const { return m_dataSource_.lock(); }

  bool isEditing_ = false;
  std::shared_ptr<VCGridView> m_visiblePage_;
  std::shared_ptr<UIView> topView_;
  int64_t m_pageIdx_ = 0;
  int32_t m_style_ = 0;
  std::weak_ptr<VCGridScrollViewDelegate> m_scrollViewDelegate_;
  std::weak_ptr<VCGridViewDelegate> m_viewDelegate_;
  std::weak_ptr<VCGridViewDataSource> m_dataSource_;
  UIColor contentColor_ = UIColor::clearColor();
};
