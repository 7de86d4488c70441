/*
 * Shows the shared upload queue as a table and feeds new items into it. viewDidLoad queues the
 * handed items and takes the delegate role, then viewDidAppear asks the queue to start. From there
 * the queue's callbacks drive the table: a start gives row 0 its progress, an end removes row 0.
 * No copy of the queue is kept here, so a row may be deleted only when exactly one item has left
 * the queue, or the table's count and the data source disagree.
 */
#include "app/cloud/screens/contribute/UploadCon.h"

#include <filesystem>

#include "app/cloud/screens/contribute/ContributeChrome.h"
#include "app/cloud/screens/contribute/UploadHistoryCon.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSTimer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UINavigationController.h"

std::shared_ptr<UploadCon> UploadCon::create(const std::string& webDomain, int32_t uploadItemType,
                                             UploadHelper::Items itemsToUpload) {
  auto screen = std::make_shared<UploadCon>();
  screen->webDomain_ = webDomain;
  screen->uploadItemType_ = uploadItemType;
  screen->itemsToUpload_ = std::move(itemsToUpload);
  return screen;
}

// A return that is still pending is called off here, so no timer outlives the screen it would act
// on.
UploadCon::~UploadCon() {
  if (returnTimer_) returnTimer_->invalidate();
  // Uploads go on without a screen.
  const auto helper = UploadHelper::sharedHelper();
  if (!helper->delegate()) {  // ours has expired by now; a newer screen's stays
    helper->setDelegate({});
    helper->setProgressReceiver(nullptr);
  }
}

std::string UploadCon::nothingText() const {
  return uploadItemType_ == ItemToUpload::kBook ? "没有要上传的图书" : "没有需要上传的有声读物";
}
std::string UploadCon::succeededText() const {
  return uploadItemType_ == ItemToUpload::kBook ? "恭喜，图书上传成功了!" : "恭喜，有声读物上传成功了!";
}
std::string UploadCon::failedText() const {
  return uploadItemType_ == ItemToUpload::kBook ? "抱歉，图书上传失败了!" : "抱歉，有声读物上传失败了!";
}

void UploadCon::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = setUpRoot(ContributeChrome::background());
  const auto weak = weakSelf();
  auto bar = ContributeChrome::addTitleBar(*this, uploadItemType_ == ItemToUpload::kBook ? "上传书籍详情" : "上传音频详情",
                                           [weak] {
                                             if (auto screen = weak.lock()) screen->goBack();
                                           });
  const CGFloat top = bar->frame().size.height, w = root.bounds().size.width, h = root.bounds().size.height;
  table_ = std::make_shared<UITableView>(CGRectMake(0, top, w, h - top));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setSeparatorInset(UIEdgeInsetsMake(0, 0, 0, 0));
  table_->setAllowsSelection(false);
  // An empty footer keeps the table from drawing separators for the blank space below the last
  // item.
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(weak.lock()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(weak.lock()));
  root.insertSubviewBelow(table_, bar.get());

  addUploadTask();
  const auto helper = UploadHelper::sharedHelper();
  // The delegate role is taken only when something is running or waiting. Otherwise the user just
  // reads that there is nothing to upload, and the queue's delegate stays as it was.
  if (helper->currentRequest() || helper->itemsToUpload()) {
    helper->setDelegate(std::static_pointer_cast<UploadHelperDelegate>(weak.lock()));
  } else {
    showMessage(nothingText());
  }
  updateSeparators();
}

// Without items or a domain nothing is touched, so opening the screen merely to watch leaves the
// queue's domain alone. A file that has disappeared since it was picked is skipped silently; the
// error_code overload keeps that check from throwing.
void UploadCon::addUploadTask() {
  if (itemsToUpload_.empty() || webDomain_.empty()) return;
  const auto helper = UploadHelper::sharedHelper();
  helper->setWebDomain(webDomain_);
  for (const auto& item : itemsToUpload_) {
    std::error_code error;
    if (item && std::filesystem::is_regular_file(item->path, error)) helper->addItemToUpload(item);
  }
  // Emptied so that another call cannot queue the same items twice.
  itemsToUpload_.clear();
}

void UploadCon::viewDidAppear(bool animated) {
  QMViewController::viewDidAppear(animated);
  // The queue is asked to start only now, after viewDidLoad has built the table and set the
  // delegate its callbacks work on.
  UploadHelper::sharedHelper()->startNewRequestIfNeed();
}

// Row 0 is the running upload if there is one, and the waiting items follow in queue order. With
// one running and two waiting, row 0 gives the running item, row 2 gives waiting[1], and row 3
// gives index 2, which is out of range and returns null.
std::shared_ptr<ItemToUpload> UploadCon::itemAtRow(int64_t row) const {
  const auto helper = UploadHelper::sharedHelper();
  const bool running = helper->currentRequest() != nullptr;
  if (running && row == 0) return helper->getCurrentUploadingItem();
  const int64_t index = running ? row - 1 : row;
  const auto& waiting = helper->itemsToUpload();
  if (!waiting || index < 0 || index >= static_cast<int64_t>(waiting->size())) return nullptr;
  return (*waiting)[static_cast<size_t>(index)];
}

// Has to count the way itemAtRow maps: two waiting and one running make three rows, and an absent
// waiting list counts as zero.
int64_t UploadCon::numberOfRowsInSection(UITableView&, int64_t) {
  const auto helper = UploadHelper::sharedHelper();
  const int64_t waiting = helper->itemsToUpload() ? static_cast<int64_t>(helper->itemsToUpload()->size()) : 0;
  return waiting + (helper->currentRequest() ? 1 : 0);
}

