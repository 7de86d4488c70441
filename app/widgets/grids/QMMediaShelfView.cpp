/*
 * Runs a scrolling grid whose boards and items are laid out by two stacked containers, while this
 * code keeps the geometry, the accessory views and the timing of edits. A reload reads the
 * measures from the data source, resets the containers, works out the content size and asks for a
 * layout; the layout pass then turns the scroll offset into the rectangle to be filled. One flag
 * marks a running reload, and reloads, removals and insertions that meet it are put off on the
 * main run loop.
 */
#include "app/widgets/grids/QMMediaShelfView.h"

#include <algorithm>
#include <cmath>

#include "app/widgets/grids/QMMediaCellContainer.h"
#include "app/widgets/grids/QMMediaItemContainer.h"
#include "app/widgets/grids/QMMessageInterceptor.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIDevice.h"

namespace {

// The sign is dropped before the minimum applies: -40 gives 40, and 0 gives 22.
CGFloat shelfAccessoryHeight(CGFloat height) {
  return std::max(std::fabs(height), QMMediaShelfView::kMinimumAccessoryHeight);
}

}  // namespace

QMMediaShelfView::QMMediaShelfView(CGRect frame) : UIScrollView(frame) {
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  delegateInterceptor_ = std::make_shared<QMMessageInterceptor>();
  delegateInterceptor_->setMiddleMan(this, QMMessageInterceptor::kDidScroll);
  // The qualified call reaches the base class. The shelf's own setDelegate would make the
  // interceptor its own receiver, and messages the shelf does not answer would then go round
  // without end.
  UIScrollView::setDelegate(delegateInterceptor_);
  const CGRect containerFrame = CGRectMake(0, 0, frame.size.width, 0);
  itemContainerView_ = std::make_shared<QMMediaItemContainer>(containerFrame);
  cellContainerView_ = std::make_shared<QMMediaCellContainer>(containerFrame);
  itemContainerView_->setParentMediaShelfView(this);
  cellContainerView_->setParentMediaShelfView(this);
  // The boards go in first so that the items are drawn over them.
  addSubview(cellContainerView_);
  addSubview(itemContainerView_);
  autoRotateEnabled_ = DeviceProfile::current().isPad();
  setShowsVerticalScrollIndicator(false);
  setShowsHorizontalScrollIndicator(false);
}

QMMediaShelfView::~QMMediaShelfView() {
  observeOrientation(false);
  // The containers were given a plain pointer to the shelf, so it is cleared in case another owner
  // keeps one alive longer.
  itemContainerView_->setParentMediaShelfView(nullptr);
  cellContainerView_->setParentMediaShelfView(nullptr);
}

// Delayed blocks and the rotation observer capture this weak pointer and lock it when they run, so
// they do not keep the shelf alive and do nothing once it is gone.
std::weak_ptr<QMMediaShelfView> QMMediaShelfView::weakSelf() {
  return std::static_pointer_cast<QMMediaShelfView>(sharedView());
}

void QMMediaShelfView::setInteractionDelegate(QMMediaShelfViewDelegate* delegate) {
  interactionDelegate_ = delegate;
  // The answer is read once, here; a delegate that begins to take moves later must be set again.
  if (delegate && delegate->answersMediaShelfViewDidMoveItem()) dragAndDropEnabled_ = true;
}

std::shared_ptr<UIScrollViewDelegate> QMMediaShelfView::delegate() const { return delegateInterceptor_->receiver(); }

void QMMediaShelfView::setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate) {
  UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>());
  delegateInterceptor_->setReceiver(std::move(delegate));
  UIScrollView::setDelegate(delegateInterceptor_);
}

void QMMediaShelfView::scrollViewDidScroll(UIScrollView& scrollView) {
  // Asks the receiver directly: sent through the interceptor, the message would come straight back
  // here, as the shelf is the middle man for did-scroll.
  if (auto outer = delegateInterceptor_->receiver()) outer->scrollViewDidScroll(scrollView);
}

// ---- Reload and geometry ----

