/*
 * Drives the download mask and progress bar of a cell. attach builds both views and must come
 * before showProgress or hideStateUI, which use them unchecked. Once initTimer has run, each tick
 * compares the followed controller's byte count with the last one seen and feeds the difference to
 * the averaged rate in the label.
 */
#include "app/shelf/screens/gridsview/GridCellDownloadLook.h"

#include <algorithm>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/download/downloadController.h"
#include "app/shelf/screens/download/downloadMaskView.h"
#include "app/shelf/data/download/downloadRate.h"
#include "platform/core/Format.h"
#include "platform/core/NSTimer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressView.h"

GridCellDownloadLook::GridCellDownloadLook() : rate_(std::make_unique<downloadRate>()) {}

GridCellDownloadLook::~GridCellDownloadLook() {
  // The run loop keeps a scheduled repeating timer alive, so dropping the pointer alone would not
  // stop it.
  if (timer_) timer_->invalidate();
}

void GridCellDownloadLook::attach(UIView& cell, UIView& cover, CGRect maskFrame, CGRect barFrame) {
  if (!maskView_) {
    maskView_ = std::make_shared<downloadMaskView>();
    maskView_->view()->setFrame(maskFrame);
    cover.addSubview(maskView_->sharedViewHandle());
  }
  if (!progressView_) {
    progressView_ = std::make_shared<UIProgressView>(barFrame);
    cell.addSubview(progressView_);
  }
}

void GridCellDownloadLook::follow(std::shared_ptr<book_info> book, std::shared_ptr<downloadController> controller) {
  book_ = std::move(book);
  controller_ = std::move(controller);
}

void GridCellDownloadLook::setMaskView(int look) {
  if (!maskView_) return;
  UIImageView* state = maskView_->status_view();
  UILabel* label = maskView_->m_lbl_state();
  // Look 1 swaps only the image, keeping the label and the rate samples; any other look clears the
  // samples, and only -1 leaves a text.
  if (look == 1) {
    if (state) state->setImage(UIImage::imageNamed(downloadMaskView::kDownloadingImage));
    return;
  }
  if (label) label->setText(look == -1 ? kDownloadFailed : "");
  rate_->resetArray();
  if (state) state->setImage(UIImage::imageNamed(downloadMaskView::kPausedImage));
}

void GridCellDownloadLook::showProgress(float progress) {
  progressView_->setHidden(false);
  progressView_->setProgress(progress);
  maskView_->view()->setHidden(false);
}

void GridCellDownloadLook::hideStateUI() {
  progressView_->setHidden(true);
  maskView_->view()->setHidden(true);
}

void GridCellDownloadLook::initTimer() {
  if (timer_) return;
  // A strong capture would form a cycle through timer_ and the destructor would never run. The
  // object must already be owned by a shared_ptr, or the weak pointer is empty and ticks do
  // nothing.
  const std::weak_ptr<GridCellDownloadLook> weak = weak_from_this();
  timer_ = NSTimer::scheduledTimerWithTimeInterval(1.0, true, [weak](NSTimer&) {
    if (const auto look = weak.lock()) look->runTimer();
  });
}

void GridCellDownloadLook::runTimer() {
  ++escTime_;
  if (!book_ || (book_->m_n_status != 2 && book_->m_n_status != 5)) return;
  displayDownloadRate();
}

void GridCellDownloadLook::displayDownloadRate() {
  UILabel* label = maskView_ ? maskView_->m_lbl_state() : nullptr;
  if (!label) return;
  const int64_t received = controller_ ? static_cast<int64_t>(controller_->m_rate_bytes()) : 0;
  // Going from 3000 to 5000 bytes gives a sample of 2000. If the count drops to 500, as with
  // another controller, the sample is negative: old samples are cleared, 0 is added and counting
  // resumes from 500.
  const int64_t sample = received - lastReceivedBytes_;
  if (sample < 0) rate_->resetArray();
  rate_->addNewRate(static_cast<int32_t>(std::max<int64_t>(sample, 0)));
  lastReceivedBytes_ = received;
  const int32_t status = book_ ? book_->m_n_status : -1;
  // Status 5 passes the check in runTimer, so its samples are still taken, but its label stays
  // blank.
  label->setText(status == 2 || status == 0 ? stringWithFormat(kRateFormat, rate_->getAverageRate()) : "");
}
