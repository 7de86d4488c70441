/*
 * Queues video downloads, runs a few of them at a time and records how they went. `addRequest`
 * appends to `requests_`, `startWaitingRequests` hands waiting entries to `run`, and
 * `transferEnded` tells the delegate, drops the entry and starts the next one. The transfer's
 * handlers hop to the main queue before they touch a request, which is why the shared state has no
 * lock. A request whose delegate is empty or gone is answered by the manager itself, which writes
 * status and sizes to the video table: 2 on a pause, 3 for a whole file, 4 for one that did not
 * complete.
 */
#include "app/player/screens/download/DownloadManager.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <utility>

#include "app/academic/data/records/videoInfo.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/SafePath.h"
#include "platform/net/HttpDownload.h"
#include "platform/net/NetError.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIAlertView.h"

namespace {

namespace fs = std::filesystem;

// A folder of the private documents, made and kept out of backups when missing.
std::string downloadFolder(const char* name) {
  const std::string folder = BaseAppConfigInfo::applicationPrivateDocumentsDirectory() + "/" + name;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    BackupExclusion::setExcluded(folder);
  }
  return folder;
}

int64_t downloadFileSize(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  // A file that is missing or cannot be read counts as 0 bytes.
  return ec ? 0 : static_cast<int64_t>(size);
}

void storeDownloadState(const videoInfo& video) { fvVideoSqlite().updateVideoDownloadStatus(video); }

}  // namespace

std::shared_ptr<DownloadVideoRequest> DownloadVideoRequest::forVideo(std::shared_ptr<videoInfo> video,
                                                                     std::weak_ptr<DownloadVideoRequestDelegate> delegate) {
  if (!video) return nullptr;
  const auto name = DownloadManager::fileNameOf(*video);
  if (!name) return nullptr;
  // Plain `new`, because `std::make_shared` cannot reach the private constructor.
  std::shared_ptr<DownloadVideoRequest> request(new DownloadVideoRequest());
  request->url_ = video->m_download_url;
  request->destination_ = DownloadManager::destinationPath() + "/" + *name;
  request->temporary_ = DownloadManager::temporaryPath() + "/" + *name;
  // Moved last: the url and the name above are still read through `video`.
  request->videoItem = std::move(video);
  request->delegate = std::move(delegate);
  return request;
}

void DownloadVideoRequest::updateProgress() const {
  // `expectedBytes_` starts at -1, so nothing is reported, and nothing divided, before a length is
  // known. With 30 of 120 bytes on disk the receiver gets 0.25.
  if (progressReceiver && expectedBytes_ > 0) {
    progressReceiver(static_cast<float>(static_cast<double>(bytesOnDisk_) / static_cast<double>(expectedBytes_)));
  }
}

// A running request keeps `running_` and its place in `requests_` until `transferEnded` takes it
// out, so it still counts against the limit for that while. With `delegate` reset, `delegateOf`
// would answer with the manager, so the callbacks test `cancelled_` before they tell anyone.
void DownloadVideoRequest::clearDelegatesAndCancel() {
  cancelled_ = true;
  delegate.reset();
  progressReceiver = nullptr;
  cancel_.cancel();
}

DownloadManager& DownloadManager::sharedManager() {
  static std::once_flag once;
  static DownloadManager* manager = nullptr;
  std::call_once(once, [] { manager = new DownloadManager(); });  // lives to the process's end
  return *manager;
}

std::optional<std::string> DownloadManager::fileNameOf(const videoInfo& video) {
  // Ids "12" and "34" give "12-34.mp4". The ids are checked by themselves as well as joined, and a
  // failure yields nothing, so no path is built from them.
  if (!SafePath::component(video.m_series_id) || !SafePath::component(video.m_video_id)) return std::nullopt;
  auto name = SafePath::component(video.m_series_id + "-" + video.m_video_id + ".mp4");
  return name;
}

std::string DownloadManager::destinationPath() { return downloadFolder("videos"); }
std::string DownloadManager::temporaryPath() { return downloadFolder("temporary"); }

