/*
 * Runs a paged search and shows its results as a grid, with a detail viewer over the same list.
 * viewDidLoad builds the parts and asks for page 1; each reply enters through pageArrived, which
 * goes on to loadSucceeded or loadFailed. The grid and the viewer both read newItems_, whose flat
 * index maps to row index / 3. More pages are asked for by a pull on the table or by the viewer
 * nearing its end. The search words must be set before the view loads, because the title is made
 * from them once.
 */
#include "app/contest/screens/NewPublishedSearchViewController.h"

#include "app/contest/data/ContestRequests.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

NewPublishedSearchViewController::NewPublishedSearchViewController() = default;
NewPublishedSearchViewController::~NewPublishedSearchViewController() = default;

unsigned NewPublishedSearchViewController::supportedInterfaceOrientations() const {
  return UIInterfaceOrientationMaskPortrait;
}

void NewPublishedSearchViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  const CGSize size = view()->bounds().size;
  const CGFloat top = AccountTitleBar::height();
  view()->setBackgroundColor(UIColor::colorWithRed(0.902, 0.914, 0.933));
  auto self = std::static_pointer_cast<NewPublishedSearchViewController>(sharedController());
  // The handlers below keep a weak reference, since the screen owns the controls that hold them
  // and a strong one would form a cycle.
  std::weak_ptr<NewPublishedSearchViewController> weak = self;

  npTable_ = UIMyTableView::create(CGRectMake(0, top, size.width, size.height - top));
  npTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  npTable_->setBackgroundColor(UIColor::clearColor());
  npTable_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  npTable_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  npTable_->setDataSource(self);
  npTable_->setDelegate(self);
  view()->addSubview(npTable_);

  // Lies over the table with the same frame and starts hidden; shown after a failed or empty first
  // page, a tap on it starts the search again.
  refreshView_ = std::make_shared<LoadView>(CGRectMake(0, top, size.width, size.height - top));
  refreshView_->createContent();
  refreshView_->setAlpha(0);
  refreshView_->setHidden(true);
  refreshView_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->refreshNewItemsSearchData();
  }, UIControlEventTouchUpInside, this);
  view()->addSubview(refreshView_);

  // The title is composed here, so a later setSearchWords changes the next request but not this
  // text.
  titleBar_ = AccountTitleBar::make(size.width, "检索“" + searchWords_ + "”", [weak] {
    if (auto screen = weak.lock()) screen->GoBack();
  }, &backButton_);
  view()->addSubview(titleBar_);

  netIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  netIndicator_->setCenter(CGPointMake(size.width / 2, size.height / 2));
  netIndicator_->setHidesWhenStopped(true);
  view()->addSubview(netIndicator_);
  netIndicator_->startAnimating();
  loadPage();
}

void NewPublishedSearchViewController::GoBack() {
  if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void NewPublishedSearchViewController::loadPage() {
  // Set for every request, first page and later ones alike, and cleared when the reply arrives.
  requesting_ = true;
  // The page is copied into the callback, because currPageNum_ may have changed by the time the
  // reply comes.
  const int64_t page = currPageNum_;
  std::weak_ptr<NewPublishedSearchViewController> weak =
      std::static_pointer_cast<NewPublishedSearchViewController>(sharedController());
  ContestRequests::fetch(ContestRequests::searchPosters(searchWords_, page), weak, [weak, page](ContestReply reply) {
    if (auto screen = weak.lock()) screen->pageArrived(page, std::move(reply));
  });
}

void NewPublishedSearchViewController::pageArrived(int64_t page, ContestReply reply) {
  requesting_ = false;
  // Page 1 replaces the list instead of adding to it. The clearing comes before the checks, so a
  // failed or empty first page leaves no old results behind.
  if (page == 1) newItems_.clear();
  if (!reply.received) {
    loadFailed(page, false);
    return;
  }
  // A reply without entries is treated as a failure too, but with nothingFound set so that the
  // notice can tell it from a lost connection.
  if (reply.entries.empty()) {
    loadFailed(page, true);
    return;
  }
  newItems_.insert(newItems_.end(), reply.entries.begin(), reply.entries.end());
  totalDataCount_ = reply.total;
  loadSucceeded(page);
}

void NewPublishedSearchViewController::loadSucceeded(int64_t page) {
  netIndicator_->stopAnimating();
  npTable_->loadDataSucceed();
  // The end is reached when the list is as long as the reported total: with a total of 32 and
  // pages of 15, the sizes are 15, 30 and then 32, where it matches.
  if (totalDataCount_ == static_cast<int64_t>(newItems_.size())) npTable_->hasLoadAll();
  // The viewer takes its page count from newItems_, so it has to reload to learn of the added
  // entries. detail_ is null until a tile has been tapped.
  if (page > 1 && detail_) detail_->reload();
  if (!refreshView_->isHidden()) {
    refreshView_->setAlpha(0);
    refreshView_->setHidden(true);
  }
  isLoadingData_ = false;
}

void NewPublishedSearchViewController::loadFailed(int64_t page, bool nothingFound) {
  netIndicator_->stopAnimating();
  npTable_->loadDataFaild();
  // The next pull asks for the failed page again rather than skipping it.
  if (page > 1) currPageNum_ = page - 1;
  // Just the first page brings up the notice; a later failure keeps the results that are already
  // on show.
  if (page == 1) {
    // pageArrived has emptied newItems_, so the table must drop its rows to match.
    npTable_->reloadData();
    refreshView_->noticeImage().setHidden(nothingFound);
    refreshView_->noticeLabel().setText(nothingFound ? kNothingFoundText : kFailedText);
    refreshView_->setHidden(false);
    refreshView_->setAlpha(1);
  }
  isLoadingData_ = false;
}

void NewPublishedSearchViewController::getMoreNewItemsSearchData() {
  // Raised before loadPage, which reads it. If page 3 fails, loadFailed puts the counter back to 2
  // and the next call asks for 3 again.
  ++currPageNum_;
  // Checked by didTriggerLoadMoreAtIndex, so that paging on in the viewer does not ask for a
  // further page while this one is on its way.
  isLoadingData_ = true;
  loadPage();
}

void NewPublishedSearchViewController::refreshNewItemsSearchData() {
  // The old results stay in newItems_ until the reply for page 1 clears them.
  currPageNum_ = 1;
  totalDataCount_ = 0;
  refreshView_->setAlpha(0);
  refreshView_->setHidden(true);
  netIndicator_->startAnimating();
  loadPage();
}

int64_t NewPublishedSearchViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return ContestGrid::rowCount(static_cast<int64_t>(newItems_.size()));
}

