#include "app/widgets/QMUploadLogoPanels.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/widgets/QMUploadLogoView.h"
#include "app/widgets/downloadingProgressView.h"
#include "platform/core/Format.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

UIColor uploadPanelTextColor() { return UIColor::colorWithRGB255(102, 102, 102); }

std::shared_ptr<UILabel> uploadPanelLabel(CGRect frame, double fontSize, const std::string& text) {
  auto label = std::make_shared<UILabel>(frame);
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextColor(uploadPanelTextColor());
  label->setFont(getDefaultFontWithSize(fontSize));
  label->setText(text);
  return label;
}

std::shared_ptr<UILabel> uploadOutcomeLabel(double fontSize, const std::string& text) {
  auto label = uploadPanelLabel(CGRectMake(37, 22.5, 173, 30), fontSize, text);
  label->setNumberOfLines(2);
  label->setLineBreakMode(NSLineBreakByCharWrapping);
  return label;
}

std::shared_ptr<UIImageView> uploadPanelIcon(const char* name) {
  auto icon = std::make_shared<UIImageView>(CGRectMake(10, 26.5, 22, 22));
  icon->setImage(UIImage::imageNamed(name));
  return icon;
}

}  // namespace

QMUploadLogoPanels::QMUploadLogoPanels(Host host) : host_(std::move(host)) {
  UIView& layer = *host_.layer;
  const CGSize size = layer.bounds().size;
  const bool large = Device::isIphone6plus();
  dimmingButton_ = std::make_shared<UIButton>(CGRectMake(0, 0, size.width, size.height));
  dimmingButton_->setBackgroundColor(UIColor::colorWithWhite(0, 0.7));
  dimmingButton_->setHidden(true);
  dimmingButton_->addTarget([close = host_.closePressed](UIControl&, UIEvent*) { close(); },
                            UIControlEventTouchUpInside, this);
  layer.addSubview(dimmingButton_);

  const CGRect frame = CGRectMake((size.width - kPanelWidth) / 2, (size.height - kPanelHeight) / 2, kPanelWidth,
                                  kPanelHeight);
  uploadingPanel_ = makePanel(frame);
  uploadingPanel_->addSubview(
      uploadPanelLabel(CGRectMake(10, 22.5, 150, 15), large ? 13 : 12, QMUploadLogoView::kUploadingText));
  percentageLabel_ = uploadPanelLabel(CGRectMake(155, 22.5, 45, 15), large ? 13 : 12, "0%");
  percentageLabel_->setTextAlignment(NSTextAlignmentRight);
  uploadingPanel_->addSubview(percentageLabel_);
  progressBar_ = std::make_shared<downloadingProgressView>(CGRectMake(10, 42.5, 200, 4));
  progressBar_->setProgress(0);
  uploadingPanel_->addSubview(progressBar_);

  failurePanel_ = makePanel(frame);
  failurePanel_->addSubview(uploadPanelIcon(QMUploadLogoView::kFailIcon));
  failureLabel_ = uploadOutcomeLabel(large ? 13 : 12, QMUploadLogoView::kFailedText);
  failurePanel_->addSubview(failureLabel_);

  successPanel_ = makePanel(frame);
  successPanel_->addSubview(uploadPanelIcon(QMUploadLogoView::kSuccessIcon));
  successLabel_ = uploadOutcomeLabel(large ? 12 : 11, QMUploadLogoView::kSucceededText);
  successPanel_->addSubview(successLabel_);
}

std::shared_ptr<UIView> QMUploadLogoPanels::makePanel(CGRect frame) {
  auto panel = std::make_shared<UIView>(frame);
  panel->setBackgroundColor(UIColor::colorWithRGB255(228, 234, 237));
  panel->layer().setCornerRadius(10);
  panel->setClipsToBounds(true);
  panel->setHidden(true);
  auto button = std::make_shared<UIButton>(CGRectMake(220, 27.5, 20, 20));
  button->setImage(UIImage::imageNamed(QMUploadLogoView::kCloseIcon), UIControlStateNormal);
  button->addTarget([close = host_.closePressed](UIControl&, UIEvent*) { close(); }, UIControlEventTouchUpInside,
                    this);
  panel->addSubview(button);
  host_.layer->addSubview(panel);
  return panel;
}

void QMUploadLogoPanels::showOnlyPanel(UIView* panel) {
  for (UIView* each : {uploadingPanel_.get(), failurePanel_.get(), successPanel_.get()}) {
    each->setHidden(each != panel);
  }
}

void QMUploadLogoPanels::showUploadingView() {
  if (UIView* parent = host_.layer->superview()) parent->bringSubviewToFront(host_.layer);
  dimmingButton_->setHidden(false);
  showOnlyPanel(uploadingPanel_.get());
}

void QMUploadLogoPanels::showUploadFailView() {
  if (UIView* parent = host_.layer->superview()) parent->bringSubviewToFront(host_.layer);
  dimmingButton_->setHidden(false);
  showOnlyPanel(failurePanel_.get());
}

void QMUploadLogoPanels::showUploadSuccessView() {
  if (UIView* parent = host_.layer->superview()) parent->bringSubviewToFront(host_.layer);
  dimmingButton_->setHidden(false);
  showOnlyPanel(successPanel_.get());
  RunLoop::main().performAfter(host_.successCloseDelay(), host_.closePressed);
}

void QMUploadLogoPanels::hideAll() {
  if (UIView* parent = host_.layer->superview()) parent->sendSubviewToBack(host_.layer);
  dimmingButton_->setHidden(true);
  showOnlyPanel(nullptr);
}

bool QMUploadLogoPanels::isUploading() const { return !uploadingPanel_->isHidden(); }

void QMUploadLogoPanels::fitBackdrop(CGSize size) { dimmingButton_->setFrame(CGRectMake(0, 0, size.width, size.height)); }

std::string QMUploadLogoPanels::percentText(double progress) {
  if (progress == 1) return "100%";
  return stringWithFormat("%.1f%%", progress * 100);
}

void QMUploadLogoPanels::setProgress(double progress) {
  progressBar_->setProgress(progress);
  percentageLabel_->setText(percentText(progress));
}