bool DownloadManager::haveEnoughSpaceForDownload(int64_t bytes) {
  const auto space =
      NSFileManager::defaultManager().attributesOfFileSystemForPath(BaseAppConfigInfo::applicationPrivateDocumentsDirectory());
  // The sign is tested before the cast, which would turn a negative count into a huge one. The
  // comparison is strict, so a file exactly as large as the free space does not fit, and unknown
  // free space counts as none.
  return space && bytes >= 0 && static_cast<uint64_t>(bytes) < space->freeBytes;
}

void DownloadManager::addRequest(std::shared_ptr<DownloadVideoRequest> request) {
  if (!request) return;
  queueExists_ = true;
  // Set before `startWaitingRequests`, which may run this request at once and reads the time-out;
  // `requestStarted` can therefore arrive before `addRequest` returns.
  request->timeout_ = kTimeout;
  request->retries_ = kRetries;
  requests_.push_back(request);
  startWaitingRequests();
  if (request->delegate.expired()) postStatusChangedNotification();
  if (warnAboutCellular_) warnAboutCellularNetwork();
}

void DownloadManager::warnAboutCellularNetwork() {
  // On a cellular connection the warning is shown now and is done with. Otherwise one observer,
  // guarded by `watching_`, waits for the network to change.
  if (Reachability::shared().currentReachabilityStatus() == Reachability::ReachableViaWWAN) {
    showAlert(kCellularWarning);
    warnAboutCellular_ = false;
    stopWatching();
    return;
  }
  if (watching_) return;
  watching_ = true;
  watcher_ = NSNotificationCenter::defaultCenter().addObserverForName(
      Reachability::kReachabilityChangedNotification, &Reachability::shared(),
      [this](const NSNotification& n) { networkChanged(n.userInfo.value("status", 0)); });
  // The shared monitor's notifier is the application's (started with it): only watched here.
}

void DownloadManager::networkChanged(int status) {
  if (!warnAboutCellular_ || status != Reachability::ReachableViaWWAN) return;
  // A change to cellular while nothing is transferring leaves the warning pending for a later one.
  const bool running = std::any_of(requests_.begin(), requests_.end(), [](const auto& r) { return r->running_; });
  if (!running) return;
  showAlert(kCellularWarning);
  warnAboutCellular_ = false;
  stopWatching();
}

void DownloadManager::stopWatching() {
  if (!watching_) return;
  watching_ = false;
  NSNotificationCenter::defaultCenter().removeObserver(watcher_);
}

void DownloadManager::showAlert(const char* message) {
  alert_ = UIAlertView::create("", message, {}, std::string("确定"));
  alert_->show();
}

void DownloadManager::showNotice() { showAlert(kNoSpaceNotice); }

void DownloadManager::startWaitingRequests() {
  int running = 0;
  // The flag adds 0 or 1. With two running and two waiting, the first waiting one starts, the
  // count reaches 3 and the loop stops; entries are taken in the order they were added.
  for (const auto& request : requests_) running += request->running_;
  for (const auto& request : requests_) {
    if (running >= kMaxRunning) break;
    if (request->running_ || request->cancelled_) continue;
    ++running;
    run(request);
  }
}

DownloadVideoRequestDelegate& DownloadManager::delegateOf(DownloadVideoRequest& request) {
  auto delegate = request.delegate.lock();
  return delegate ? *delegate : *this;
}