void QMMediaShelfView::reloadData() {
  // The flag is up just for the length of this call, so this branch is met when something called
  // from it, such as a data source answer, asks for another reload.
  if (isReloadingDate_) {
    auto weak = weakSelf();
    RunLoop::main().performAfter(kDeferredEditDelay, [weak] {
      if (auto self = weak.lock()) self->reloadData();
    });
    return;
  }
  isReloadingDate_ = true;
  cellWidth_ = bounds().size.width;
  if (dataSource_) {
    cellHeight_ = dataSource_->cellHeightOfMediaShelfView(*this);
    dataSource_->itemWidthOfMediaShelfView(*this);
    itemTopMargin_ = dataSource_->itemTopMarginOfMediaShelfView(*this);
    itemBottonMargin_ = dataSource_->itemBottomMarginOfMediaShelfView(*this);
    itemHorizontalMargin_ = dataSource_->itemHorizontalMarginOfMediaShelfView(*this);
    cellContainerView_->resetContainerView();
    itemContainerView_->resetContainerView();
    resetContentSize();
  }
  // The layout comes in a later pass. By then hasInitViewData_ is set, and reLayoutSubViews goes
  // on to fill the containers.
  setNeedsLayout();
  isReloadingDate_ = false;
  hasInitViewData_ = true;
}

void QMMediaShelfView::resetContentSize() {
  if (!dataSource_) return;
  const int64_t n = dataSource_->numberOfItemsInMediaShelfView(*this);
  numberOfItemsInCell_ = dataSource_->numberOFItemsInCellOfMediaShelfView(*this);
  // A count of 0 or below per row counts as one (as the item layout takes it).
  const int64_t k = std::max<int64_t>(1, std::llabs(numberOfItemsInCell_));
  // Rounds up so that a part-filled last row counts: 7 items at 3 per row give (7 + 2) / 3 = 3
  // rows.
  numberOfCells_ = n <= 0 ? 0 : (n + k - 1) / k;
  contentSizeHeight_ = numberOfCells_ * cellHeight_;
  // The content is at least as high as the view. The offset clamp in removeItemViewsAtIndexs
  // relies on this to stay at 0 or above.
  const CGFloat height = std::max(contentSizeHeight_ + itemTopMargin_, bounds().size.height);
  setContentSize(CGSizeMake(bounds().size.width, height));
}

void QMMediaShelfView::scrollToTop() {
  setContentOffset(CGPointMake(0, -(headerViewHeight_ + aboveTopViewHeight_)), false);
}

void QMMediaShelfView::scrollToRowAtIndex(int64_t row, bool animated) {
  // With no rows the limit is -1, and the last clamp brings y back to 0.
  const int64_t r = std::min<int64_t>(std::llabs(row), numberOfCells_ - 1);
  CGFloat y = r * cellHeight_;
  // With 10 rows of 100 in a view of 400, row 8 starts at 800; 800 + 400 passes 1000, so y becomes
  // 600.
  if (y + bounds().size.height >= contentSizeHeight_) y = contentSizeHeight_ - bounds().size.height;
  // Rows shorter in all than the view (or none) stay at the top instead of being
  // pushed down below it.
  y = std::max<CGFloat>(y, 0);
  setContentOffset(CGPointMake(0, y), animated);
}

const std::vector<std::shared_ptr<UIView>>& QMMediaShelfView::visibleCellViews() const {
  return cellContainerView_->visibleCells();
}
const std::vector<std::shared_ptr<UIView>>& QMMediaShelfView::visibleItemViews() const {
  return itemContainerView_->visibleItemViews();
}
std::shared_ptr<UIView> QMMediaShelfView::cellViewAtRow(int64_t row) const { return cellContainerView_->cellAtRow(row); }
std::shared_ptr<UIView> QMMediaShelfView::itemViewAtIndex(int64_t index) const {
  return itemContainerView_->itemAtIndex(index);
}

std::shared_ptr<UIView> QMMediaShelfView::dequeueReuseableCellViewWithIdentifier(const std::string& identifier) const {
  return cellContainerView_->dequeueReuseableCellViewWithIdentifier(identifier);
}
std::shared_ptr<UIView> QMMediaShelfView::dequeueReuseableItemViewWithIdentifier(const std::string& identifier) const {
  return itemContainerView_->dequeueReuseableItemViewWithIdentifier(identifier);
}

// ---- Header, footer and the view above the content ----

void QMMediaShelfView::placeAccessory(std::shared_ptr<UIView>& slot, std::shared_ptr<UIView> view) {
  if (slot) slot->removeFromSuperview();
  slot = std::move(view);
}