std::shared_ptr<UITableViewCell> NewPublishedSearchViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                        const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<NewPublishedCell>(table.dequeueReusableCellWithIdentifier(ContestGrid::kReuseIdentifier));
  if (!cell) {
    cell = std::make_shared<NewPublishedCell>(ContestGrid::kReuseIdentifier);
    auto self = std::static_pointer_cast<NewPublishedSearchViewController>(sharedController());
    // Set once, when the cell is made: a reused cell keeps its delegate, and its tiles learn their
    // new index in fillRow.
    for (int i = 0; i < 3; ++i) cell->item(i).setDelegate(self);
  }
  // Capturing this is enough, as fillRow calls the function before it returns and with indices
  // below the size passed in.
  ContestGrid::fillRow(*cell, path.row, static_cast<int64_t>(newItems_.size()), [this](int64_t index) {
    return newItems_[static_cast<size_t>(index)].get();
  });
  return cell;
}

CGFloat NewPublishedSearchViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return ContestGrid::kRowHeight;
}

void NewPublishedSearchViewController::DidPullUpTriggerRefreshInTableView(UITableView&) { getMoreNewItemsSearchData(); }

void NewPublishedSearchViewController::didSelectedItemWithDataIndex(int64_t dataIndex) {
  detail_.reset();
  // Each tap gets a new viewer. Data source, delegate and start index are set before the push, so
  // they are in place when it appears.
  detail_ = std::make_shared<BeautifulCampusDetailViewController>();
  auto self = std::static_pointer_cast<NewPublishedSearchViewController>(sharedController());
  detail_->setDataSource(self);
  detail_->setDelegate(self);
  detail_->setCurrentPageIndex(dataIndex);
  if (auto* nav = navigationController()) nav->pushViewController(detail_, true);
}

int64_t NewPublishedSearchViewController::pageCountInBeautifulCampusDetailViewController(
    BeautifulCampusDetailViewController&) {
  return static_cast<int64_t>(newItems_.size());
}

std::shared_ptr<ContestPageInfo> NewPublishedSearchViewController::pageItemWithIndex(
    BeautifulCampusDetailViewController&, int64_t index) {
  // An index outside the list gives null rather than an entry, so the viewer has to cope with
  // null.
  if (index < 0 || index >= static_cast<int64_t>(newItems_.size())) return nullptr;
  return newItems_[static_cast<size_t>(index)];
}

void NewPublishedSearchViewController::scrollToRow(int64_t row) {
  // The bound is in rows, not entries: 7 entries make 3 rows, so rows 0 to 2 pass.
  if (row < 0 || row >= ContestGrid::rowCount(static_cast<int64_t>(newItems_.size()))) return;
  npTable_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPositionMiddle,
                                               false);
}

void NewPublishedSearchViewController::reloadRow(int64_t row) {
  if (row < 0 || row >= ContestGrid::rowCount(static_cast<int64_t>(newItems_.size()))) return;
  npTable_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimationNone);
}

void NewPublishedSearchViewController::detailViewExitWithIndex(BeautifulCampusDetailViewController&, int64_t index) {
  // Brings the entry last viewed into sight: index 7 lies in row 2.
  scrollToRow(index / 3);
}

void NewPublishedSearchViewController::updateVoteCountAtIndex(BeautifulCampusDetailViewController&, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(newItems_.size())) return;
  // The count is raised locally without asking the server. The entry object is shared with the
  // viewer, so both see the new number; the grid needs the row reload to draw it.
  ++newItems_[static_cast<size_t>(index)]->voteCount;
  reloadRow(index / 3);
}

void NewPublishedSearchViewController::didTriggerLoadMoreAtIndex(BeautifulCampusDetailViewController&, int64_t) {
  // Does nothing while a further page is loading or once the list has reached the total.
  if (isLoadingData_ || totalDataCount_ == static_cast<int64_t>(newItems_.size())) return;
  getMoreNewItemsSearchData();
}
