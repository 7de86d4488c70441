/*
 * Builds the transfer band once and then updates it from the upload it currently follows. A new
 * upload resets the bar, shows its file name and starts the dots; the upload then reports back
 * through the delegate methods. Success and failure both end in the same step, which shows the
 * running counts and stops the dots. The counts last as long as the view and are not reset by a
 * new upload.
 */
#include "app/shelf/screens/WiFiTransfer/TransferView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/shelf/screens/WiFiTransfer/BookUploadProgress.h"
#include "app/shelf/screens/WiFiTransfer/TransferIndicator.h"
#include "platform/core/Format.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace transfer_view {

constexpr CGFloat kBarWidth = 220;

std::shared_ptr<UILabel> centredLabel(CGRect frame, const std::string& text, double size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(color);
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

std::shared_ptr<UIImageView> picture(CGRect frame, const char* name) {
  auto view = std::make_shared<UIImageView>(frame);
  view->setImage(UIImage::imageNamed(name));
  view->setContentMode(UIViewContentModeScaleAspectFit);
  return view;
}

}  // namespace transfer_view

TransferView::TransferView(CGRect frame) : UIView(frame) { build(); }

std::shared_ptr<TransferView> TransferView::initWithFrame(CGRect frame) { return std::make_shared<TransferView>(frame); }

void TransferView::build() {
  namespace d = transfer_view;
  const CGFloat width = frame().size.width;
  const UIColor paleBlue = UIColor::colorWithRGB255(212, 239, 254, 1);
  addSubview(d::picture(CGRectMake(60, 35, 47, 37), kComputerImage));
  addSubview(d::picture(CGRectMake(width - 107, 35, 47, 37), kPhoneImage));
  indicator_ = std::make_shared<TransferIndicator>(CGRectMake(115, 48, width - 214, 10));
  addSubview(indicator_);
  // Centred by its fixed width: a band 320 wide puts the bar at x = 50.
  progress_ = std::make_shared<BookUploadProgress>(CGRectMake((width - d::kBarWidth) / 2, 92, d::kBarWidth, 2));
  progress_->setBackgroundColor(paleBlue);
  progress_->setForegroundColor(UIColor::colorWithRGB255(14, 111, 231, 1));
  addSubview(progress_);
  // The labels hang off the bar, so moving it moves them too: 92 + 2 + 5 puts the title at 99 and
  // the second line at 124.
  const CGFloat titleTop = CGRectGetMaxY(progress_->frame()) + 5;
  mainTitle_ = d::centredLabel(CGRectMake(0, titleTop, width, 20), kConnectedTitle, 14, UIColor::whiteColor());
  mainTitle_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  addSubview(mainTitle_);
  subTitle_ = d::centredLabel(CGRectMake(0, titleTop + 25, width, 20), kKeepOpenHint, 12, paleBlue);
  subTitle_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  addSubview(subTitle_);
}

void TransferView::handleNewUpload(const std::shared_ptr<UploadingFile>& upload) {
  // A null upload leaves the current display and delegate as they are.
  if (!upload) return;
  upload_ = upload;
  // shared_from_this needs the view to be owned by a shared_ptr already, so an instance on the
  // stack cannot take uploads.
  upload->setDelegate(std::static_pointer_cast<TransferView>(shared_from_this()));
  mainTitle_->setText(upload->fileName());
  subTitle_->setText(kKeepOpenHint);
  progress_->setProgress(0);
  indicator_->startAnimating();
  isUploading_ = true;
}

void TransferView::setProgress(double progress) {
  // The cap matters because the bar ignores values above 1: a report of 1.02 would otherwise leave
  // it at its last position.
  progress_->setProgress(progress < 1 ? progress : 1);
  if (progress < 1) return;
  // Each report of 1 or more counts as one finished upload; smaller values only move the bar.
  ++sucessedCount_;
  showCounts();
}

void TransferView::uploadFailed() {
  // A failed upload fills the bar as well, so only the counts tell the two outcomes apart.
  progress_->setProgress(1);
  ++failedCount_;
  showCounts();
}

void TransferView::showCounts() {
  // This replaces the keep-open hint, which returns with the next upload.
  subTitle_->setText(stringWithFormat(kCountsFormat, sucessedCount_, failedCount_));
  isUploading_ = false;
  indicator_->stopAnimating();
}
