/*
 * Runs a list's pull-down refresh and load-more footer from the scroll events its screen forwards.
 * Drags go to the refresh strip, which calls back into the table, and the table passes the request
 * on to its weakly held delegate. Load-more has no such detour: scrollViewDidScroll compares the
 * offset with the end of the rows and asks the delegate itself. The footer is swapped between the
 * load-more strip and an empty view, and which one is installed also decides whether scrolling can
 * ask for more. After a load the screen reports back through finishedRefreshing, finishedLoading
 * or didLoadAllData.
 */
#include "app/widgets/RefreshAndLoadMoreTableView.h"

#include "app/widgets/RefreshAndLoadMoreRefreshView.h"
#include "platform/core/Clock.h"
#include "platform/core/DeviceProfile.h"

std::shared_ptr<RefreshAndLoadMoreTableView> RefreshAndLoadMoreTableView::create(CGRect frame) {
  // The table has to be owned by a shared_ptr, because createRefreshView gets an owning pointer to
  // it from sharedView().
  return std::make_shared<RefreshAndLoadMoreTableView>(Passkey{}, frame);
}

RefreshAndLoadMoreTableView::RefreshAndLoadMoreTableView(Passkey, CGRect frame)
    : UITableView(frame, UITableViewStylePlain) {}

RefreshAndLoadMoreTableView::~RefreshAndLoadMoreTableView() = default;

void RefreshAndLoadMoreTableView::reloadData() {
  UITableView::reloadData();
  // The reset reads the content height, so it follows the reload of the rows.
  resetLoadMoreView();
}

// Hangs the header above the first row and reserves room for it with the top inset: a header 120
// points high gets y = -120 and an inset of 120. Passing the current header again without replace
// only measures it anew, which is how a changed height is taken over. A null view leaves the
// present header in place.
void RefreshAndLoadMoreTableView::placeHeader(std::shared_ptr<UIView> view, bool replace) {
  if (!view) return;
  if (replace || view != headerView_) {
    if (headerView_) headerView_->removeFromSuperview();
    headerView_ = std::move(view);
    addSubview(headerView_);
  }
  const CGRect f = headerView_->frame();
  headerViewHeight_ = f.size.height;
  setContentInset(UIEdgeInsetsMake(headerViewHeight_, 0, 0, 0));
  setScrollIndicatorInsets(UIEdgeInsetsMake(headerViewHeight_, 0, 0, 0));
  headerView_->setFrame(CGRectMake(f.origin.x, -headerViewHeight_, f.size.width, headerViewHeight_));
  // A strip created later gets the same value in createRefreshView, so header and strip may be set
  // up in either order.
  if (refreshView_) refreshView_->setTopInset(headerViewHeight_);
}

void RefreshAndLoadMoreTableView::setHeaderView(std::shared_ptr<UIView> view) { placeHeader(std::move(view), false); }
void RefreshAndLoadMoreTableView::resetHeaderView(std::shared_ptr<UIView> view) { placeHeader(std::move(view), true); }

void RefreshAndLoadMoreTableView::setRefreshEnabled(bool on) {
  if (on == refreshEnabled_) return;
  refreshEnabled_ = on;
  if (on) createRefreshView();
  else if (refreshView_) refreshView_->setHidden(true);
}

void RefreshAndLoadMoreTableView::setLoadMoreEnabled(bool on) {
  if (on == loadMoreEnabled_) return;
  loadMoreEnabled_ = on;
  if (on) createLoadMoreView();
  else if (loadMoreView_) loadMoreView_->setHidden(true);
}

