/*
 * Shows the user's own entries as a paged list and lets the user open or delete them. Each load
 * goes through loadPage() and comes back in pageArrived(), which chooses between rows, the retry
 * overlay and the empty prompt. A deletion runs in steps: a question, the answer, the request and
 * its result, with the row and card remembered in between. The entry array feeds the table, the
 * detail pages and the deletion, so a change to it has to be followed by a matching table update.
 */
#include "app/contest/screens/MyWorksView.h"

#include "app/contest/data/records/ContestPageInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/LoadView.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

std::shared_ptr<MyWorksView> MyWorksView::create(CGRect frame) {
  // Creation takes two steps because build() needs a shared pointer to the view, and that does not
  // exist while the constructor runs. The Passkey argument steers callers to create() although
  // make_shared needs a constructor it can reach.
  auto view = std::make_shared<MyWorksView>(Passkey{}, frame);
  view->build();
  return view;
}

MyWorksView::MyWorksView(Passkey, CGRect frame) : UIView(frame) {}

MyWorksView::~MyWorksView() {
  // The token is valid only after build() has registered the observer.
  if (reachToken_.isValid()) NSNotificationCenter::defaultCenter().removeObserver(reachToken_);
}

void MyWorksView::build() {
  const CGSize size = bounds().size;
  auto self = std::static_pointer_cast<MyWorksView>(sharedView());
  // The handlers below are stored in controls that the view owns. A strong pointer in them would
  // form a cycle and the view would never be freed.
  std::weak_ptr<MyWorksView> weak = self;

  Reachability::shared().startNotifier();
  reachToken_ = NSNotificationCenter::defaultCenter().addObserverForName(
      Reachability::kReachabilityChangedNotification, nullptr, [weak](const NSNotification&) {
        if (auto view = weak.lock()) view->reachabilityChanged(Reachability::shared().isReachable());
      });

  tableView_ = UIMyTableView::create(CGRectMake(0, 0, size.width, size.height));
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(UIColor::clearColor());
  tableView_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  // Taps are taken by the button inside each card, so the table's own selection stays off.
  tableView_->tableView().setAllowsSelection(false);
  tableView_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  addSubview(tableView_);

  // Added after the table and therefore drawn above it. It is switched off by both alpha and the
  // hidden flag, so showing it means restoring both, as pageArrived() does.
  refreshView_ = std::make_shared<LoadView>(CGRectMake(0, 0, size.width, size.height));
  refreshView_->createContent();
  refreshView_->noticeLabel().setText(kFailedText);
  refreshView_->setAlpha(0);
  refreshView_->setHidden(true);
  refreshView_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->didTriggerRefreshNewPublishedData();
  }, UIControlEventTouchUpInside, this);
  addSubview(refreshView_);

  promptView_ = std::make_shared<UIControl>(CGRectMake(0, 0, size.width, size.height));
  promptView_->setBackgroundColor(UIColor::clearColor());
  auto image = std::make_shared<UIImageView>(CGRectMake((size.width - 65) / 2, 80, 65, 65));
  image->setImage(UIImage::imageNamed(kPromptImageName));
  promptView_->addSubview(image);
  // The image ends at 80 + 65 = 145, and the line starts 5 below it, at 150.
  auto line = std::make_shared<UILabel>(CGRectMake(0, 80 + 65 + 5, size.width, 20));
  line->setBackgroundColor(UIColor::clearColor());
  line->setTextAlignment(NSTextAlignmentCenter);
  line->setFont(getDefaultFontWithSize(13));
  line->setTextColor(UIColor::colorWithWhite(0.702, 1));
  line->setText(kPromptText);
  promptView_->addSubview(line);
  promptView_->setHidden(true);
  promptView_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->goPublishView();
  }, UIControlEventTouchUpInside, this);
  addSubview(promptView_);

  activityIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  activityIndicator_->setCenter(CGPointMake(size.width / 2, size.height / 2));
  activityIndicator_->setHidesWhenStopped(true);
  addSubview(activityIndicator_);
  activityIndicator_->startAnimating();
  // Comes last because loading already uses the table, and the reply uses the overlay, the prompt
  // and the spinner.
  loadPage();
}

void MyWorksView::reachabilityChanged(bool reachable) {
  // Pulling for more makes sense only with a connection. This also turns it back on after
  // pageArrived() has cancelled it for a failed later page.
  if (reachable) tableView_->enablePullUpRefresh();
  else tableView_->cancelPullUpRefresh();
}

void MyWorksView::reloadData() {
  // Set before loadPage(), which reads it. The old entries stay in the array behind the hidden
  // table until the first page has arrived.
  myWorhsPageNum_ = 1;
  activityIndicator_->startAnimating();
  tableView_->tableView().setContentOffset(CGPointMake(0, 0), false);
  promptView_->setHidden(true);
  tableView_->setHidden(true);
  loadPage();
}

