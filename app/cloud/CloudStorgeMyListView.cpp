/*
 * Lists the user's files page by page and lets a row be put on the shelf or deleted. Requests run
 * on a global queue, and their results come back through MainQueueReply, so files_ and the table
 * change only in the reply step. The delegate is told to show its guide when the first page brings
 * nothing and to dismiss it when files arrive. A finished upload, announced by notification,
 * starts the list again from its first page.
 */
#include "app/cloud/CloudStorgeMyListView.h"

#include <utility>

#include "app/cloud/CloudRows.h"
#include "app/cloud/CloudShelf.h"
#include "app/cloud/CloudStorgeApi.h"
#include "app/cloud/records/CSResourceInfor.h"
#include "app/widgets/MessageView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UITableViewUpdate.h"

std::shared_ptr<CloudStorgeMyListView> CloudStorgeMyListView::create(CGRect frame) {
  auto view = std::make_shared<CloudStorgeMyListView>(Passkey{}, frame);
  view->answerTheList();
  // The observer is registered here because it needs the shared view, which exists only after
  // construction. The destructor takes the registration back.
  NSNotificationCenter::defaultCenter().addObserver(view, &CloudStorgeMyListView::uploadCSResourceSuccedWithInfor,
                                                    kUploadSucceeded);
  return view;
}

CloudStorgeMyListView::CloudStorgeMyListView(Passkey, CGRect frame) : CloudListView(frame) {
  hint_ = MessageView::create(CGRectMake(0, 0, frame.size.width, frame.size.height));
  // The message view covers the whole frame but starts fully transparent; deleteFileAtRow brings
  // it up.
  hint_->setAlpha(0);
  addSubview(hint_);
}

CloudStorgeMyListView::~CloudStorgeMyListView() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// The shared pointer made here is gone on return, so callbacks that store the result do not keep
// the view alive.
std::weak_ptr<CloudStorgeMyListView> CloudStorgeMyListView::weakSelf() {
  return std::static_pointer_cast<CloudStorgeMyListView>(sharedView());
}

void CloudStorgeMyListView::getMyCSListData() {
  if (!startLoad()) return;
  const int64_t page = paging_.page;
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [page] {
        Page result;
        // The shelf keys are read on the worker queue, which keeps both the lookup and the marking
        // off the main queue.
        const auto shelf = CloudShelf::shelfKeys();
        result.message = CloudStorgeApi::listMessage(CloudStorgeApi::myListPath(page));
        // Without a message `files` stays empty, and pageArrived handles that as a failed load.
        if (result.message) {
          result.files = CloudReply::filesOf(result.message->items, false);
          CloudReply::markShelfState(result.files, shelf);
        }
        return result;
      },
      [weak = weakSelf(), page](Page result) {
        if (auto view = weak.lock()) view->pageArrived(page, std::move(result));
      });
}

void CloudStorgeMyListView::pageArrived(int64_t page, Page result) {
  if (!loadEnded()) return;
  if (result.message) paging_.pageCount = result.message->pageCount;
  // A first page that was answered replaces the rows. One that was not answered is cleared in the
  // branch below instead.
  if (page == 1 && result.message) files_.clear();
  auto delegate = delegate_.lock();
  // No answer and an empty answer end the same way. On page 1 the table is emptied and the guide
  // appears; on page 3, with 50 rows held, those 50 stay and only the list's loading state
  // changes.
  if (result.files.empty()) {
    list_->loadDataFaild();
    if (page == 1) {
      files_.clear();
      list_->reloadData();
      if (delegate) delegate->showUserGuideForMyZeroCS();
    }
    spinner_->stopAnimating();
    return;
  }
  files_.insert(files_.end(), result.files.begin(), result.files.end());
  spinner_->stopAnimating();
  list_->loadDataSucceed();
  // Counts the rows of all pages so far, so it has to come after the insert.
  if (paging_.loaded(files_.size())) list_->hasLoadAll();
  if (delegate) delegate->dismissCSGuideViewAnimated(false);
}