void RefreshAndLoadMoreTableView::createRefreshView() {
  if (refreshView_) {
    refreshView_->setHidden(false);
    return;
  }
  const CGFloat width = bounds().size.width;
  refreshView_ = std::make_shared<RefreshAndLoadMoreRefreshView>(
      CGRectMake(0, -kRefreshViewHeight, width, kRefreshViewHeight));
  refreshView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  auto self = std::static_pointer_cast<RefreshAndLoadMoreTableView>(sharedView());
  refreshView_->setDelegate(std::static_pointer_cast<MyTableRefreshViewDelegate>(self));
  refreshView_->setPullType(PullRefreshView::kPullDown);
  refreshView_->setTopInset(headerViewHeight_);
  refreshView_->setShowLastUpdateTime(false);
  // Header and strip both lie above the first row and can overlap, so the strip goes behind the
  // header.
  if (headerView_) insertSubviewBelow(refreshView_, headerView_.get());
  else addSubview(refreshView_);
}

void RefreshAndLoadMoreTableView::createLoadMoreView() {
  if (loadMoreView_) {
    loadMoreView_->setHidden(false);
    return;
  }
  const CGFloat width = bounds().size.width;
  // The strip is not added as a subview here; showLoadMoreFooter installs it as the table footer.
  // It gets no delegate, since scrollViewDidScroll makes the load-more request.
  loadMoreView_ = std::make_shared<RefreshAndLoadMoreRefreshView>(CGRectMake(0, 0, width, kRefreshViewHeight));
  loadMoreView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  loadMoreView_->setShowLastUpdateTime(false);
  loadMoreView_->setPullType(PullRefreshView::kPullUp);
  if (DeviceProfile::current().systemMajorVersion() >= 7) {
    // A half-point line inset by 10 on both sides: a 320-point table gets one 300 points wide.
    auto hairline = std::make_shared<UIView>(CGRectMake(10, 0, width - 20, 0.5));
    hairline->setBackgroundColor(UIColor::colorWithRGB255(178, 178, 178));
    hairline->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    loadMoreView_->addSubview(hairline);
  }
}

void RefreshAndLoadMoreTableView::showLoadMoreFooter() {
  // Until setLoadMoreEnabled(true) or createLoadMoreView has made the strip, the current footer
  // stays.
  if (!loadMoreView_) return;
  setTableFooterView(loadMoreView_);
  // Going through normal makes the strip enter loading afresh even if it was already in that
  // state.
  loadMoreView_->setState(PullRefreshView::kNormal);
  loadMoreView_->setState(PullRefreshView::kLoading);
}

void RefreshAndLoadMoreTableView::showEmptyFooter() {
  auto empty = std::make_shared<UIView>();
  empty->setBackgroundColor(UIColor::clearColor());
  // With this view installed, tableFooterView() differs from loadMoreView_, which also stops
  // scrollViewDidScroll from asking for more.
  setTableFooterView(empty);
}

void RefreshAndLoadMoreTableView::resetLoadMoreView() {
  // The footer's own height is taken off so that it can't make a short list look long. With 435
  // points of rows, a 65-point footer and 460 points of view, 500 - 65 = 435 does not exceed 460
  // and the empty footer is chosen; the raw 500 would have kept the strip.
  const CGFloat footer = tableFooterView() ? tableFooterView()->frame().size.height : 0;
  if (contentSize().height - footer > bounds().size.height && !hasLoadAllData_) showLoadMoreFooter();
  else showEmptyFooter();
}

void RefreshAndLoadMoreTableView::setLoadMoreViewHidden(bool hidden) {
  isLoadMoreViewHidden_ = hidden;
  if (hidden) showEmptyFooter();
  else showLoadMoreFooter();
}

void RefreshAndLoadMoreTableView::beginRefreshing() {
  // Hiding the footer first sets the flag that keeps the offset change below from being taken for
  // a scroll to the end of the rows.
  setLoadMoreViewHidden(true);
  setContentInset(UIEdgeInsetsMake(headerViewHeight_ + kRefreshViewHeight, 0, 0, 0));
  // With a 120-point header, inset and offset become 185 and -185, which brings header and strip
  // both into view. This method does not itself call didTrigerRefresh.
  setContentOffset(CGPointMake(0, -(headerViewHeight_ + kRefreshViewHeight)));
  if (refreshView_) refreshView_->setState(PullRefreshView::kLoading);
}