void MyWorksView::didTriggerRefreshNewPublishedData() {
  refreshView_->setAlpha(0);
  refreshView_->setHidden(true);
  // The page number is left alone, so the retry asks for the page that is current.
  activityIndicator_->startAnimating();
  loadPage();
}

void MyWorksView::goPublishView() {
  if (auto delegate = delegate_.lock()) delegate->displayPublishPhotoView();
}

void MyWorksView::DidPullUpTriggerRefreshInTableView(UITableView&) {
  ++myWorhsPageNum_;
  loadPage();
}

void MyWorksView::loadPage() {
  loading_ = true;
  tableView_->setIsUpdating(true);
  // Copied into the callback, so the reply is handled as the page it was requested for, even if
  // the counter moves on meanwhile.
  const int32_t page = myWorhsPageNum_;
  std::weak_ptr<MyWorksView> weak = std::static_pointer_cast<MyWorksView>(sharedView());
  ContestRequests::fetch(ContestRequests::myPosters(page), weak, [weak, page](ContestReply reply) {
    if (auto view = weak.lock()) view->pageArrived(page, std::move(reply));
  });
}

void MyWorksView::pageArrived(int32_t page, ContestReply reply) {
  loading_ = false;
  if (!reply.received) {
    // Without a first page the retry overlay is shown. When a later page fails, the rows already
    // loaded stay usable and only pulling for more is switched off.
    if (page == 1) {
      refreshView_->setHidden(false);
      refreshView_->setAlpha(1);
      activityIndicator_->stopAnimating();
      tableView_->loadDataFaild();
    } else {
      promptView_->setHidden(true);
      tableView_->loadDataFaild();
      tableView_->cancelPullUpRefresh();
    }
    tableView_->setHidden(false);
    return;
  }
  if (!reply.entries.empty()) {
    // The first page replaces the list and later pages are appended. Clearing waits until new
    // entries are at hand, so a failed reload does not empty the array.
    if (page == 1) myWorksArray_.clear();
    myWorksArray_.insert(myWorksArray_.end(), reply.entries.begin(), reply.entries.end());
    promptView_->setHidden(true);
    tableView_->loadDataSucceed();
    // A total that is not a multiple of the page size means the last page was short. If a page
    // held 10, then 23 entries would end the list, while 20 would allow one more pull, whose empty
    // reply ends it below.
    if (myWorksArray_.size() % ContestRequests::kMyPageSize != 0) tableView_->hasLoadAll();
  } else {
    tableView_->setIsUpdating(false);
    // An empty first page means there are no entries at all, so the prompt to submit one appears.
    // An empty later page only marks the end of the list.
    if (page == 1) {
      myWorksArray_.clear();
      tableView_->reloadData();
      promptView_->setHidden(false);
    } else {
      tableView_->hasLoadAll();
    }
  }
  activityIndicator_->stopAnimating();
  tableView_->setHidden(false);
}

int64_t MyWorksView::numberOfRowsInSection(UITableView&, int64_t) { return static_cast<int64_t>(myWorksArray_.size()); }

std::shared_ptr<UITableViewCell> MyWorksView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  // A row outside the array gets a blank cell instead of a read past the end.
  if (path.row < 0 || path.row >= static_cast<int64_t>(myWorksArray_.size())) return std::make_shared<UITableViewCell>();
  // Every row gets a card of its own: cards are not reused.
  auto cell = std::make_shared<MyWorksTableCell>(kReuseIdentifier, myWorksArray_[static_cast<size_t>(path.row)],
                                                 table.bounds().size.width, path.row);
  cell->setDelegate(std::static_pointer_cast<MyWorksView>(sharedView()));
  return cell;
}

CGFloat MyWorksView::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  // Uses the same bounds as the cell lookup, so a row without an entry takes no height.
  if (myWorksArray_.empty() || path.row < 0 || path.row >= static_cast<int64_t>(myWorksArray_.size())) return 0;
  return MyWorksTableCell::rowHeight(*myWorksArray_[static_cast<size_t>(path.row)]);
}