void DownloadManager::run(const std::shared_ptr<DownloadVideoRequest>& request) {
  request->running_ = true;
  ++request->attempts_;
  // A token for this run, set before the copy taken below for the head handler and the transfer.
  request->cancel_ = HttpCancelToken();
  HttpRequest http(request->url_);
  http.setTimeout(request->timeout_);
  HttpDownload download(http, request->destination_, request->temporary_);
  download.setAllowsResume(true);
  std::weak_ptr<DownloadVideoRequest> weak = request;
  // The head arrives on the transfer's thread, before its body: without the room
  // for it the body is never written.
  const HttpCancelToken cancel = request->cancel_;
  // On the transfer's thread this works with captured values alone and leaves the request to the
  // main queue. A length that is unknown, or a body that is not written, counts as having room.
  // The handlers hold the request weakly, so they do not keep it alive once the queue lets go.
  download.setHeadHandler([weak, cancel](const HttpResponse& head, bool written, int64_t resumedBytes) {
    const int64_t length = written ? head.expectedContentLength() : -1;
    const bool room = length <= 0 || haveEnoughSpaceForDownload(length);
    if (!room) cancel.cancel();
    DispatchQueue::main().async([weak, status = head.statusCode, length, resumedBytes, room] {
      auto request = weak.lock();
      // The request may have been paused or cancelled while this block waited for the main queue;
      // its news is then dropped.
      if (!request || request->cancelled_) return;
      request->status_ = status;
      request->resumed_ = resumedBytes;
      if (length > 0) {
        DownloadManager& manager = sharedManager();
        manager.delegateOf(*request).requestReceivedResponseHeaders(*request, length);
        // The manager's own answer to the headers already cancels for lack of space. Another
        // delegate need not, so the request is cancelled here if it still stands.
        if (!room && !request->cancelled_) request->clearDelegatesAndCancel();
      }
    });
  });
  download.setProgressHandler([weak](const HttpProgress& progress) {
    DispatchQueue::main().async([weak, progress] {
      auto request = weak.lock();
      if (!request || request->cancelled_) return;
      request->bytesOnDisk_ = progress.bytesReceived;
      request->expectedBytes_ = progress.bytesExpectedToReceive;
      request->updateProgress();
    });
  });
  // Told before the transfer is launched, so it comes ahead of any headers or progress.
  delegateOf(*request).requestStarted(*request);
  // The transfer runs on a global queue with the request's own token (the head
  // handler above stops it there), the end told on the main thread.
  MainQueueReply::run(DispatchQueue::global(), [download, cancel] { return download.start(cancel); },
                      [weak](HttpResponse response) { sharedManager().transferEnded(weak.lock(), response); });
}

void DownloadManager::transferEnded(const std::shared_ptr<DownloadVideoRequest>& request, const HttpResponse& response) {
  if (!request) return;
  request->running_ = false;
  // A cancelled request tells nobody and is just taken out, so the state stored by a pause is not
  // overwritten here.
  if (!request->cancelled_) {
    request->status_ = response.statusCode;
    request->complete_ = response.succeeded();
    // A complete file is measured in the videos folder, a partial one where it still lies, in the
    // temporary folder.
    request->bytesOnDisk_ = downloadFileSize(request->complete_ ? request->destination_ : request->temporary_);
    // Only time-outs are repeated. With 3 retries the runs numbered 1, 2 and 3 may be followed by
    // another and a time-out of run 4 is a failure, four runs in all. The request stays in
    // `requests_`, ahead of those added later.
    if (response.failed() && response.errorCode == NetError::kTimedOut && request->attempts_ <= request->retries_) {
      startWaitingRequests();  // runs it again, from what is on disk
      return;
    }
    DownloadVideoRequestDelegate& delegate = delegateOf(*request);
    if (response.failed()) delegate.requestFailed(*request);
    else delegate.requestFinished(*request);
  }
  ended(request);
}

void DownloadManager::ended(const std::shared_ptr<DownloadVideoRequest>& request) {
  // Erased before others start: its `running_` is false by now, so it would otherwise be picked up
  // and run again.
  requests_.erase(std::remove(requests_.begin(), requests_.end(), request), requests_.end());
  startWaitingRequests();
  if (requests_.empty()) queueComplete();
}

void DownloadManager::queueComplete() { queueExists_ = false; }

void DownloadManager::requestReceivedResponseHeaders(DownloadVideoRequest& request, int64_t contentLength) {
  videoInfo& video = *request.videoItem;
  // The announced length covers only what is still to come: 70 bytes after 30 resumed ones make a
  // total of 100. The space check below likewise asks only for the rest.
  video.m_total_size = contentLength + request.resumedBytes();
  fvVideoSqlite().updateVideoTotalSize(video);
  if (haveEnoughSpaceForDownload(contentLength)) return;
  video.m_download_status = 4;
  storeDownloadState(video);
  showNotice();
  // Cancelling also keeps `transferEnded` from reporting later and replacing the state just
  // stored.
  request.clearDelegatesAndCancel();
}

