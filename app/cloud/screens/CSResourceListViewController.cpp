/*
 * Shows one disk's files, or the files or disks a search finds, page by page. Loading the view
 * starts the first page and each pull-up asks for another; `fetch` does the blocking work on a
 * background queue and `pageArrived` puts the result on screen on the main queue. The request
 * decides the kind of list and may gain its disk from the first load. Tapping a found disk pushes
 * another instance of this screen, and a file row's button puts the file on the shelf.
 */
#include "app/cloud/screens/CSResourceListViewController.h"

#include "app/cloud/screens/CloudBar.h"
#include "app/cloud/screens/CloudRows.h"
#include "app/cloud/screens/CloudShelf.h"
#include "app/cloud/data/CloudStorgeApi.h"
#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/cloud/data/records/CloudStorgeInfor.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

std::shared_ptr<CSResourceListViewController> CSResourceListViewController::create(
    const CSResourceListRequest& request) {
  auto screen = std::make_shared<CSResourceListViewController>();
  screen->request_ = request;
  return screen;
}

// The title bar is made before the header because `showDisk` sets its title. The screen must
// already be owned by a shared pointer, as `create` arranges, since the list's data source and
// delegate come from locking a weak one.
void CSResourceListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = setUpRoot(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  const CGFloat barHeight = ScreenParts::barHeight();
  std::weak_ptr<CSResourceListViewController> weak = weakSelf();
  titleBar_ = CloudBar::make(w,
                             request_.cslistType == 1 ? stringWithFormat(kSearchTitle, request_.csSearchWords)
                             : request_.csDataInfo    ? request_.csDataInfo->csName
                                                      : "",
                             [weak] {
                               if (auto screen = weak.lock()) screen->GoBack();
                             });
  root.addSubview(titleBar_);

  list_ = UIMyTableView::create(CGRectMake(0, barHeight, w, h - barHeight));
  list_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  list_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  list_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(weak.lock()));
  list_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(weak.lock()));
  CloudRows::styleTable(list_->tableView(), false);
  root.insertSubviewBelow(list_, titleBar_.get());
  // Only a disk's own file list has a header. When no disk is known yet, `showDisk` leaves it
  // blank and `pageArrived` fills it in later.
  if (request_.cslistType == 0) {
    header_ = std::make_shared<CloudStorgeTableViewCell>(CloudStorgeTableViewCell::kDiskCell, "", w);
    header_->setFrame(CGRectMake(0, 0, w, CloudRows::kDiskRowHeight));
    header_->setBackgroundColor(UIColor::colorWithRGB255(240, 241, 246));
    header_->maskImage().setImage(UIImage::imageNamed(kHeaderMask));
    auto line = std::make_shared<UIView>(CGRectMake(0, CloudRows::kDiskRowHeight - 0.5, w, 0.5));
    line->setBackgroundColor(UIColor::colorWithWhite(0.8, 1));
    header_->addSubview(line);
    list_->tableView().setTableHeaderView(header_);
    showDisk();
  }
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setCenter(CGPointMake(w / 2, h / 2));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);
  spinner_->startAnimating();
  getResListData();
}

void CSResourceListViewController::showDisk() {
  const auto& disk = request_.csDataInfo;
  if (!header_ || !disk) return;
  header_->bindDataInfor(disk);
  header_->downloadCoverWithURL(disk->csCoverURL);
  titleBar_->setTitle(disk->csName);
}

// Runs off the main thread on its own copy of the request and touches no view or member. A failed
// load gives a page without records and with a page count of 0.
CSResourceListViewController::Page CSResourceListViewController::fetch(CSResourceListRequest request, int64_t page) {
  Page result;
  const auto shelf = CloudShelf::shelfKeys();
  std::optional<CloudReply::ListMessage> message;
  if (request.cslistType == 1) {
    message =
        CloudStorgeApi::listMessage(CloudStorgeApi::searchPath(request.csSearchWords, request.csSearchField, page));
  } else {
    if (!request.csDataInfo) {
      // Opened by name without a disk: the first popular disk.
      const auto hot = CloudStorgeApi::listMessage(CloudStorgeApi::hotListPath(1));
      const auto disks = hot ? CloudReply::disksOf(hot->items) : CloudReply::Disks();
      if (disks.empty()) return result;
      // Set in both places: the copy serves the file request below, and the result carries the
      // disk back to the screen. If the file list then fails, the disk is still returned, so the
      // next load need not look it up again.
      result.disk = request.csDataInfo = disks.front();
    }
    message = CloudStorgeApi::listMessage(CloudStorgeApi::diskFilesPath(request.csDataInfo->csId, page));
  }
  if (!message) return result;
  result.pageCount = message->pageCount;
  // Type 1 with field 2 fills `disks`; the other combinations fill `files`. `pageArrived` picks
  // the vector by `listsDisks()`, so the two tests must agree.
  if (request.cslistType == 1 && request.csSearchField == 2) {
    result.disks = CloudReply::disksOf(message->items);
  } else {
    // Only search hits carry the disk they came from, so "from" is read for type 1 alone.
    result.files = CloudReply::filesOf(message->items, request.cslistType == 1);
    CloudReply::markShelfState(result.files, shelf);
  }
  return result;
}

