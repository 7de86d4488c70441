/*
 * Fills a table with disks one page at a time. getHotListData sends a request for the current
 * page, pageArrived merges the answer into disks_ and tells the list how the load went, and the
 * table callbacks read rows straight from disks_. Because the table trusts that vector for its row
 * count, a change to it has to be followed by a call that makes the list catch up.
 */
#include "app/cloud/CloudStorgeHotListView.h"

#include "app/cloud/CloudRows.h"
#include "app/cloud/CloudStorgeApi.h"
#include "app/cloud/CloudStorgeTableViewCell.h"
#include "platform/ui/UIActivityIndicatorView.h"

std::shared_ptr<CloudStorgeHotListView> CloudStorgeHotListView::create(CGRect frame) {
  // The view is finished in two steps because an object has no shared owner inside its own
  // constructor.
  auto view = std::make_shared<CloudStorgeHotListView>(Passkey{}, frame);
  view->answerTheList();
  return view;
}

CloudStorgeHotListView::CloudStorgeHotListView(Passkey, CGRect frame) : CloudListView(frame) {}

void CloudStorgeHotListView::getHotListData() {
  if (!startLoad()) return;
  // The page number is copied into the callback, so the answer is matched to the page that was
  // asked for.
  const int64_t page = paging_.page;
  // The request holds the view weakly: it does not prolong the view's life, and an answer for a
  // destroyed view is dropped.
  std::weak_ptr<CloudStorgeHotListView> weak = std::static_pointer_cast<CloudStorgeHotListView>(sharedView());
  CloudStorgeApi::hotListAsync(page, [weak, page](std::optional<CloudReply::ListMessage> message) {
    if (auto view = weak.lock()) view->pageArrived(page, std::move(message));
  });
}

void CloudStorgeHotListView::pageArrived(int64_t page, std::optional<CloudReply::ListMessage> message) {
  if (!loadEnded()) return;
  CloudReply::Disks disks;
  if (message) {
    paging_.pageCount = message->pageCount;
    disks = CloudReply::disksOf(message->items);
  }
  spinner_->stopAnimating();
  // A first page replaces the old rows even when the request failed, so the empty branch below
  // reloads the table to match the cleared vector.
  if (page == 1) disks_.clear();
  // A failed request and a page without disks are treated alike. On a later page the rows already
  // shown stay.
  if (disks.empty()) {
    list_->loadDataFaild();
    if (page == 1) list_->reloadData();
    return;
  }
  disks_.insert(disks_.end(), disks.begin(), disks.end());
  list_->loadDataSucceed();
  // The total held is passed, not the size of this page: 25 rows and then 10 more give 35.
  if (paging_.loaded(disks_.size())) list_->hasLoadAll();
}

void CloudStorgeHotListView::DidPullDownTriggerRefreshInTableView(UITableView&) { reloadFromFirstPage(); }

void CloudStorgeHotListView::DidPullUpTriggerRefreshInTableView(UITableView&) { loadNextPage(); }

int64_t CloudStorgeHotListView::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(disks_.size());
}

std::shared_ptr<UITableViewCell> CloudStorgeHotListView::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& path) {
  return CloudRows::diskRow(table, disks_[static_cast<size_t>(path.row)], path);
}

CGFloat CloudStorgeHotListView::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return CloudRows::kDiskRowHeight;
}

void CloudStorgeHotListView::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(disks_.size())) return;
  if (auto delegate = delegate_.lock()) delegate->didselecteCSInforInHotView(disks_[static_cast<size_t>(path.row)]);
}