void QMMediaShelfView::updateTopInset() {
  // Makes room above y = 0, where the header and the pinned view lie, so a setter must store its
  // height before calling this. The whole inset is replaced, and the other three sides become 0.
  setContentInset(UIEdgeInsetsMake(headerViewHeight_ + aboveTopViewHeight_, 0, 0, 0));
}

void QMMediaShelfView::setMediaShelfHeardView(std::shared_ptr<UIView> view, CGFloat height) {
  placeAccessory(headerView_, std::move(view));
  headerViewHeight_ = shelfAccessoryHeight(height);
  const CGFloat top = headerViewHeight_ + aboveTopViewHeight_;
  if (headerView_) {
    // The header stands above the pinned view: with heights 40 and 30 it spans -70 to -30, and the
    // pinned view -30 to 0.
    headerView_->setFrame(CGRectMake(0, -top, bounds().size.width, headerViewHeight_));
    addSubview(headerView_);
  }
  updateTopInset();
  // A shelf still at its origin is moved up to show the header; one already scrolled stays where
  // it is.
  if (contentOffset() == CGPointZero) setContentOffset(CGPointMake(0, -top), false);
}

void QMMediaShelfView::setMediaShelfFooterView(std::shared_ptr<UIView> view, CGFloat height) {
  placeAccessory(footerView_, std::move(view));
  footerViewHeight_ = shelfAccessoryHeight(height);
  if (footerView_) {
    // A first place; reLayoutSubViews moves the footer below the content when that is higher than
    // the view.
    footerView_->setFrame(CGRectMake(0, bounds().size.height, bounds().size.width, footerViewHeight_));
    addSubview(footerView_);
  }
}

void QMMediaShelfView::setMediaShelfAboveTopView(std::shared_ptr<UIView> view, CGFloat height) {
  placeAccessory(aboveTopView_, std::move(view));
  aboveTopViewHeight_ = shelfAccessoryHeight(height);
  if (aboveTopView_) {
    aboveTopView_->setFrame(CGRectMake(0, -aboveTopViewHeight_, bounds().size.width, aboveTopViewHeight_));
    insertSubview(aboveTopView_, 0);
  }
  updateTopInset();
}

// ---- Layout ----

void QMMediaShelfView::layoutSubviews() {
  UIScrollView::layoutSubviews();
  reLayoutSubViews();
}

CGRect QMMediaShelfView::getVisibleRect() const {
  CGRect visible;
  visible.origin = contentOffset();
  visible.size = bounds().size;
  if (visible.origin.y <= 0) visible.size.height -= std::fabs(visible.origin.y);
  return visible;
}

CGRect QMMediaShelfView::availableRectFromVisibleRect(CGRect visible) const {
  CGRect available = visible;
  // The added strip ends with the content: for rows of 100 and content of 1000, a visible bottom
  // at 950 adds 50, and one at 1050, pulled past the end, takes 50 off.
  available.size.height += std::min(cellHeight_, contentSize().height - CGRectGetMaxY(visible));
  return available;
}

void QMMediaShelfView::reLayoutSubViews() {
  const CGFloat width = bounds().size.width;
  const CGSize content = contentSize();
  if (headerView_) {
    headerView_->setFrame(CGRectMake(0, -(headerViewHeight_ + aboveTopViewHeight_), width, headerViewHeight_));
  }
  if (footerView_) {
    footerView_->setFrame(CGRectMake(0, std::max(content.height, bounds().size.height), width, footerViewHeight_));
  }
  if (aboveTopView_) {
    // Keeps the view at the visible top while scrolling: with a height of 30, offset 200 puts it
    // at 200, while offset -70 leaves it at -30, just above the first row.
    aboveTopView_->setFrame(
        CGRectMake(0, std::max(contentOffset().y, -aboveTopViewHeight_), width, aboveTopViewHeight_));
  }
  const CGRect containers = CGRectMake(0, 0, content.width, content.height);
  cellContainerView_->setFrame(containers);
  itemContainerView_->setFrame(containers);
  // Before the first reload the row height and counts are still zero, so the pass ends after the
  // accessory and container frames.
  if (!hasInitViewData_ || !dataSource_) return;
  const CGRect visible = getVisibleRect();
  const CGRect available = availableRectFromVisibleRect(visible);
  itemContainerView_->layoutSubviewsWithAvailableRect(available, visible);
  cellContainerView_->layoutSubviewsWithAvailableRect(available);
}

// ---- Window and rotation ----

