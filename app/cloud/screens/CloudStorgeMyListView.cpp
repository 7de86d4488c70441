/*
 * Shows the user's cloud files page by page and lets a row be put on the shelf or deleted.
 * Fetching and deleting run on the global queue, and their replies reach the view through a weak
 * pointer. A fetched page goes through pageArrived to the base list, whose answer decides whether
 * the delegate shows or hides the guide. The rows are drawn straight from files(), so a change to
 * that list has to be matched by a change to the table.
 */
#include "app/cloud/screens/CloudStorgeMyListView.h"

#include <utility>

#include "app/cloud/screens/CloudRows.h"
#include "app/cloud/screens/CloudShelf.h"
#include "app/cloud/data/CloudStorgeApi.h"
#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/widgets/MessageView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UITableViewUpdate.h"

std::shared_ptr<CloudStorgeMyListView> CloudStorgeMyListView::create(CGRect frame) {
  auto view = std::make_shared<CloudStorgeMyListView>(Passkey{}, frame);
  view->answerTheList();
  // Registering takes the shared_ptr itself, which does not exist until make_shared has returned,
  // so this cannot move into the constructor.
  NSNotificationCenter::defaultCenter().addObserver(view, &CloudStorgeMyListView::uploadCSResourceSuccedWithInfor,
                                                    kUploadSucceeded);
  return view;
}

CloudStorgeMyListView::CloudStorgeMyListView(Passkey, CGRect frame) : CloudListView(frame) {
  hint_ = MessageView::create(CGRectMake(0, 0, frame.size.width, frame.size.height));
  hint_->setAlpha(0);
  addSubview(hint_);
}

CloudStorgeMyListView::~CloudStorgeMyListView() { NSNotificationCenter::defaultCenter().removeObserver(this); }

std::weak_ptr<CloudStorgeMyListView> CloudStorgeMyListView::weakSelf() {
  return std::static_pointer_cast<CloudStorgeMyListView>(sharedView());
}

// The worker closure captures just the page number and touches no view state. If listMessage gives
// nothing, the default Page goes back, with no files and a pageCount of 0.
void CloudStorgeMyListView::requestPage(int64_t page) {
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [page] {
        Page result;
        const auto shelf = CloudShelf::shelfKeys();
        if (const auto message = CloudStorgeApi::listMessage(CloudStorgeApi::myListPath(page))) {
          result.files = CloudReply::filesOf(message->items, false);
          result.pageCount = message->pageCount;
          CloudReply::markShelfState(result.files, shelf);
        }
        return result;
      },
      [weak = weakSelf(), page](Page result) {
        if (auto view = weak.lock()) view->pageArrived(page, std::move(result));
      });
}

void CloudStorgeMyListView::pageArrived(int64_t page, Page result) {
  // An empty optional ends the matter without a word to the delegate. True hides the guide; false
  // shows it for page 1 alone, so a false on page 3 changes nothing.
  const std::optional<bool> loaded = pageEnded(page, std::move(result.files), result.pageCount);
  if (!loaded) return;
  auto delegate = delegate_.lock();
  if (!delegate) return;
  if (*loaded)
    delegate->dismissCSGuideViewAnimated(false);
  else if (page == 1)
    delegate->showUserGuideForMyZeroCS();
}

void CloudStorgeMyListView::DidPullDownTriggerRefreshInTableView(UITableView&) { reloadFromFirstPage(); }

void CloudStorgeMyListView::DidPullUpTriggerRefreshInTableView(UITableView&) { loadNextPage(); }

void CloudStorgeMyListView::uploadCSResourceSuccedWithInfor(const NSNotification& notification) {
  // The upload queue posts its task's record; the book came from the shelf.
  if (!notification.object) return;
  // The object arrives as an untyped const pointer, so a poster of kUploadSucceeded must pass a
  // CSResourceInfor. The flag is written into the poster's own record, not into a copy.
  static_cast<CSResourceInfor*>(const_cast<void*>(notification.object))->resExistFlag = CSResourceInfor::kOnShelf;
  reloadFromFirstPage();
}

int64_t CloudStorgeMyListView::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(files().size());
}

std::shared_ptr<UITableViewCell> CloudStorgeMyListView::cellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& path) {
  return CloudRows::fileRow(table, files()[static_cast<size_t>(path.row)], path,
                            std::static_pointer_cast<CloudStorgeTableViewCellDelegate>(weakSelf().lock()));
}

CGFloat CloudStorgeMyListView::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return CloudRows::kFileRowHeight;
}

void CloudStorgeMyListView::didSelectedAccessoryButtonInCellAtIndexPath(const NSIndexPath& path) {
  // The row comes from a path stored in a cell, so it is checked against the present list: with 3
  // files, rows 0 to 2 pass.
  if (path.row < 0 || path.row >= static_cast<int64_t>(files().size())) return;
  CSResourceInfor& file = *files()[static_cast<size_t>(path.row)];
  if (file.resExistFlag != CSResourceInfor::kNotOnShelf) return;
  CloudShelf::putOnShelf(file);
  list_->tableView().reloadRowsAtIndexPaths({path}, UITableViewRowAnimationNone);
  alert_ = CloudShelf::showOnShelfBox(std::static_pointer_cast<UIAlertViewDelegate>(weakSelf().lock()));
}

void CloudStorgeMyListView::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // The button at the cancel index is the one that opens the shelf; any other button has no effect
  // here.
  if (buttonIndex != alert.cancelButtonIndex()) return;
  if (auto delegate = delegate_.lock()) delegate->pushShelfViewController();
}

void CloudStorgeMyListView::commitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                               const NSIndexPath& path) {
  if (style == UITableViewCellEditingStyleDelete) deleteFileAtRow(path.row);
}

void CloudStorgeMyListView::deleteFileAtRow(int64_t row) {
  if (row < 0 || row >= static_cast<int64_t>(files().size())) return;
  // Holding the record rather than the row lets the reply find it again after rows have shifted: a
  // file deleted from row 4 is found at 3 if row 1 went meanwhile.
  const std::shared_ptr<CSResourceInfor> file = files()[static_cast<size_t>(row)];
  hint_->showMessage(kWorkingText);
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(), [id = file->resID] { return CloudStorgeApi::deleteFile(id); },
      [weak = weakSelf(), file](bool deleted) {
        auto view = weak.lock();
        if (!view || view->detached_) return;
        if (!deleted) {
          view->hint_->displayMessage(CloudStorgeApi::kNetErrorText);
          return;
        }
        auto& files = view->pages_.items();
        for (size_t i = 0; i < files.size(); ++i) {
          // This compares pointers, not ids. If the list now holds other record objects, nothing
          // matches and no row is removed.
          if (files[i] != file) continue;
          // The record goes before the row, because the table asks numberOfRowsInSection during
          // the deletion and expects the reduced count.
          files.erase(files.begin() + static_cast<long>(i));
          view->list_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 0)},
                                              UITableViewRowAnimationNone);
          break;
        }
        view->list_->setEditing(false, true);
        view->hint_->fadeOut();
      });
}
