/*
 * Draws one video's download row and turns taps and download callbacks into what the row shows and
 * what the store keeps. A row is bound to a video, looks for a request already queued for it and,
 * if there is one, takes over its callbacks; otherwise it shows the state saved in the record.
 * Having a request is what decides whether a tap pauses or starts. The saved status is 1 once
 * queued, 2 when paused, 3 when complete and 4 when failed, and changes are made on the shared
 * video record before it is written to the database.
 */
#include "app/player/screens/downloads/VideoDownloadDoingCell.h"

#include <cstdio>
#include <filesystem>

#include "app/academic/data/records/videoInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/widgets/downloadingProgressView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr double kDoingCellMiB = 1048576.0;

std::shared_ptr<UILabel> doingCellLabel(NSTextAlignment alignment) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(12));
  label->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  label->setTextAlignment(alignment);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

}  // namespace

VideoDownloadDoingCell::VideoDownloadDoingCell(const std::string& reuseIdentifier)
    : View(UITableViewCellStyleDefault, reuseIdentifier) {
  titleLabel_ = doingCellLabel(NSTextAlignmentLeft);
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setLineBreakMode(NSLineBreakByTruncatingTail);
  progressLabel_ = doingCellLabel(NSTextAlignmentRight);
  statusLabel_ = doingCellLabel(NSTextAlignmentRight);
  statusIcon_ = std::make_shared<UIImageView>(CGRectZero);
  progressBar_ = std::make_shared<downloadingProgressView>(CGRectZero);
  for (const std::shared_ptr<UIView>& part : std::initializer_list<std::shared_ptr<UIView>>{
           titleLabel_, progressLabel_, statusLabel_, statusIcon_, progressBar_}) {
    contentView().addSubview(part);
  }
  show(Look::Paused);
}

// Weak pointers to this row have already expired when its destructor runs. A delegate that is
// still alive therefore belongs to another object that has taken the request over, and its
// receiver must be left in place.
VideoDownloadDoingCell::~VideoDownloadDoingCell() {
  // The download goes on without the row: the queue is its delegate again.
  if (request_ && request_->delegate.expired()) {
    request_->delegate.reset();
    request_->progressReceiver = nullptr;
  }
}

// Binding the same record object again does nothing, so a row in progress keeps its request and
// look. The comparison is by pointer, not by video id.
void VideoDownloadDoingCell::setContent(std::shared_ptr<videoInfo> video) {
  if (!video || video == object_) return;
  object_ = std::move(video);
  request_.reset();
  titleLabel_->setText(object_->m_video_name);
  if (auto queued = DownloadManager::sharedManager().findRequestInDownloadQueue(*object_)) {
    request_ = queued;
    // The receiver must be in place before updateProgress below, or progress reported there would
    // not reach this row.
    takeOver(*queued);
    if (queued->isRunning()) {
      show(Look::Downloading);
      queued->updateProgress();
    } else {
      show(Look::Waiting);
    }
    return;
  }
  // With no queued request, every status but 4 shows as paused. That includes a saved 1, so a tap
  // starts the download again.
  show(object_->m_download_status == 4 ? Look::Failed : Look::Paused);
  // Guards the division while the size is still unknown. With 30 of 120 bytes saved, the bar
  // stands at 0.25.
  if (object_->m_total_size > 0) {
    progressBar_->setProgress(static_cast<double>(object_->m_downloaded_size) / static_cast<double>(object_->m_total_size));
  }
}

// The receiver holds the row weakly, so a long download doesn't keep a discarded row alive.
// Sharing object_ with the request lets both work on one record.
void VideoDownloadDoingCell::takeOver(DownloadVideoRequest& request) {
  request.delegate = std::static_pointer_cast<DownloadVideoRequestDelegate>(self());
  std::weak_ptr<VideoDownloadDoingCell> weak = self();
  request.progressReceiver = [weak](float progress) {
    if (auto row = weak.lock()) row->showProgress(progress);
  };
  request.videoItem = object_;
}

// A request that is still waiting counts too, so tapping a waiting row pauses it.
void VideoDownloadDoingCell::startOrPauseDownload() {
  if (request_) pause();
  else start();
}

void VideoDownloadDoingCell::start() {
  if (!object_) return;
  auto request = DownloadVideoRequest::forVideo(object_);
  if (!request) return;
  // The look and the callbacks are set before the request is queued, so a start reported during
  // addRequest would not be overwritten by the waiting look.
  show(Look::Waiting);
  request_ = request;
  takeOver(*request);
  DownloadManager::sharedManager().addRequest(request);
  object_->m_download_status = 1;
  fvVideoSqlite().updateVideoDownloadStatus(*object_);
}

void VideoDownloadDoingCell::pause() {
  show(Look::Paused);
  // The byte count has to be read before forgetRequest, which empties request_.
  object_->m_downloaded_size = request_->bytesOnDisk();
  forgetRequest();
  object_->m_download_status = 2;
  fvVideoSqlite().updateVideoDownloadStatus(*object_);
}