MyWorksTableCell* MyWorksView::cardAtRow(int64_t row) const {
  // The table returns null for a row that is not on screen, and the cast also gives null for a
  // blank cell, so callers have to check.
  return dynamic_cast<MyWorksTableCell*>(tableView_->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
}

void MyWorksView::seclectCellOfRow(int64_t row) {
  if (row < 0 || row >= static_cast<int64_t>(myWorksArray_.size())) return;
  UINavigationController* navigation = nullptr;
  // The view does not know its controller. For this view and each one above it, the responder
  // chain is followed until a view controller inside a navigation controller turns up; if there is
  // none, the tap has no effect.
  for (UIView* view = this; view && !navigation; view = view->superview()) {
    for (UIResponder* next = view->nextResponder(); next && !navigation; next = next->nextResponder()) {
      if (auto* controller = dynamic_cast<UIViewController*>(next)) navigation = controller->navigationController();
    }
  }
  if (!navigation) return;
  detail_ = std::make_shared<BeautifulCampusDetailViewController>();
  detail_->setCurrentPageIndex(row);
  detail_->setPageInfo(myWorksArray_[static_cast<size_t>(row)]);
  // The detail screen gets its start entry above and asks this view for others by index.
  // Everything is set before the push, so the screen has its data when it appears.
  detail_->setDataSource(std::static_pointer_cast<MyWorksView>(sharedView()));
  navigation->pushViewController(detail_, true);
}

void MyWorksView::deleteCell(MyWorksTableCell& cell, int64_t row) {
  // The answer arrives later, so the row and the card are remembered here. The card is held
  // weakly; if it is gone by then, deleteWork() stops.
  deleteRow_ = row;
  deleteCell_ = std::static_pointer_cast<UITableViewCell>(cell.sharedView());
  deleteAlert_ = UIAlertView::create("", kDeleteQuestion, std::static_pointer_cast<MyWorksView>(sharedView()),
                                     "否", {"是"});
  deleteAlert_->show();
}

void MyWorksView::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  // Only the delete question counts; any other alert is ignored.
  if (&alert != deleteAlert_.get()) return;
  // This may release the last reference to the alert, so the parameter must not be used
  // afterwards.
  deleteAlert_.reset();
  // The cancel button 否 has index 0 and the first other button, 是, has index 1.
  if (buttonIndex == 1) deleteWork();
}

void MyWorksView::deleteWork() {
  auto cell = std::dynamic_pointer_cast<MyWorksTableCell>(deleteCell_.lock());
  if (!cell || deleteRow_ < 0 || deleteRow_ >= static_cast<int64_t>(myWorksArray_.size())) return;
  cell->startDeleting();
  deleting_ = true;
  // The reply is matched by this value and not by row, because rows can shift while the request is
  // running.
  const std::string uuid = cell->pageInfo()->uuid;
  const std::string id = myWorksArray_[static_cast<size_t>(deleteRow_)]->eventID;
  std::weak_ptr<MyWorksView> weak = std::static_pointer_cast<MyWorksView>(sharedView());
  ContestRequests::fetch(ContestRequests::delMyPoster(id), weak, [weak, uuid](ContestReply reply) {
    if (auto view = weak.lock()) view->deleteFinished(uuid, std::move(reply));
  });
}

void MyWorksView::deleteFinished(const std::string& uuid, ContestReply reply) {
  deleting_ = false;
  auto cell = std::dynamic_pointer_cast<MyWorksTableCell>(deleteCell_.lock());
  // Reading a key needs a JSON object, so the type is checked first and anything else is treated
  // as an empty value.
  const Json result = reply.action.is_object() ? reply.action.value("result", Json()) : Json();
  // Success needs a reply whose result is the number 1. A missing result or the text "1" counts as
  // a failure.
  if (reply.received && result.is_number() && result.get<double>() == 1) {
    for (size_t i = 0; i < myWorksArray_.size(); ++i) {
      if (myWorksArray_[i]->uuid != uuid) continue;
      // The array shrinks before the table is told, because the table asks for the row count again
      // during the update and expects one row less.
      myWorksArray_.erase(myWorksArray_.begin() + static_cast<std::ptrdiff_t>(i));
      tableView_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 0)},
                                         UITableViewRowAnimationRight);
      break;
    }
    // Deleting the last entry brings up the same prompt as an empty first page.
    if (myWorksArray_.empty()) promptView_->setHidden(false);
    return;
  }
  // The card can have gone while the request ran; if it is still there, its delete button becomes
  // usable again.
  if (cell) cell->stopDeleting();
  std::string message = kNoServiceText;
  if (reply.received) {
    const Json text = reply.action.is_object() ? reply.action.value("errorMsg", Json()) : Json();
    // The server's own words win if they are a non-empty string; otherwise a general failure text
    // is used. Without a reply the no-service text from above stays.
    message = text.is_string() && !text.get<std::string>().empty() ? text.get<std::string>() : kDeleteFailedText;
  }
  // Created without a delegate, so closing it does not reach didDismissWithButtonIndex().
  UIAlertView::create("", message, {}, "关闭")->show();
}

int64_t MyWorksView::pageCountInBeautifulCampusDetailViewController(BeautifulCampusDetailViewController&) {
  // Read from the live array, so pages loaded or entries deleted meanwhile are reflected the next
  // time it is asked.
  return static_cast<int64_t>(myWorksArray_.size());
}

std::shared_ptr<ContestPageInfo> MyWorksView::pageItemWithIndex(BeautifulCampusDetailViewController&, int64_t index) {
  // Null marks the ends of the list: with 3 entries, the indexes -1 and 3 both give null.
  if (index < 0 || index >= static_cast<int64_t>(myWorksArray_.size())) return nullptr;
  return myWorksArray_[static_cast<size_t>(index)];
}
