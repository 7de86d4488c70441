/*
 * Draws three kinds of row with one cell class: a disk with its cover, a file in a list and an
 * upload in progress. The kind is fixed at construction and decides which subviews exist, so the
 * accessory button and the progress bar can be null. Each bindDataInfor overload ignores a cell of
 * the wrong kind. A transfer cell keeps its record and reads it again on a repeating timer, so
 * progress written into that record shows up without another bind. Covers load separately and are
 * checked against the current address on arrival.
 */
#include "app/cloud/screens/CloudStorgeTableViewCell.h"

#include "app/cloud/screens/CloudRows.h"
#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/cloud/data/records/CloudStorgeInfor.h"
#include "platform/core/Format.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Strings.h"
#include "platform/kits/ImageCache.h"
#include "platform/kits/WebImageManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressView.h"

namespace cloud_cell_detail {

constexpr double kRefreshInterval = 0.5;

// Division drops the remainder: 1536 bytes give 1KB and 1023 give 0KB.
std::string kilobytes(uint64_t bytes) { return std::to_string(bytes / 1024) + "KB"; }

}  // namespace cloud_cell_detail

CloudStorgeTableViewCell::CloudStorgeTableViewCell(int32_t cellType, const std::string& reuseIdentifier, CGFloat width)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier), cellType_(cellType), width_(width) {
  setBackgroundColor(UIColor::clearColor());
  contentView().setBackgroundColor(UIColor::clearColor());
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  buildViews(width);
  // The timer starts before a record is bound; until then updateUI returns at once.
  if (cellType_ == kTransferCell) startTimer();
}

CloudStorgeTableViewCell::~CloudStorgeTableViewCell() { stopTimer(); }

void CloudStorgeTableViewCell::buildViews(CGFloat w) {
  UIView& content = contentView();
  maskImage_ = std::make_shared<UIImageView>(CGRectZero);
  // Widths follow from the left edge. With w at 320, a disk title runs from 65 to 310, and a
  // transfer or file title from 47 to 265, just short of the button at 270.
  if (cellType_ == kDiskCell) {
    leftImageView_ = std::make_shared<UIImageView>(CGRectMake(10, 10, 50, 50));
    maskImage_->setFrame(CGRectMake(10, 10, 50, 50));
    titleLabel_ = CloudRows::label(CGRectMake(65, 10, w - 75, 25), 14, 0.2);
    subALabel_ = CloudRows::label(CGRectMake(65, 35, w - 75, 25), 12, 0.4);
  } else if (cellType_ == kTransferCell) {
    leftImageView_ = std::make_shared<UIImageView>(CGRectMake(10, 10, 32, 32));
    titleLabel_ = CloudRows::label(CGRectMake(47, 10, w - 102, 16), 14, 0.2);
    subALabel_ = CloudRows::label(CGRectMake(47, 28, w - 102, 14), 12, 0.4);
  } else {
    // Any other type gets the file layout. The 32-point icon is centred in a 60-point row: (60 -
    // 32) / 2 = 14.
    leftImageView_ = std::make_shared<UIImageView>(CGRectMake(10, 14, 32, 32));
    titleLabel_ = CloudRows::label(CGRectMake(47, 14, w - 102, 16), 14, 0.2);
    subALabel_ = CloudRows::label(CGRectMake(47, 32, w - 102, 14), 12, 0.4);
  }
  content.addSubview(leftImageView_);
  content.addSubview(maskImage_);
  content.addSubview(titleLabel_);
  content.addSubview(subALabel_);
  // A disk cell has no accessory button, which is why the methods that use it test for null.
  if (cellType_ == kDiskCell) return;
  accessoryBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Top 10 in a transfer row; centred in the 60-point file row, which is the same.
  accessoryBtn_->setFrame(CGRectMake(w - 50, 10, 50, 40));
  accessoryBtn_->setImageEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 0));
  // The button is the cell's own, so the action never outlives it.
  accessoryBtn_->addTarget([this](UIControl&, UIEvent*) { accessoryTapped(); }, UIControlEventTouchUpInside);
  content.addSubview(accessoryBtn_);
  if (cellType_ != kTransferCell) return;
  // A progress bar keeps its own height whatever the frame asks (10 here), doubled by the scale below.
  progessView_ = std::make_shared<UIProgressView>(CGRectMake(10, 46, w - 20, UIProgressView::kHeight));
  progessView_->setProgressTintColor(UIColor::colorWithRGB255(14, 111, 231));
  progessView_->setTrackTintColor(UIColor::colorWithWhite(0.698, 1));
  progessView_->setTransform(CGAffineTransformMakeScale(1, 2));
  content.addSubview(progessView_);
}

