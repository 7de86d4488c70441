#include "app/contest/ContestUploadPanels.h"

#include <algorithm>

#include "app/contest/ContestLabels.h"
#include "app/widgets/downloadingProgressView.h"
#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// The result labels take two lines of the app font (its lines are taller than 15
// points), centred where a 30-point label would stand.
constexpr CGFloat kPublishResultLabelHeight = 36;
constexpr CGFloat kPublishResultLabelTop = 22.5 - (kPublishResultLabelHeight - 30) / 2;

const UIColor& publishPanelColour() {
  static const UIColor colour = UIColor::colorWithRGB255(228, 234, 237);
  return colour;
}

}  // namespace

void ContestUploadPanels::createUploadUploadProgressView(UIView& form, CGSize size, Close close) {
  form_ = &form;
  backdrop_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backdrop_->setFrame(CGRectMake(0, -44, 700, 1500));
  backdrop_->setBackgroundColor(UIColor::colorWithWhite(0, 0.7));
  backdrop_->setHidden(true);
  backdrop_->addTarget([close](UIControl& sender, UIEvent*) { close(sender); }, UIControlEventTouchUpInside, this);
  form.addSubview(backdrop_);

  const CGRect panelFrame = CGRectMake((size.width - 250) / 2, (size.height - 75) / 2, 250, 75);
  const auto makePanel = [&](std::shared_ptr<UIButton>& button) {
    auto panel = std::make_shared<UIView>(panelFrame);
    panel->setBackgroundColor(publishPanelColour());
    panel->layer().setCornerRadius(10);
    panel->setHidden(true);
    button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(220, 27.5, 20, 20));
    button->setImage(UIImage::imageNamed("closeButton.png"), UIControlStateNormal);
    button->addTarget([close](UIControl& sender, UIEvent*) { close(sender); }, UIControlEventTouchUpInside, this);
    panel->addSubview(button);
    form.addSubview(panel);
    return panel;
  };

  uploadingPanel_ = makePanel(uploadingClose_);
  uploadingPanel_->addSubview(ContestLabels::label(CGRectMake(10, 22.5, 150, 15), kUploadingText, 12, ContestLabels::greyText()));
  percent_ = ContestLabels::label(CGRectMake(165, 22.5, 35, 15), "0%", 12, ContestLabels::greyText());
  percent_->setTextAlignment(NSTextAlignmentRight);
  uploadingPanel_->addSubview(percent_);
  progress_ = std::make_shared<downloadingProgressView>(CGRectMake(10, 42.5, 200, 4));
  progress_->setProgress(0);
  uploadingPanel_->addSubview(progress_);

  const auto addIcon = [](UIView& panel, const char* name) {
    auto icon = std::make_shared<UIImageView>(CGRectMake(10, 26.5, 22, 22));
    icon->setImage(UIImage::imageNamed(name));
    panel.addSubview(icon);
  };
  failurePanel_ = makePanel(failureClose_);
  addIcon(*failurePanel_, "eb_upload_fail.png");
  failureLabel_ = ContestLabels::label(CGRectMake(37, kPublishResultLabelTop, 173, kPublishResultLabelHeight), kFailureFirstText, 12,
                               ContestLabels::greyText());
  failureLabel_->setNumberOfLines(2);
  failureLabel_->setLineBreakMode(NSLineBreakByWordWrapping);
  failurePanel_->addSubview(failureLabel_);

  successPanel_ = makePanel(successClose_);
  addIcon(*successPanel_, "eb_upload_success.png");
  successLabel_ = ContestLabels::label(CGRectMake(37, kPublishResultLabelTop, 173, kPublishResultLabelHeight), "", 11,
                               ContestLabels::greyText());
  successLabel_->setNumberOfLines(2);
  successLabel_->setLineBreakMode(NSLineBreakByWordWrapping);
  successPanel_->addSubview(successLabel_);
}

void ContestUploadPanels::showPanel(UIView* panel, long backdropTag) {
  if (UIView* parent = form_->superview()) parent->bringSubviewToFront(form_);
  backdrop_->setTag(backdropTag);
  backdrop_->setHidden(false);
  form_->bringSubviewToFront(backdrop_.get());
  for (UIView* each : {uploadingPanel_.get(), failurePanel_.get(), successPanel_.get()}) {
    each->setHidden(each != panel);
    if (each == panel) form_->bringSubviewToFront(each);
  }
}

void ContestUploadPanels::showUploadingView() { showPanel(uploadingPanel_.get(), kUploadingTag); }
void ContestUploadPanels::showUploadFailView() { showPanel(failurePanel_.get(), kResultTag); }
void ContestUploadPanels::showUploadSuccessView() { showPanel(successPanel_.get(), kResultTag); }

void ContestUploadPanels::hideAll() {
  backdrop_->setHidden(true);
  for (UIView* each : {uploadingPanel_.get(), failurePanel_.get(), successPanel_.get()}) each->setHidden(true);
}

void ContestUploadPanels::setProgress(double fraction) {
  const double shown = std::clamp(fraction, 0.0, 1.0);
  progress_->setProgress(shown);
  percent_->setText(stringWithFormat("%0.f%%", shown * 100));
}
