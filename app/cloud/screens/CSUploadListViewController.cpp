/*
 * Keeps the upload list and sends its files one after another, with the table as a view of the
 * same state. Tasks enter through addTaskWithDataInfors or a restart from the row button, wait in
 * waiting_, and move to running_ in startNextIfIdle. The request's callbacks end in finishRunning,
 * which saves the outcome and starts the next upload. tasks_, waiting_ and running_ share the task
 * objects, so a status set through one is seen through the others. initVars ties this state to the
 * signed-in user and has to run before tasks are added or shown.
 */
#include "app/cloud/screens/CSUploadListViewController.h"

#include <filesystem>

#include "app/cloud/screens/CloudBar.h"
#include "app/cloud/screens/CloudRows.h"
#include "app/cloud/data/CloudStorgeApi.h"
#include "app/cloud/screens/CloudStorgeMyListView.h"
#include "app/cloud/data/CloudStorgeSQLite.h"
#include "app/cloud/data/SharedOne.h"
#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/SafePath.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/QueuedRequest.h"

namespace cs_upload_detail {

SharedOne<CSUploadListViewController> gUploadList;

// Identity is the exact name plus the exact fingerprint, so the same content under two names makes
// two tasks.
bool sameTask(const CSResourceInfor& a, const CSResourceInfor& b) {
  return a.resName == b.resName && a.resCRC == b.resCRC;
}

// Changes letters in place and keeps the length, so an offset found in the lowered text is valid
// in the original too.
std::string asciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A stored task path moved to this installation: the first case-insensitive `marker`
// in `stored`, the rest from its last "/" on resolved under `folder`. `path` stays empty
// when the marker is missing, and `refused` is set when the rest would leave the folder
// (a ".." part, or a link pointing out of it).
struct RebuiltPath {
  std::string path;
  bool refused = false;
};

// The marker's closing slash stays with the rest. For "/var/old/Documents/books/a.txt" and
// "/Documents/" (11 characters) the match is at 8, so the rest starts at 8 + 11 - 1 = 18 and is
// "/books/a.txt".
std::optional<RebuiltPath> reanchored(const std::string& stored, const std::string& marker, const std::string& folder) {
  const size_t at = asciiLower(stored).find(asciiLower(marker));
  if (at == std::string::npos) return std::nullopt;
  const auto inside = SafePath::underRoot(folder, std::string_view(stored).substr(at + marker.size() - 1));
  if (!inside) return RebuiltPath{"", true};
  return RebuiltPath{*inside, false};
}

// Library is tried first, and a refusal there is returned as the result without trying Documents.
RebuiltPath rebuiltPath(const std::string& stored) {
  if (auto path = reanchored(stored, "/Library/", AppHome::libraryPath())) return *path;
  if (auto path = reanchored(stored, "/Documents/", AppHome::documentsPath())) return *path;
  return {};
}

}  // namespace cs_upload_detail

std::shared_ptr<CSUploadListViewController> CSUploadListViewController::sharedViewController() {
  return cs_upload_detail::gUploadList.get();
}

std::weak_ptr<QueuedRequest> CSUploadListViewController::resetForTesting() {
  const std::shared_ptr<CSUploadListViewController> old = cs_upload_detail::gUploadList.take();
  if (!old || !old->running_.request) return {};
  // Taken before running_ is cleared, since that drops this object's own reference to the request.
  std::weak_ptr<QueuedRequest> cancelled = old->running_.request;
  old->running_.request->clearDelegatesAndCancel();
  old->running_ = {};
  old->waiting_.clear();
  return cancelled;
}

// A refused path and one without a marker both come back as ""; callers that must tell them apart
// use rebuiltPath.
std::string CSUploadListViewController::getRealResFilePathWithPath(const std::string& stored) {
  return cs_upload_detail::rebuiltPath(stored).path;
}

void CSUploadListViewController::initVars() {
  const std::string owner = BaseUserConfigInfo::getUserUID();
  // loaded_ makes the first call read the store even when the user id equals the initial empty
  // owner_.
  if (loaded_ && owner == owner_) return;
  // Another user's tasks leave the list and their uploads stop here.
  if (running_.request) running_.request->clearDelegatesAndCancel();
  running_ = {};
  waiting_.clear();
  tasks_.clear();
  owner_ = owner;
  loaded_ = true;
  CloudStorgeSQLite store;
  store.createSqliteAndTable();
  for (auto& task : store.getAllUploadList(owner_).value_or(Tasks())) {
    // No request is carried over from the store, so a task saved as waiting, uploading or failed
    // has nothing working on it now.
    if (task->resStatus == CSResourceInfor::kWaiting || task->resStatus == CSResourceInfor::kUploading ||
        task->resStatus == CSResourceInfor::kFailed) {
      task->resStatus = CSResourceInfor::kPaused;  // in memory: the user restarts it
    }
    tasks_.push_back(std::move(task));
  }
}

void CSUploadListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  initVars();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  const CGFloat barHeight = ScreenParts::barHeight();
  titleBar_ = CloudBar::make(w, kTitle, [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->GoBack();
  });
  root.addSubview(titleBar_);

  table_ = std::make_shared<UITableView>(CGRectMake(0, barHeight, w, h - barHeight));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setSeparatorColor(UIColor::lightGrayColor());
  table_->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(weakSelf().lock()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(weakSelf().lock()));
  root.insertSubviewBelow(table_, titleBar_.get());
}

void CSUploadListViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  const std::string before = owner_;
  initVars();
  // The user may have changed while the screen was out of sight; initVars has then swapped the
  // tasks and the table must follow.
  if (before != owner_) reloadRows();
}

void CSUploadListViewController::reloadRows() {
  // Tasks can be added and uploaded before the view has loaded, when there is no table yet.
  if (table_) table_->reloadData();
}

void CSUploadListViewController::store(const CSResourceInfor& task) { CloudStorgeSQLite().updateResStatusWithInfo(task); }

void CSUploadListViewController::addTaskWithDataInfors(const Tasks& tasks) {
  initVars();
  for (const auto& task : tasks) {
    // Needed before enqueue, because startNextIfIdle drops a task whose owner is not the signed-in
    // user.
    task->resOwner = owner_;
    auto same = std::find_if(tasks_.begin(), tasks_.end(),
                             [&](const auto& held) { return cs_upload_detail::sameTask(*held, *task); });
    if (same != tasks_.end()) {
      // Takes the old task out of the queue or stops its request before the new one replaces it,
      // so no upload goes on for a task that is no longer listed.
      cancelUploadOf(**same);
      *same = task;
    } else {
      tasks_.push_back(task);
    }
  }
  CloudStorgeSQLite store;
  store.createSqliteAndTable();
  store.saveInforsOfResource(tasks);
  for (const auto& task : tasks) {
    store.updateResStatusWithInfo(*task);
    enqueue(task, task->resFilePath);
  }
  reloadRows();
}

void CSUploadListViewController::enqueue(const std::shared_ptr<CSResourceInfor>& task, std::string path) {
  waiting_.push_back(Upload{task, std::move(path), nullptr});
  startNextIfIdle();
}

void CSUploadListViewController::startNextIfIdle() {
  // A set running_.task means busy, which keeps uploads to one at a time. Whoever clears running_
  // must call this again, or the queue stands still.
  if (running_.task) return;
  while (!waiting_.empty()) {
    Upload next = std::move(waiting_.front());
    waiting_.pop_front();
    // Only the signed-in owner's tasks go to the disk the login cookie names.
    if (next.task->resOwner != BaseUserConfigInfo::getUserUID()) continue;
    HttpRequest request = CloudStorgeApi::uploadRequest(*next.task, next.path);
    // An empty address means no request could be built; the task is marked failed and the loop
    // moves on, so one bad task does not block those behind it.
    if (request.url().empty()) {
      next.task->resStatus = CSResourceInfor::kFailed;
      store(*next.task);
      continue;
    }
    request.setTimeout(kUploadTimeout);
    next.request = QueuedRequest::create(std::move(request));
    next.request->setUserInfo(Json{{"resInfor", next.task->resName}});
    next.request->setDelegate(std::static_pointer_cast<QueuedRequestDelegate>(weakSelf().lock()));
    // The receiver holds the task weakly, so a progress callback does not keep a removed task
    // alive.
    std::weak_ptr<CSResourceInfor> weakTask = next.task;
    next.request->setUploadProgressReceiver([weakTask](double fraction) {
      auto task = weakTask.lock();
      if (!task) return;
      // A fraction of 0.25 on a 2000-byte file gives 500 bytes sent.
      const auto sent = static_cast<uint64_t>(fraction * static_cast<double>(task->resTotalSize));
      if (sent > task->resProgressSize) task->resProgressSize = sent;  // only forward
    });
    // Set before start(), because the callbacks compare their request with running_ and would
    // ignore one that is not there yet.
    running_ = std::move(next);
    running_.request->start();
    return;
  }
}

// Covers both places a task can be, queued or running. Stopping the running one frees the slot, so
// the next waiting task starts from here.
void CSUploadListViewController::cancelUploadOf(const CSResourceInfor& task) {
  std::erase_if(waiting_, [&](const Upload& upload) { return cs_upload_detail::sameTask(*upload.task, task); });
  if (running_.task && cs_upload_detail::sameTask(*running_.task, task)) {
    running_.request->clearDelegatesAndCancel();
    running_ = {};
    startNextIfIdle();
  }
}