void QMMediaShelfView::didMoveToWindow() {
  UIScrollView::didMoveToWindow();
  if (window()) {
    // Without rotation support, entering a window reloads even if nothing was loaded before, so
    // this can be the first load.
    if (!autoRotateEnabled_) {
      cellContainerView_->resizeReuseCells();
      reloadData();
    } else {
      // Rotation is not observed outside a window, so data loaded earlier is laid out again to
      // pick up a change missed meanwhile.
      if (hasInitViewData_) {
        cellContainerView_->resizeReuseCells();
        reloadData();
      }
      observeOrientation(true);
    }
  } else if (autoRotateEnabled_) {
    observeOrientation(false);
  }
}

void QMMediaShelfView::observeOrientation(bool on) {
  auto& center = NSNotificationCenter::defaultCenter();
  // Dropping an earlier token first keeps one observer at a time, even if the view enters a window
  // twice in a row.
  if (orientationObserver_.isValid()) {
    center.removeObserver(orientationObserver_);
    orientationObserver_ = {};
  }
  if (!on) return;
  auto weak = weakSelf();
  orientationObserver_ =
      center.addObserverForName(UIDevice::kOrientationDidChangeNotification, nullptr, [weak](const NSNotification&) {
        if (auto self = weak.lock()) self->deviceOrientationDidChange();
      });
}

void QMMediaShelfView::deviceOrientationDidChange() {
  cellContainerView_->resizeReuseCells();
  reloadData();
}

void QMMediaShelfView::mediaShelfViewComeToEdit() {
  if (interactionDelegate_) interactionDelegate_->mediaShelfViewBeginEdit();
}

// ---- Deferred and animated edits ----

void QMMediaShelfView::removeItemViewsAtIndexs(const std::set<int64_t>& indexes, bool animate) {
  if (isReloadingDate_) {
    // The flag of the latest call decides for the whole gathered set.
    removeAnimateEnabled_ = animate;
    if (!std::includes(itemIndexsToBeRemove_.begin(), itemIndexsToBeRemove_.end(), indexes.begin(), indexes.end())) {
      itemIndexsToBeRemove_.insert(indexes.begin(), indexes.end());
    }
    auto weak = weakSelf();
    // Each deferred call schedules its own run. The first to get through carries out the gathered
    // set and clears it, so the later ones pass an empty set.
    RunLoop::main().performAfter(kDeferredEditDelay, [weak] {
      if (auto self = weak.lock()) self->delayRemoveItemViewsOperation();
    });
    return;
  }
  itemContainerView_->removeItemsAtIndexs(indexes, animate);
  itemIndexsToBeRemove_.clear();
  resetContentSize();
  CGPoint offset = contentOffset();
  // Keeps the view from resting past the shortened content: with a view of 400 and content now
  // 700, an offset of 600 becomes 300.
  if (offset.y + bounds().size.height > contentSize().height) {
    offset.y = contentSize().height - bounds().size.height;
  }
  setContentOffset(offset, false);
}

void QMMediaShelfView::delayRemoveItemViewsOperation() {
  // Copied because the call clears the member, and a reference to it would be emptied along with
  // it.
  const std::set<int64_t> indexes = itemIndexsToBeRemove_;
  removeItemViewsAtIndexs(indexes, removeAnimateEnabled_);
}

// Defers like the removal, but with its own set and flag, so waiting insertions and removals do
// not mix.
void QMMediaShelfView::insertItemViewsAtIndexs(const std::set<int64_t>& indexes, bool animate) {
  if (isReloadingDate_) {
    insertAnimateEnabled_ = animate;
    if (!std::includes(itemIndexsToBeInsert_.begin(), itemIndexsToBeInsert_.end(), indexes.begin(), indexes.end())) {
      itemIndexsToBeInsert_.insert(indexes.begin(), indexes.end());
    }
    auto weak = weakSelf();
    RunLoop::main().performAfter(kDeferredEditDelay, [weak] {
      if (auto self = weak.lock()) self->delayInsertItemViewsOperation();
    });
    return;
  }
  itemContainerView_->insertItemsAtIndexs(indexes, animate);
  itemIndexsToBeInsert_.clear();
  resetContentSize();
}

void QMMediaShelfView::delayInsertItemViewsOperation() {
  const std::set<int64_t> indexes = itemIndexsToBeInsert_;
  insertItemViewsAtIndexs(indexes, insertAnimateEnabled_);
}
