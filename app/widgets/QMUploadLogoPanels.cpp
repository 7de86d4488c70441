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

QMUploadLogoPanels::QMUploadLogoPanels(Host host) : host_(std::move(host)) {
  UIView& layer = *host_.layer;
  const CGSize size = layer.bounds().size;
  const bool large = Device::isIphone6plus();
  UploadPanelsStyle style;
  style.backdropFrame = CGRectMake(0, 0, size.width, size.height);
  style.clipsPanels = true;
  style.uploadingText = QMUploadLogoView::kUploadingText;
  style.failureText = QMUploadLogoView::kFailedText;
  style.successText = QMUploadLogoView::kSucceededText;
  style.uploadingFontSize = large ? 13 : 12;
  style.failureFontSize = large ? 13 : 12;
  style.successFontSize = large ? 12 : 11;
  style.textColor = UIColor::colorWithRGB255(102, 102, 102);
  style.percentFrame = CGRectMake(155, 22.5, 45, 15);
  style.outcomeLineBreak = NSLineBreakByCharWrapping;
  panels_ =
      std::make_unique<UploadPanels>(layer, size, style, [close = host_.closePressed](const UIView&) { close(); });
}

QMUploadLogoPanels::~QMUploadLogoPanels() = default;

void QMUploadLogoPanels::show(UIView& panel) { panels_->show(panel); }

void QMUploadLogoPanels::showUploadingView() { show(panels_->uploadingPanel()); }

void QMUploadLogoPanels::showUploadFailView() { show(panels_->failurePanel()); }

void QMUploadLogoPanels::showUploadSuccessView() {
  show(panels_->successPanel());
  RunLoop::main().performAfter(host_.successCloseDelay(), host_.closePressed);
}

void QMUploadLogoPanels::hideAll() {
  if (UIView* parent = host_.layer->superview()) parent->sendSubviewToBack(host_.layer);
  panels_->hide();
}

bool QMUploadLogoPanels::isUploading() const { return !panels_->uploadingPanel().isHidden(); }

void QMUploadLogoPanels::fitBackdrop(CGSize size) {
  panels_->backdrop().setFrame(CGRectMake(0, 0, size.width, size.height));
}

std::string QMUploadLogoPanels::percentText(double progress) {
  if (progress == 1) return "100%";
  return stringWithFormat("%.1f%%", progress * 100);
}

void QMUploadLogoPanels::setProgress(double progress) { panels_->setProgress(progress, percentText(progress)); }