void CloudStorgeTableViewCell::accessoryTapped() {
  // Selected stands for done, so a finished row swallows further taps until
  // setAccessoryStatusDefault is called.
  if (!accessoryBtn_ || accessoryBtn_->isSelected()) return;
  if (auto delegate = delegate_.lock()) delegate->didSelectedAccessoryButtonInCellAtIndexPath(indexPath_);
}

void CloudStorgeTableViewCell::setAccessoryStatusDefault() {
  if (accessoryBtn_) accessoryBtn_->setSelected(false);
}

void CloudStorgeTableViewCell::setAccessoryStatusDone() {
  if (accessoryBtn_) accessoryBtn_->setSelected(true);
}

// Case is ignored, so PDF and pdf share an icon. An unknown or empty suffix gives an empty name,
// which the caller turns into no image.
std::string CloudStorgeTableViewCell::iconNameForSuffix(const std::string& suffix) {
  const std::string lower = Strings::asciiLowercase(suffix);
  if (lower == "epub") return "cs_res_epub.png";
  if (lower == "pdz") return "cs_res_pdz.png";
  if (lower == "pdzx") return "cs_res_pdzx.png";
  if (lower == "pdf") return "cs_res_pdf.png";
  if (lower == "txt") return "cs_res_txt.png";
  if (lower == "docx" || lower == "doc") return "cs_res_word.png";
  return "";
}

void CloudStorgeTableViewCell::bindDataInfor(const std::shared_ptr<CloudStorgeInfor>& disk) {
  if (cellType_ != kDiskCell || !disk) return;
  disk_ = disk;
  titleLabel_->setText(disk->csName);
  if (!disk->csBrief.empty()) {
    // Both frames are set again because a reused cell may still have the layout for a disk without
    // a brief, where the second label has no size.
    titleLabel_->setFrame(CGRectMake(65, 10, width_ - 75, 25));
    subALabel_->setFrame(CGRectMake(65, 35, width_ - 75, 25));
    subALabel_->setHidden(false);
    subALabel_->setText(disk->csBrief);
  } else {
    // The name alone stands centred beside the cover.
    subALabel_->setText("");
    subALabel_->setHidden(true);
    subALabel_->setFrame(CGRectZero);
    titleLabel_->setFrame(CGRectMake(65, 10, width_ - 75, 50));
  }
}

void CloudStorgeTableViewCell::bindDataInfor(const std::shared_ptr<CSResourceInfor>& resource) {
  if (cellType_ == kDiskCell || !resource) return;
  resource_ = resource;
  const std::string icon = iconNameForSuffix(resource->resFileSuffix);
  // Setting null matters in a reused cell: it removes the icon of the record shown before.
  leftImageView_->setImage(icon.empty() ? nullptr : UIImage::imageNamed(icon));
  titleLabel_->setText(resource->resName);
  if (cellType_ == kFileCell) {
    subALabel_->setText(resource->resSource.empty()
                            ? resource->resFileSize
                            : stringWithFormat(kFromFormat, resource->resFileSize, resource->resSource));
    return;
  }
  const int64_t state = resource->resStatus;
  // A reused cell may have had its timer stopped by a finished upload, so a waiting or running one
  // starts it again. A status outside the five named here leaves the timer as it is.
  if (state == CSResourceInfor::kWaiting || state == CSResourceInfor::kUploading) {
    startTimer();
  } else if (state == CSResourceInfor::kUploaded || state == CSResourceInfor::kFailed ||
             state == CSResourceInfor::kPaused) {
    stopTimer();
  }
  // Draws the new record now instead of half a second later at the next tick.
  updateUI();
}

