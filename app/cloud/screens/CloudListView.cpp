/*
 * Lays out the table and spinner that the cloud list tabs share and starts the first load when the
 * tab first enters a window. What is loaded comes from the subclass through `loadNextPage`.
 */
#include "app/cloud/screens/CloudListView.h"

#include "app/cloud/screens/CloudRows.h"

CloudListFrame::CloudListFrame(CGRect frame) : UIView(frame) {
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

// Kept out of the constructor because `sharedView()` needs a view that a shared pointer already
// owns.
void CloudListFrame::answerTheList() {
  auto me = std::static_pointer_cast<CloudListFrame>(sharedView());
  list_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(me));
  list_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(me));
}

void CloudListFrame::didMoveToWindow() {
  // This also runs when the view leaves its window, hence the null test. Without `started_`, a tab
  // shown a second time would ask for a further page unprompted.
  if (!window() || started_) return;
  started_ = true;
  spinner_->startAnimating();
  loadNextPage();
}

void CloudListFrame::willMoveToSuperview(UIView* superview) {
  // A null superview means removal; `pageEnded` reads the flag to drop late answers.
  if (!superview) detached_ = true;
}