// Serves the first page and later ones alike. When `beginLoadMore` gives no page, nothing is
// fetched.
void CSResourceListViewController::getResListData() {
  const std::optional<int64_t> page = listsDisks() ? disks_.beginLoadMore() : files_.beginLoadMore();
  if (!page) return;
  // The request is captured by value, so the worker does not read the screen's own copy, and the
  // screen is held weakly, so a reply that comes after it is gone is dropped.
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(), [request = request_, page = *page] { return fetch(request, page); },
      [weak = weakSelf(), page = *page](Page result) {
        if (auto screen = weak.lock()) screen->pageArrived(page, std::move(result));
      });
}

// Shared by both kinds of list. `finishPage` must run first, because its answer tells `showOn`
// whether the page was loaded.
template <class Item>
bool CSResourceListViewController::takePage(CloudPages<Item>& pages, int64_t page, std::vector<Item> records,
                                            int64_t pageCount) {
  const bool loaded = pages.finishPage(page, std::move(records), pageCount);
  pages.showOn(*list_, page, loaded);
  return loaded;
}

void CSResourceListViewController::pageArrived(int64_t page, Page result) {
  // The user has already gone back: the page is dropped from the list that began it, and no view
  // is touched.
  if (detached_) {
    if (listsDisks())
      disks_.drop(page);
    else
      files_.drop(page);
    return;
  }
  // Kept once, so later pages ask for the same disk even if the popular list changes its order in
  // the meantime.
  if (result.disk && !request_.csDataInfo) {
    request_.csDataInfo = result.disk;
    showDisk();
  }
  spinner_->stopAnimating();
  const bool loaded = listsDisks() ? takePage(disks_, page, std::move(result.disks), result.pageCount)
                                   : takePage(files_, page, std::move(result.files), result.pageCount);
  if (loaded && page == 1 && request_.cslistType == 1)
    titleBar_->setTitle(stringWithFormat(kSearchTitle, request_.csSearchWords));
}

void CSResourceListViewController::DidPullUpTriggerRefreshInTableView(UITableView&) { getResListData(); }

int64_t CSResourceListViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(listsDisks() ? disks().size() : files().size());
}

std::shared_ptr<UITableViewCell> CSResourceListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& path) {
  // The row must be below the count that `numberOfRowsInSection` took from the same list, as it is
  // used as an index unchecked.
  const auto row = static_cast<size_t>(path.row);
  if (!listsDisks()) {
    return CloudRows::fileRow(table, files()[row], path,
                              std::static_pointer_cast<CloudStorgeTableViewCellDelegate>(weakSelf().lock()));
  }
  auto cell = CloudRows::diskRow(table, disks()[row], path);
  // Search hits keep the name on the first line, brief or not.
  const CGFloat w = table.bounds().size.width;
  // In a table 320 wide both labels start at 65 and are 245 wide, which leaves 10 free at the
  // right edge.
  cell->titleLabel().setFrame(CGRectMake(65, 10, w - 75, 25));
  cell->subALabel().setFrame(CGRectMake(65, 35, w - 75, 25));
  cell->subALabel().setHidden(false);
  return cell;
}

CGFloat CSResourceListViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return listsDisks() ? CloudRows::kDiskRowHeight : CloudRows::kFileRowHeight;
}

// Only disk rows lead anywhere; a tapped file row is just deselected.
void CSResourceListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (!listsDisks() || path.row < 0 || path.row >= static_cast<int64_t>(disks().size())) return;
  CSResourceListRequest request;
  request.csDataInfo = disks()[static_cast<size_t>(path.row)];
  // Type 0 makes the pushed screen list this disk's files under a header, whatever search led to
  // it.
  request.cslistType = 0;
  if (UINavigationController* navigation = navigationController()) {
    navigation->pushViewController(create(request), true);
  }
}

void CSResourceListViewController::didSelectedAccessoryButtonInCellAtIndexPath(const NSIndexPath& path) {
  if (listsDisks() || path.row < 0 || path.row >= static_cast<int64_t>(files().size())) return;
  CSResourceInfor& file = *files()[static_cast<size_t>(path.row)];
  // A file already marked as on the shelf is not added again.
  if (file.resExistFlag != CSResourceInfor::kNotOnShelf) return;
  CloudShelf::putOnShelf(file);
  // Changes the tapped row in place, if it is still visible, without reloading the list. Rows are
  // matched by the index path they hold, since the visible cells are only part of the list.
  for (const auto& cell : list_->visibleCells()) {
    auto row = std::dynamic_pointer_cast<CloudStorgeTableViewCell>(cell);
    if (row && row->indexPath().row == path.row) row->setAccessoryStatusDone();
  }
  alert_ = CloudShelf::showOnShelfBox(std::static_pointer_cast<UIAlertViewDelegate>(weakSelf().lock()));
}

// The box's cancel button is the one that leads to the shelf; other buttons do nothing here.
void CSResourceListViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (buttonIndex == alert.cancelButtonIndex()) CloudShelf::goToShelf(*this);
}

void CSResourceListViewController::GoBack() {
  // Set before leaving, because a page may still arrive while the screen is alive; `pageArrived`
  // then drops it.
  detached_ = true;
  CloudBar::leave(*this);
}
