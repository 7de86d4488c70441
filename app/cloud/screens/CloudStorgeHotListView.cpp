/*
 * Fills the table with pages of popular disks. The first showing and a pull-up go through
 * `loadNextPage`, a pull-down through `reloadFromFirstPage`; both end in `requestPage`, whose
 * answer goes to `pageEnded`, and that updates the list and the table. The row methods read the
 * same list through `disks()`.
 */
#include "app/cloud/screens/CloudStorgeHotListView.h"

#include "app/cloud/screens/CloudRows.h"
#include "app/cloud/data/CloudStorgeApi.h"
#include "app/cloud/screens/CloudStorgeTableViewCell.h"

std::shared_ptr<CloudStorgeHotListView> CloudStorgeHotListView::create(CGRect frame) {
  auto view = std::make_shared<CloudStorgeHotListView>(Passkey{}, frame);
  // The table can be hooked up only now that a shared pointer owns the view.
  view->answerTheList();
  return view;
}

CloudStorgeHotListView::CloudStorgeHotListView(Passkey, CGRect frame) : CloudListView(frame) {}

void CloudStorgeHotListView::requestPage(int64_t page) {
  // Held weakly so that a running request does not keep a closed tab alive; an answer after that
  // is ignored.
  std::weak_ptr<CloudStorgeHotListView> weak = std::static_pointer_cast<CloudStorgeHotListView>(sharedView());
  CloudStorgeApi::hotListAsync(page, [weak, page](std::optional<CloudReply::ListMessage> message) {
    auto view = weak.lock();
    if (!view) return;
    // A failed answer is reported too, as no records, because `pageEnded` is what ends the load.
    // Without that call the paging would count as loading and later pulls would bring nothing.
    if (message)
      view->pageEnded(page, CloudReply::disksOf(message->items), message->pageCount);
    else
      view->pageEnded(page, {}, 0);
  });
}

void CloudStorgeHotListView::DidPullDownTriggerRefreshInTableView(UITableView&) { reloadFromFirstPage(); }

void CloudStorgeHotListView::DidPullUpTriggerRefreshInTableView(UITableView&) { loadNextPage(); }

int64_t CloudStorgeHotListView::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(disks().size());
}

std::shared_ptr<UITableViewCell> CloudStorgeHotListView::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& path) {
  // The row is used as an index without a check, so it relies on the table asking within the count
  // given by `numberOfRowsInSection`.
  return CloudRows::diskRow(table, disks()[static_cast<size_t>(path.row)], path);
}

CGFloat CloudStorgeHotListView::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return CloudRows::kDiskRowHeight;
}

void CloudStorgeHotListView::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  // With 25 disks, rows 0 to 24 pass and any other row is ignored.
  if (path.row < 0 || path.row >= static_cast<int64_t>(disks().size())) return;
  if (auto delegate = delegate_.lock()) delegate->didselecteCSInforInHotView(disks()[static_cast<size_t>(path.row)]);
}