void DownloadManager::requestFinished(DownloadVideoRequest& request) {
  videoInfo& video = *request.videoItem;
  // Only a whole file reaches the videos folder; anything else stays in the
  // temporary one for the resume.
  video.m_download_status = request.isComplete() ? 3 : 4;
  // Reached by any uncancelled transfer that did not fail, so a status such as 404 arrives here as
  // well. The error code lets a file that is not there pass quietly.
  if (request.responseStatusCode() == 404) {
    std::error_code ec;
    fs::remove(request.destinationPath(), ec);
  }
  video.m_downloaded_size = request.bytesOnDisk();
  storeDownloadState(video);
}

void DownloadManager::requestFailed(DownloadVideoRequest& request) {
  videoInfo& video = *request.videoItem;
  video.m_download_status = 4;
  // `transferEnded` has just measured the temporary file, so the stored size is what a later
  // request can resume from.
  video.m_downloaded_size = request.bytesOnDisk();
  storeDownloadState(video);
}

void DownloadManager::deleteFromeSql(const std::shared_ptr<videoInfo>& video) {
  // Removes the record alone; `removeFileAndRecord` takes the files too.
  if (video) fvVideoSqlite().deleteFromLocalVideos({video});
}

void DownloadManager::postStatusChangedNotification() {
  NSNotificationCenter::defaultCenter().postNotificationName(kVideoDownloadStatusChange);
}

void DownloadManager::removeFileAndRecord(const std::vector<std::shared_ptr<videoInfo>>& videos) {
  fvVideoSqlite().deleteFromLocalVideos(videos);
  for (const auto& video : videos) {
    const auto name = video ? fileNameOf(*video) : std::nullopt;
    // Without a usable name the files are skipped and the loop goes on. Both folders are tried, as
    // the video may be whole or partial, and a missing file is no error.
    if (!name) continue;
    std::error_code ec;
    fs::remove(destinationPath() + "/" + *name, ec);
    fs::remove(temporaryPath() + "/" + *name, ec);
  }
}

void DownloadManager::updateVideoDownloadState(const videoInfo& video) { storeDownloadState(video); }

void DownloadManager::cancelDownload(const std::shared_ptr<videoInfo>& video) {
  if (!video) return;
  for (const auto& request : requests_) {
    const videoInfo& item = *request->videoItem;
    // Cancelling leaves `requests_` itself unchanged, so the loop may go on over it.
    if (item.m_series_id == video->m_series_id && item.m_video_id == video->m_video_id) request->clearDelegatesAndCancel();
  }
  removeFileAndRecord({video});
  postStatusChangedNotification();
}

void DownloadManager::pauseDownload(videoInfo& video) {
  for (const auto& request : requests_) {
    const videoInfo& item = *request->videoItem;
    if (request->cancelled_ || item.m_series_id != video.m_series_id || item.m_video_id != video.m_video_id) continue;
    // A request that has not run yet still says 0 bytes though an earlier one may have left a
    // partial file; with 0 and 500 the 500 is stored. The caller's `video` is updated, which need
    // not be the request's own object.
    video.m_downloaded_size = std::max(request->bytesOnDisk(), downloadFileSize(request->temporaryPath()));
    video.m_download_status = 2;
    storeDownloadState(video);
    request->clearDelegatesAndCancel();
  }
  postStatusChangedNotification();
}

std::shared_ptr<DownloadVideoRequest> DownloadManager::findRequestInDownloadQueue(const videoInfo& video) const {
  for (const auto& request : requests_) {
    const videoInfo& item = *request->videoItem;
    // A cancelled request may linger until its transfer ends; passing over it lets a newer one for
    // the same video be found.
    if (!request->cancelled_ && item.m_series_id == video.m_series_id && item.m_video_id == video.m_video_id) {
      return request;
    }
  }
  return nullptr;
}

void DownloadManager::clearAllDownloadProgressDelegate() {
  // Only the progress receivers go; the downloads and their delegates carry on.
  for (const auto& request : requests_) request->progressReceiver = nullptr;
}

void DownloadManager::resetForTests() {
  for (const auto& request : requests_) request->clearDelegatesAndCancel();
  requests_.clear();
  queueExists_ = false;
  warnAboutCellular_ = true;
  stopWatching();
  alert_.reset();
}
