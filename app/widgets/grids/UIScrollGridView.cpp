/*
 * Cuts a flat list of cells into pages, builds one UIGridView per page inside a paging scroll view
 * and tells the delegate which page the offset has reached. Cells are added first and
 * reloadGridViews then turns them into page views. Cutting, cell placement and the offset-to-page
 * sum are left to PagedGridLayout.
 */
#include "app/widgets/grids/UIScrollGridView.h"

#include "app/widgets/grids/PagedGridLayout.h"

void UIGridView::layoutSubviews() {
  PagedGridLayout::layoutCells(*this, items_, bounds().size, rowCount_, columnCount_, false);
}

// A size of zero answers for counts not yet set and keeps the divisions below from a zero divisor.
// The side inset comes off the width twice, the height is shared out whole: 400 high in 4 rows
// gives 100.
CGSize UIGridView::cellSize() const {
  if (rowCount_ <= 0 || columnCount_ <= 0) return CGSizeZero;
  return CGSizeMake((bounds().size.width - 2 * PagedGridLayout::kSideInset) / columnCount_,
                    bounds().size.height / rowCount_);
}

UIScrollGridView::UIScrollGridView(CGRect frame) : UIScrollView(frame) {
  setPagingEnabled(true);
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
}

// Only the lists are emptied; page views already on screen stay until the next reloadGridViews.
void UIScrollGridView::resetInitInfor() {
  items_.clear();
  pages_.clear();
}

void UIScrollGridView::reloadGridViews() {
  pages_ = PagedGridLayout::paginate(items_, rowCount_, columnCount_);
  // A copy of the list, because removeFromSuperview changes the original during the loop. Subviews
  // that are not pages are kept.
  const auto subs = subviews();
  for (auto& sub : subs) {
    if (dynamic_cast<UIGridView*>(sub.get())) sub->removeFromSuperview();
  }
  const CGSize size = bounds().size;
  const auto count = static_cast<CGFloat>(pages_.size());
  // Three pages of 320 by 400 make 960 by 400 side by side, or 320 by 1200 stacked.
  setContentSize(sideBySide() ? CGSizeMake(size.width * count, size.height)
                              : CGSizeMake(size.width, size.height * count));
  for (size_t p = 0; p < pages_.size(); ++p) {
    const CGRect frame = sideBySide() ? CGRectMake(p * size.width, 0, size.width, size.height)
                                      : CGRectMake(0, p * size.height, size.width, size.height);
    auto page = std::make_shared<UIGridView>(frame);
    page->setRowCount(rowCount_);
    page->setColomnCount(columnCount_);
    for (auto& item : pages_[p]) page->addItem(item);
    addSubview(page);
  }
  setNeedsLayout();
}

int64_t UIScrollGridView::currentPage() const {
  return sideBySide() ? PagedGridLayout::pageAtOffset(contentOffset().x, bounds().size.width)
                      : PagedGridLayout::pageAtOffset(contentOffset().y, bounds().size.height);
}

void UIScrollGridView::scrollToFirstPage() {
  if (contentOffset().x > 0 || contentOffset().y > 0) {
    scrollRectToVisible(CGRectMake(0, 0, bounds().size.width, bounds().size.height), true);
  }
}

void UIScrollGridView::contentOffsetDidChange() {
  const int64_t page = currentPage();
  // With no pages, or an offset outside them, nobody is told. The last page is not remembered, so
  // the delegate can hear the same one repeatedly.
  if (page < 0 || page >= static_cast<int64_t>(pages_.size())) return;
  if (auto d = delegate_.lock()) d->ScrollGridViewDidChangeToPage(*this, page);
}