std::shared_ptr<UITableViewCell> UploadCon::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  static constexpr const char* kIdentifier = "itemUpload";
  auto cell = std::dynamic_pointer_cast<ItemUploadCell>(table.dequeueReusableCellWithIdentifier(kIdentifier));
  if (!cell) cell = std::make_shared<ItemUploadCell>(kIdentifier, table.bounds().size.width);
  const auto item = itemAtRow(path.row);
  // A reused cell may still show the progress of another upload.
  cell->setProgress(0);
  cell->setName(item ? item->name : "");
  if (item) cell->setItemTotalSize(item->size);
  cell->setDelegate(std::static_pointer_cast<ItemUploadCellDelegate>(weakSelf().lock()));
  const auto helper = UploadHelper::sharedHelper();
  if (helper->currentRequest() && path.row == 0) {
    // This row follows the bytes sent.
    progressRow_ = cell;
    // The queue lives on after this screen, so its receiver holds the cell weakly and does nothing
    // once the cell is gone.
    helper->setProgressReceiver([row = std::weak_ptr<ItemUploadCell>(cell)](double fraction) {
      if (auto cell = row.lock()) cell->setProgress(fraction);
    });
  }
  return cell;
}

// A cell that scrolls away can be reused for a waiting row, so it must stop receiving the running
// upload's bytes. Scrolling back to row 0 builds it again and installs a new receiver.
void UploadCon::didEndDisplayingCell(UITableView&, UITableViewCell& cell, const NSIndexPath&) {
  if (progressRow_.lock().get() != &cell) return;
  progressRow_.reset();
  UploadHelper::sharedHelper()->setProgressReceiver(nullptr);
}

// Without a receiver no row follows the new upload. Reloading row 0 runs cellForRowAtIndexPath,
// which installs one.
void UploadCon::startUploadItem(const std::shared_ptr<ItemToUpload>&) {
  if (!UploadHelper::sharedHelper()->hasProgressReceiver())
    table_->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 0)}, UITableViewRowAnimationNone);
}

void UploadCon::didUploadItem(const std::shared_ptr<ItemToUpload>&) { uploadEnded(succeededText()); }

void UploadCon::failedUploadItem(const std::shared_ptr<ItemToUpload>&) { uploadEnded(failedText()); }

// Common end of a successful and a failed upload; only the text differs. With one running and two
// waiting, the queue is down to two items here, so removing row 0 takes the table from three rows
// to two.
void UploadCon::uploadEnded(const std::string& message) {
  showMessage(message);
  progressRow_.reset();
  // The queue has let the ended upload go and starts the next only after this.
  if (table_->numberOfRowsInSection(0) > 0)
    table_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 0)}, UITableViewRowAnimationFade);
  updateSeparators();
  // Nothing is left to run, so the screen leaves after kMessageSeconds, long enough to read the
  // message. An older timer is stopped first, which leaves one return pending at most.
  if (!UploadHelper::sharedHelper()->itemsToUpload()) {
    if (returnTimer_) returnTimer_->invalidate();
    returnTimer_ = NSTimer::scheduledTimerWithTimeInterval(kMessageSeconds, false, [weak = weakSelf()](NSTimer&) {
      if (auto screen = weak.lock()) screen->gobackToUploadHistoryCon();
    });
  }
}

// Finds the item by its current row, because earlier rows may have gone since the cell was built.
// A cell that is no longer in the table is ignored.
void UploadCon::cancelUpload(ItemUploadCell& cell) {
  const auto path = table_->indexPathForCell(cell);
  if (!path) return;
  const auto helper = UploadHelper::sharedHelper();
  if (helper->currentRequest() && path->row == 0) {
    helper->cancelCurrentRequest();
    progressRow_.reset();
  } else {
    // The running upload takes row 0, so with one running, row 2 is waiting item 1; with none
    // running, row and index are equal.
    helper->cancelUploadAtIndex(helper->currentRequest() ? path->row - 1 : path->row);
  }
  if (helper->currentRequest() || helper->itemsToUpload()) {
    // The row goes before the next upload starts, since a start may reload row 0 and must find the
    // table matching the queue. Starting moves an item from waiting to running and leaves the row
    // count unchanged.
    table_->deleteRowsAtIndexPaths({*path}, UITableViewRowAnimationFade);
    helper->startNewRequestIfNeed();
    updateSeparators();
    return;
  }
  gobackToUploadHistoryCon();
}

void UploadCon::showMessage(const std::string& text) {
  lastMessage_ = text;
  ContributeChrome::showText(*view(), text, kMessageSeconds);
}

void UploadCon::updateSeparators() {
  table_->setSeparatorStyle(numberOfRowsInSection(*table_, 0) > 0 ? UITableViewCellSeparatorStyleSingleLine
                                                                   : UITableViewCellSeparatorStyleNone);
}

// Returns straight to the history, passing over the screens in between such as the picker. If the
// stack holds no history screen, it goes back a single step.
void UploadCon::gobackToUploadHistoryCon() {
  UINavigationController* navigation = navigationController();
  if (!navigation) return;
  for (const auto& screen : navigation->viewControllers()) {
    if (dynamic_cast<UploadHistoryCon*>(screen.get())) {
      navigation->popToViewController(screen.get(), true);
      return;
    }
  }
  navigation->popViewControllerAnimated(true);
}

void UploadCon::goBack() {
  // Without this, a user leaving while the last message is still shown could be followed by a
  // second pop when the timer fires.
  if (returnTimer_) returnTimer_->invalidate();
  returnTimer_.reset();
  if (UINavigationController* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