void VideoDownloadDoingCell::forgetRequest() {
  if (request_) request_->clearDelegatesAndCancel();
  request_.reset();
}

// Takes a fraction of the whole file, not a byte count: 0.25 of 52428800 bytes reads "12.5/50.0M".
void VideoDownloadDoingCell::showProgress(float progress) {
  progressBar_->setProgress(progress);
  const double total = static_cast<double>(object_ ? object_->m_total_size : 0);
  char text[64];
  std::snprintf(text, sizeof text, "%.1f/%.1fM", total * progress / kDoingCellMiB, total / kDoingCellMiB);
  progressLabel_->setText(text);
}

void VideoDownloadDoingCell::show(Look look) {
  look_ = look;
  // Both tables are indexed by the numeric value of Look, so a change to the order of its
  // enumerators must be made here too.
  static constexpr const char* kStatus[] = {"等待", "", "下载出错", "已暂停"};
  static constexpr const char* kIcon[] = {"class_download_wait.png", "class_download_start.png",
                                          "class_download_pause.png", "class_download_pause.png"};
  const auto index = static_cast<size_t>(look);
  statusLabel_->setText(kStatus[index]);
  // The two labels share one frame, so exactly one of them is visible at a time.
  statusLabel_->setHidden(look == Look::Downloading);
  progressLabel_->setHidden(look != Look::Downloading);
  statusIcon_->setImage(UIImage::imageNamed(kIcon[index]));
}

void VideoDownloadDoingCell::requestStarted(DownloadVideoRequest&) { show(Look::Downloading); }

void VideoDownloadDoingCell::requestReceivedResponseHeaders(DownloadVideoRequest& request, int64_t contentLength) {
  // A resumed transfer announces only the remaining bytes: 70 announced after 30 resumed gives a
  // total of 100. The space check below uses the announced part alone, since the rest is already
  // on disk.
  const int64_t total = contentLength + request.resumedBytes();
  if (total != object_->m_total_size) {
    object_->m_total_size = total;
    if (auto d = delegate_.lock()) d->downloadDidGetVideoSize(*this);
  }
  fvVideoSqlite().updateVideoTotalSize(*object_);
  if (DownloadManager::haveEnoughSpaceForDownload(contentLength)) return;
  object_->m_download_status = 4;
  alert_ = UIAlertView::create("", kNoSpaceMessage, {}, std::string("确定"));
  alert_->show();
  // Cancelling also empties request_, so the next tap makes a new request instead of pausing this
  // one.
  forgetRequest();
  show(Look::Failed);
  fvVideoSqlite().updateVideoDownloadStatus(*object_);
}

void VideoDownloadDoingCell::requestFinished(DownloadVideoRequest& request) {
  // Only a whole file reaches the videos folder (the queue's downloads see to it).
  if (request.isComplete()) {
    object_->m_download_status = 3;
    object_->m_downloaded_size = object_->m_total_size;
  } else {
    object_->m_download_status = 4;
    object_->m_downloaded_size = request.bytesOnDisk();
    show(Look::Failed);
    if (request.responseStatusCode() == 404) {
      std::error_code ec;
      // The error_code overload reports a failed removal through ec instead of throwing; the
      // result is ignored.
      std::filesystem::remove(request.destinationPath(), ec);
    }
  }
  request_.reset();
  fvVideoSqlite().updateVideoDownloadStatus(*object_);
  // The delegate is told last, when the request is released and status 3 is stored, so a list
  // rebuilt from the database in downloadDone finds the video finished.
  if (object_->m_download_status == 3) {
    if (auto d = delegate_.lock()) d->downloadDone(*this);
  }
}

void VideoDownloadDoingCell::requestFailed(DownloadVideoRequest& request) {
  request_.reset();
  show(Look::Failed);
  object_->m_download_status = 4;
  // The partial size is saved so that setContent can draw the bar where the download stopped.
  object_->m_downloaded_size = request.bytesOnDisk();
  fvVideoSqlite().updateVideoDownloadStatus(*object_);
}

void VideoDownloadDoingCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect box = contentView().bounds();
  const CGFloat w = box.size.width, h = box.size.height;
  titleLabel_->setFrame(CGRectMake(10, 4, 190, h - 8));
  statusIcon_->setFrame(CGRectMake(w - 30, (h - 25) / 2, 25, 25));
  // The text ends 5 points before the icon. At a width of 320 it spans 205 to 285, the icon starts
  // at 290 and the title ends at 200; a narrower row would make title and text overlap.
  const CGRect text = CGRectMake(w - 30 - 85, (h - 15) / 2, 80, 15);
  statusLabel_->setFrame(text);
  progressLabel_->setFrame(text);
  progressBar_->setFrame(CGRectMake(0, h - 2, w, 2));
}