void CloudStorgeTableViewCell::updateUI() {
  if (cellType_ != kTransferCell || !resource_) return;
  const CSResourceInfor& r = *resource_;
  std::string button;
  switch (r.resStatus) {
    case CSResourceInfor::kUploaded:
      subALabel_->setText(stringWithFormat("%@\t\t%@", r.resFileSize, r.resUploadDate));
      progessView_->setProgress(1);
      progessView_->setHidden(true);
      // When a tick finds the upload finished, it draws the final state and ends the refreshing.
      // The button name stays empty, so the button's image is cleared below.
      stopTimer();
      break;
    case CSResourceInfor::kWaiting:
      subALabel_->setText(r.resFileSize);
      progessView_->setProgress(0);
      progessView_->setHidden(false);
      button = "cs_download_wait.png";
      break;
    case CSResourceInfor::kUploading:
      subALabel_->setText(cloud_cell_detail::kilobytes(r.resProgressSize) + "/" +
                          cloud_cell_detail::kilobytes(r.resTotalSize));
      // A total of 0 shows an empty bar instead of dividing by zero. With 512 of 2048 bytes the
      // bar stands at 0.25, while the text reads 0KB/2KB.
      progessView_->setProgress(r.resTotalSize == 0 ? 0.f
                                                    : static_cast<float>(static_cast<double>(r.resProgressSize) /
                                                                         static_cast<double>(r.resTotalSize)));
      progessView_->setHidden(false);
      button = "cs_upload_start.png";
      break;
    case CSResourceInfor::kFailed:
    case CSResourceInfor::kPaused:
      subALabel_->setText(stringWithFormat("%@\t\t%@", r.resFileSize,
                                           r.resStatus == CSResourceInfor::kFailed ? kFailedText : kPausedText));
      progessView_->setHidden(false);
      button = "cs_download_pause.png";
      stopTimer();
      break;
    default:
      // An unknown status leaves the labels, the bar and the button as they were.
      return;
  }
  accessoryBtn_->setImage(button.empty() ? nullptr : UIImage::imageNamed(button), UIControlStateNormal);
}

bool CloudStorgeTableViewCell::isRefreshing() const { return timer_ && timer_->isValid(); }

void CloudStorgeTableViewCell::startTimer() {
  // One timer at a time: a second would overwrite the pointer to the first, which would go on
  // firing with no way to stop it from here.
  if (isRefreshing()) return;
  // The cell stops its timer when it goes, so the block never meets a dead cell.
  timer_ = NSTimer::scheduledTimerWithTimeInterval(cloud_cell_detail::kRefreshInterval, true,
                                                   [this](NSTimer&) { updateUI(); });
}

void CloudStorgeTableViewCell::stopTimer() {
  // Invalidating comes first because the run loop keeps a scheduled timer alive; dropping the
  // pointer alone would not stop it. Calling this without a timer does nothing.
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void CloudStorgeTableViewCell::downloadCoverWithURL(const std::string& address) {
  if (address.empty()) {
    // Forgetting the address also makes a download still under way fail the comparison in its
    // block, so it cannot replace the default cover.
    coverAddress_.clear();
    leftImageView_->setImage(UIImage::imageNamed(kDefaultCover));
    return;
  }
  // Binding the same disk again keeps the picture in place and starts no second download.
  if (address == coverAddress_) return;
  // The address is stored before the request, since the completion block compares against it.
  coverAddress_ = address;
  leftImageView_->setImage(nullptr);
  WebImageManager& images = WebImageManager::shared();
  if (auto cached = images.imageCache().imageForKey(WebImageManager::cacheKeyForURL(address))) {
    leftImageView_->setImage(cached);
    return;
  }
  leftImageView_->setImage(UIImage::imageNamed(kDefaultCover));
  // The block holds a raw pointer to the cell, and this token tells whether the cell still exists.
  // The expiry test has to come before any member is read.
  std::weak_ptr<int> alive = alive_;
  images.downloadImage(address, 0, [this, alive, address](const WebImageResult& result) {
    if (alive.expired() || !result.image || !result.finished) return;
    // A late picture stays out of a cell that shows another disk or left its table.
    if (address != coverAddress_ || !superview()) return;
    leftImageView_->setImage(result.image);
  });
}