void CSUploadListViewController::requestStarted(QueuedRequest& request) {
  // A callback from a request that is no longer the running one is ignored, so it cannot alter the
  // task that took its place.
  if (&request != running_.request.get()) return;
  running_.task->resStatus = CSResourceInfor::kUploading;
  // Progress only moves forward afterwards, so a restarted task has to begin at zero again.
  running_.task->resProgressSize = 0;
  store(*running_.task);
  reloadRows();
}

void CSUploadListViewController::requestFinished(QueuedRequest& request) {
  if (&request != running_.request.get()) return;
  const HttpResponse& response = request.response();
  // An answer came: the whole body went out, whatever the answer says.
  running_.task->resProgressSize = running_.task->resTotalSize;
  // Success takes both an HTTP 200 and a body that reports success; a 200 carrying an error marks
  // the task failed.
  finishRunning(response.statusCode == 200 && CloudReply::succeeded(response.bodyText()));
}

void CSUploadListViewController::requestFailed(QueuedRequest& request) {
  if (&request != running_.request.get()) return;
  finishRunning(false);
}

void CSUploadListViewController::finishRunning(bool succeeded) {
  // Keeps the task alive and reachable after running_ is cleared on the next line.
  const std::shared_ptr<CSResourceInfor> task = running_.task;
  running_ = {};
  if (succeeded) {
    task->resUploadDate = DateFormatter::format(Clock::nowSeconds(), "yyyy-MM-dd");
    task->resStatus = CSResourceInfor::kUploaded;
  } else {
    task->resStatus = CSResourceInfor::kFailed;
  }
  store(*task);
  reloadRows();
  if (succeeded) {
    // Sent after the status is stored and the slot is free, so an observer finds the upload
    // already finished.
    NSNotificationCenter::defaultCenter().postNotificationName(CloudStorgeMyListView::kUploadSucceeded, task.get());
  }
  startNextIfIdle();
}

void CSUploadListViewController::didSelectedAccessoryButtonInCellAtIndexPath(const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(tasks_.size())) return;
  const auto task = tasks_[static_cast<size_t>(path.row)];
  switch (task->resStatus) {
    case CSResourceInfor::kFailed:
    case CSResourceInfor::kPaused: {
      // The stored path may point into another installation's folders, so it is resolved again at
      // each restart. The result goes to enqueue and is not written back to the task.
      const auto rebuilt = cs_upload_detail::rebuiltPath(task->resFilePath);
      if (rebuilt.refused) {
        // A stored path that leads out of the app's folders is never read.
        task->resStatus = CSResourceInfor::kFailed;
        store(*task);
        reloadRows();
        return;
      }
      const std::string& real = rebuilt.path;
      std::error_code error;
      // When the file cannot be found the task keeps its status and the tap has no effect.
      if (real.empty() || !std::filesystem::is_regular_file(real, error)) return;
      // The file may have changed since it was added; progress is worked out from this size.
      task->resTotalSize = std::filesystem::file_size(real, error);
      task->resStatus = CSResourceInfor::kWaiting;
      store(*task);
      reloadRows();
      enqueue(task, real);
      return;
    }
    case CSResourceInfor::kWaiting:
    case CSResourceInfor::kUploading:
      task->resStatus = CSResourceInfor::kPaused;  // in memory only
      // Runs after the status change, and may start the next waiting task at once.
      cancelUploadOf(*task);
      reloadRows();
      return;
    default:
      return;
  }
}

void CSUploadListViewController::deleteTaskAtRow(int64_t row) {
  if (row < 0 || row >= static_cast<int64_t>(tasks_.size())) return;
  // Copies the shared pointer, since erasing the row drops the list's reference while
  // cancelUploadOf still needs the task.
  const auto task = tasks_[static_cast<size_t>(row)];
  CloudStorgeSQLite().deleteResWithInfo(*task);
  tasks_.erase(tasks_.begin() + row);
  // A deleted task's upload stops and reports nothing.
  cancelUploadOf(*task);
  reloadRows();
  if (table_) table_->setEditing(false);
}

void CSUploadListViewController::commitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                                    const NSIndexPath& path) {
  if (style == UITableViewCellEditingStyleDelete) deleteTaskAtRow(path.row);
}

void CSUploadListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (table.isEditing()) table.setEditing(false);
}

int64_t CSUploadListViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(tasks_.size());
}

std::shared_ptr<UITableViewCell> CSUploadListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& path) {
  auto cell = CloudRows::reusedCell(table, CloudStorgeTableViewCell::kTransferCell, "cellIdentifierA");
  cell->bindDataInfor(tasks_[static_cast<size_t>(path.row)]);
  // The row is kept in the cell for didSelectedAccessoryButtonInCellAtIndexPath, which looks up
  // the task by path.row.
  cell->setIndexPath(path);
  cell->setDelegate(std::static_pointer_cast<CloudStorgeTableViewCellDelegate>(weakSelf().lock()));
  return cell;
}

void CSUploadListViewController::GoBack() { CloudBar::leave(*this); }
