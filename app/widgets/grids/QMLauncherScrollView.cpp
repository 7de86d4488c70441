/*
 * Splits the launcher's cells into pages and builds one QMLauncherView per page, which places its
 * own cells when it is laid out. The page list is cached until resetInitInfor, and both the
 * content width and the page reported to the delegate depend on it.
 */
#include "app/widgets/grids/QMLauncherScrollView.h"

#include "app/widgets/grids/PagedGridLayout.h"

void QMLauncherView::layoutSubviews() {
  PagedGridLayout::layoutCells(*this, items_, frame().size, rowCount_, columnCount_, true);
}

CGSize QMLauncherView::cellSize() const {
  if (rowCount_ <= 0 || columnCount_ <= 0) return CGSizeZero;
  return CGSizeMake((frame().size.width - 2 * PagedGridLayout::kSideInset) / columnCount_,
                    frame().size.height / rowCount_);
}

QMLauncherScrollView::QMLauncherScrollView(CGRect frame) : UIScrollView(frame) {
  setPagingEnabled(true);
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
}

void QMLauncherScrollView::resetInitInfor() {
  items_.clear();
  pages_.reset();
}

void QMLauncherScrollView::reload() {
  // Cells added after a reload join no page until resetInitInfor clears this cache. The page views
  // below are built anew on each call, which is why the owner removes the old ones first.
  if (!pages_) {
    pages_ = PagedGridLayout::paginate(items_, rowCount_, columnCount_);
    setNeedsLayout();
  }
  // Pages stand side by side, whatever the style or the number of rows.
  const CGSize page = frame().size;
  setContentSize(CGSizeMake(page.width * pageCount(), page.height));
  const CGSize size = bounds().size;
  for (int64_t p = 0; p < pageCount(); ++p) {
    auto view = std::make_shared<QMLauncherView>(CGRectMake(p * size.width, 0, size.width, size.height));
    view->setM_rowCount(rowCount_);
    view->setM_colomnCount(columnCount_);
    for (auto& item : (*pages_)[static_cast<size_t>(p)]) view->addItem(item);
    addSubview(view);
  }
}

int64_t QMLauncherScrollView::currentPage() const {
  return PagedGridLayout::pageAtOffset(contentOffset().x, frame().size.width);
}

void QMLauncherScrollView::scrollToFirstPage() {
  if (currentPage() > 0) scrollRectToVisible(CGRectMake(0, 0, frame().size.width, frame().size.height), true);
}

void QMLauncherScrollView::contentOffsetDidChange() {
  const int64_t page = currentPage();
  // Bouncing past either end can give -1 or pageCount(), and neither is reported.
  if (page < 0 || page >= pageCount()) return;
  if (auto d = delegate_.lock()) d->gridScrollViewDidChangePage(*this, page);
}