void CloudStorgeMyListView::DidPullDownTriggerRefreshInTableView(UITableView&) { reloadFromFirstPage(); }

void CloudStorgeMyListView::DidPullUpTriggerRefreshInTableView(UITableView&) { loadNextPage(); }

void CloudStorgeMyListView::uploadCSResourceSuccedWithInfor(const NSNotification& notification) {
  // The upload queue posts its task's record; the book came from the shelf.
  if (!notification.object) return;
  // The poster must pass a CSResourceInfor, since the cast checks nothing. The flag is written
  // into the poster's own record, not into a copy.
  static_cast<CSResourceInfor*>(const_cast<void*>(notification.object))->resExistFlag = CSResourceInfor::kOnShelf;
  reloadFromFirstPage();
}

int64_t CloudStorgeMyListView::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(files_.size());
}

std::shared_ptr<UITableViewCell> CloudStorgeMyListView::cellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& path) {
  return CloudRows::fileRow(table, files_[static_cast<size_t>(path.row)], path,
                            std::static_pointer_cast<CloudStorgeTableViewCellDelegate>(weakSelf().lock()));
}

CGFloat CloudStorgeMyListView::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return CloudRows::kFileRowHeight;
}

void CloudStorgeMyListView::didSelectedAccessoryButtonInCellAtIndexPath(const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(files_.size())) return;
  // A reference into the shared record, so a change made by putOnShelf is what the reloaded row
  // shows.
  CSResourceInfor& file = *files_[static_cast<size_t>(path.row)];
  // Taps on rows in any other shelf state do nothing.
  if (file.resExistFlag != CSResourceInfor::kNotOnShelf) return;
  CloudShelf::putOnShelf(file);
  list_->tableView().reloadRowsAtIndexPaths({path}, UITableViewRowAnimationNone);
  alert_ = CloudShelf::showOnShelfBox(std::static_pointer_cast<UIAlertViewDelegate>(weakSelf().lock()));
}

void CloudStorgeMyListView::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // The cancel button is the one that leads to the shelf here; the other buttons have no effect in
  // this view.
  if (buttonIndex != alert.cancelButtonIndex()) return;
  if (auto delegate = delegate_.lock()) delegate->pushShelfViewController();
}

void CloudStorgeMyListView::commitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                               const NSIndexPath& path) {
  if (style == UITableViewCellEditingStyleDelete) deleteFileAtRow(path.row);
}

void CloudStorgeMyListView::deleteFileAtRow(int64_t row) {
  if (row < 0 || row >= static_cast<int64_t>(files_.size())) return;
  // The shared pointer, not the row, identifies the file once the reply comes, because rows can
  // move while the request runs.
  const std::shared_ptr<CSResourceInfor> file = files_[static_cast<size_t>(row)];
  hint_->showMessage(kWorkingText);
  // Only the id travels to the worker, so the record itself is not touched off the main queue.
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(), [id = file->resID] { return CloudStorgeApi::deleteFile(id); },
      [weak = weakSelf(), file](bool deleted) {
        auto view = weak.lock();
        // A view that is gone or detached ignores the result, even if the service did delete the
        // file.
        if (!view || view->detached_) return;
        if (!deleted) {
          view->hint_->displayMessage(CloudStorgeApi::kNetErrorText);
          return;
        }
        // Looks the file up again by pointer. If row 4 was to be deleted and row 2 went first, it
        // is now found at 3. If the list was reloaded meanwhile, there may be no match; then no
        // row is removed, but editing still ends and the hint fades.
        for (size_t i = 0; i < view->files_.size(); ++i) {
          if (view->files_[i] != file) continue;
          // The vector shrinks before the table is told, because a table view checks its new row
          // count against the data source when rows are deleted.
          view->files_.erase(view->files_.begin() + static_cast<long>(i));
          view->list_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 0)},
                                              UITableViewRowAnimationNone);
          break;
        }
        view->list_->setEditing(false, true);
        view->hint_->fadeOut();
      });
}
