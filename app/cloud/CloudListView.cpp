/*
 * Builds the table with its spinner and keeps page loads from overlapping. A load passes
 * `startLoad` before it begins and `loadEnded` when its answer is back. A reload wanted in between
 * is remembered as a flag, which `loadEnded` turns into a new load.
 */
#include "app/cloud/CloudListView.h"

#include <utility>

#include "app/cloud/CloudRows.h"
#include "platform/ui/UIActivityIndicatorView.h"

CloudListView::CloudListView(CGRect frame) : UIView(frame) {
  const CGRect bounds = CGRectMake(0, 0, frame.size.width, frame.size.height);
  list_ = UIMyTableView::create(bounds);
  list_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  list_->setRefreshViewType(UIMyTableView::kBoth);
  CloudRows::styleTable(list_->tableView(), true);
  addSubview(list_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setCenter(CGPointMake(bounds.size.width / 2, bounds.size.height / 2));
  spinner_->setHidesWhenStopped(true);
  addSubview(spinner_);
}

// Kept out of the constructor because no shared pointer to the object exists until construction is
// over.
void CloudListView::answerTheList() {
  auto me = std::static_pointer_cast<CloudListView>(sharedView());
  list_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(me));
  list_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(me));
}

void CloudListView::didMoveToWindow() {
  // The call also comes on leaving a window, and `started_` keeps a later return from loading
  // again.
  if (!window() || started_) return;
  started_ = true;
  spinner_->startAnimating();
  loadNextPage();
}

bool CloudListView::startLoad() {
  if (loading_) return false;
  loading_ = true;
  return true;
}

void CloudListView::reloadFromFirstPage() {
  if (loading_) {
    reloadWanted_ = true;
    return;
  }
  paging_.restart();
  loadNextPage();
}

bool CloudListView::loadEnded() {
  loading_ = false;
  if (detached_) return false;
  // The wish is cleared before loading, so it is served once; `loading_` is already false, so
  // `startLoad` accepts the new load.
  if (std::exchange(reloadWanted_, false)) {
    paging_.restart();
    loadNextPage();
    return false;
  }
  return true;
}

void CloudListView::willMoveToSuperview(UIView* superview) {
  if (!superview) detached_ = true;
}
