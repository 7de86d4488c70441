/*
 * Wraps the grid page in a scroll view and keeps the content size in step with its rows. The first
 * reload with a live data source and view delegate creates the page and hands both over; later
 * ones refresh it, and every such reload places it below the top view. Style, colour, source and
 * delegate are passed on only at creation, so they must be set before. Edit, removal, move and
 * scroll requests do nothing to a page that does not exist yet.
 */
#include "app/shelf/screens/gridsview/VCGridScrollView.h"

#include <algorithm>

#include "platform/core/DeviceProfile.h"

VCGridScrollView::VCGridScrollView(CGRect frame) : UIScrollView(frame) { setPagingEnabled(false); }

// The view becomes its own scroll delegate, which takes a shared pointer and so cannot happen in
// the constructor. A view built directly never gets scrollViewWillBeginDragging through this path.
std::shared_ptr<VCGridScrollView> VCGridScrollView::initWithFrame(CGRect frame) {
  auto view = std::make_shared<VCGridScrollView>(frame);
  view->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(view));
  return view;
}

int64_t VCGridScrollView::numberOfPageColumns() const {
  const auto source = dataSource();
  return source ? source->gridViewNumberOfVisibleColumns(nullptr) : 0;
}

int64_t VCGridScrollView::numberOfPageRows() const {
  const auto source = dataSource();
  return source ? source->gridViewNumberOfAllRows(nullptr) : 0;
}

// Gives an empty size unless the style is 1 and a source is alive. On a phone with 3 columns, 4
// rows of 185 and a top view of 100 give 4 * 185 + 100 = 840. If the source reports no rows
// either, one row's height is used.
CGSize VCGridScrollView::contentSizeAdapter(int64_t rows) const {
  const auto source = dataSource();
  if (m_style_ != 1 || !source) return CGSizeZero;
  const CGFloat cellHeight = source->gridSize(nullptr).height;
  if (rows == 0) rows = numberOfPageRows();
  const CGFloat grid = rows == 0 ? cellHeight : static_cast<CGFloat>(rows) * cellHeight;
  const CGFloat top = topView_ ? static_cast<float>(topView_->frame().size.height) : 0;
  const int64_t columns = numberOfPageColumns();
  if (DeviceProfile::current().isPad()) return CGSizeMake(columns == 5 ? 768 : 1024, grid + 40);
  return CGSizeMake(columns == 3 ? bounds().size.width : 480, columns == 3 ? grid + top : grid + 40 + top);
}

void VCGridScrollView::reload(bool animated) {
  const auto source = dataSource();
  if (!source || !m_viewDelegate_.lock()) return;
  const CGFloat top = topView_ ? static_cast<float>(topView_->frame().size.height) : 0;
  if (top > 0 && !topView_->superview()) addSubview(topView_);
  if (m_visiblePage_) {
    m_visiblePage_->setAnimated(animated);
    m_visiblePage_->reload();
    const int64_t count = static_cast<int64_t>(m_visiblePage_->allBookCells().size());
    const int64_t columns = std::max<int64_t>(numberOfPageColumns(), 1);
    // Rounds up to whole rows: 10 cells in 3 columns make 3 + 1 = 4. The page reloads first so
    // that the count is current; the lower bound of 1 on columns prevents a division by zero.
    setContentSize(contentSizeAdapter(count / columns + (count % columns != 0 ? 1 : 0)));
  } else {
    setContentSize(contentSizeAdapter(0));
    m_visiblePage_ = std::make_shared<VCGridView>(CGRectZero);
    m_visiblePage_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_visiblePage_->setStyle(m_style_);
    m_visiblePage_->setDataSource(m_dataSource_);
    m_visiblePage_->setViewDelegate(m_viewDelegate_);
    m_visiblePage_->setContentBackgroundColor(contentColor_);
    m_visiblePage_->setBackgroundColor(contentColor_);
    m_visiblePage_->setAnimated(animated);
    m_visiblePage_->setCurrentClass(1);
    m_visiblePage_->setScrollView(this);
    addSubview(m_visiblePage_);
  }
  const CGSize content = contentSize();
  // The page fills at least the visible area, plus 1000 points. Content 840, top 100 and a view
  // 480 high give max(740, 380) + 1000 = 1740.
  const CGFloat height = std::max(content.height - top, bounds().size.height - top) + 1000;
  m_visiblePage_->setFrame(CGRectMake(0, top, content.width, height));
}

void VCGridScrollView::layoutSubviews() {
  UIScrollView::layoutSubviews();
  if (!isDragging() && !isDecelerating() && !isEditing_) reload(false);
}

void VCGridScrollView::resetEditStatus(bool editing) {
  isEditing_ = editing;
  if (m_visiblePage_) m_visiblePage_->resetEditStatus(editing);
}

void VCGridScrollView::scrollViewWillBeginDragging(UIScrollView&) {
  // The touch has turned into a scroll, so the cell under it must no longer look pressed.
  if (m_visiblePage_) m_visiblePage_->pressShade().removeAlphaLayer();
}

void VCGridScrollView::removeCellsArray(int64_t index, int32_t type) {
  if (m_visiblePage_) m_visiblePage_->removeCellsArray(index, type);
}

void VCGridScrollView::removeCell(const VCGridCell& cell) {
  if (m_visiblePage_) m_visiblePage_->removeCell(cell);
}

void VCGridScrollView::setBackgroundImage() {
  if (m_visiblePage_) m_visiblePage_->setbackGroundImage();
}

void VCGridScrollView::moveCellToFirst(const book_info& book) {
  if (m_visiblePage_) m_visiblePage_->moveCellToFirst(book);
}

void VCGridScrollView::scrollToBook(const book_info& book, bool animated) {
  if (!m_visiblePage_) return;
  // A book that is not shown yields CGRectZero here.
  scrollRectToVisible(m_visiblePage_->frameForCellWithBookInfo(book), animated);
}