void RefreshAndLoadMoreTableView::finishedRefreshing() {
  if (refreshView_) refreshView_->refreshScrollViewDataSourceDidFinishedLoading(*this);
  // The flag is cleared before the reset reads it, so a refreshed list can load further pages even
  // if the old one was complete.
  hasLoadAllData_ = false;
  setLoadMoreViewHidden(false);
  // The call above puts the strip up regardless of length; this one takes it away again when the
  // rows fit the view.
  resetLoadMoreView();
}

void RefreshAndLoadMoreTableView::finishedLoading() {
  if (loadMoreView_) loadMoreView_->refreshScrollViewDataSourceDidFinishedLoading(*this);
}

void RefreshAndLoadMoreTableView::didLoadAllData() {
  // The flag holds through later reloads until finishedRefreshing or setHasLoadAllData clears it.
  hasLoadAllData_ = true;
  resetLoadMoreView();
}

bool RefreshAndLoadMoreTableView::delegateSaysLoading() {
  auto d = refreshAndLoadMoreDelegate();
  // A delegate that is unset or already destroyed counts as not loading. The table's own loading_
  // flag is not consulted.
  return d && d->isLoading();
}

bool RefreshAndLoadMoreTableView::delegateSaysRefreshing() {
  auto d = refreshAndLoadMoreDelegate();
  return d && d->isRefreshing();
}

void RefreshAndLoadMoreTableView::scrollViewDidScroll(UIScrollView& s) {
  const double y = s.contentOffset().y;
  // Pulled past its height, the header follows the offset and so stays at the top edge: at y =
  // -150 a 120-point header moves from -120 to -150.
  if (headerView_ && y <= -headerViewHeight_)
    headerView_->setFrame(CGRectMake(0, y, bounds().size.width, headerViewHeight_));
  // The header is pinned before this exit, so it keeps following the pull during a load.
  if (delegateSaysLoading()) return;
  if (refreshEnabled_ && refreshView_) {
    refreshView_->setHidden(false);
    refreshView_->refreshScrollViewDidScroll(s);
  }
  // Only the load-more footer itself can come into sight: a short list has none.
  if (!loadMoreEnabled_ || isLoadMoreViewHidden_ || hasLoadAllData_ || tableFooterView() != loadMoreView_) return;
  const CGFloat footer = tableFooterView() ? tableFooterView()->frame().size.height : 0;
  // With 1000 points of content, a 65-point footer and a 460-point view, this holds from y = 475,
  // as soon as the footer's top edge reaches the bottom of the view.
  if (y + s.bounds().size.height >= s.contentSize().height - footer) {
    auto d = refreshAndLoadMoreDelegate();
    // Scroll events keep coming while the end is in sight, so the delegate's two answers are what
    // prevents a second request for the same page.
    if (d && !d->isLoading() && !d->isRefreshing()) d->didTrigerLoadMore();
    // The refresh strip stays hidden while the delegate reports loading, since the early exit
    // above skips the line that shows it.
    if (refreshView_) refreshView_->setHidden(true);
  }
}

void RefreshAndLoadMoreTableView::scrollViewDidEndDragging(UIScrollView& s) {
  if (refreshEnabled_ && refreshView_ && !delegateSaysRefreshing() && !delegateSaysLoading())
    refreshView_->refreshScrollViewDidEndDragging(s);
}

bool RefreshAndLoadMoreTableView::refreshTableHeaderDataSourceIsLoading(PullRefreshView&) {
  return delegateSaysLoading();
}

void RefreshAndLoadMoreTableView::refreshTableHeaderDidTriggerPullDownRefresh(PullRefreshView&) {
  // The footer is hidden before the delegate is told. If the delegate finishes at once,
  // finishedRefreshing can bring the footer back without this call undoing it.
  setLoadMoreViewHidden(true);
  if (auto d = refreshAndLoadMoreDelegate(); d && refreshEnabled_) d->didTrigerRefresh();
}

std::optional<double> RefreshAndLoadMoreTableView::refreshTableHeaderDataSourceLastUpdated(PullRefreshView&) {
  return Clock::nowSeconds();
}
