/*
 * Lays a backdrop and three hidden panels on a layer once, then only switches which of them is
 * seen and how they are stacked. The constructor does all the building through two local helpers,
 * one for a panel with its close button and one for an outcome's icon and text. show and hide
 * touch only the hidden flags and the subview order, while setProgress feeds the uploading panel
 * whether or not it is on screen.
 */
#include "app/widgets/UploadPanels.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/downloadingProgressView.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

// The layer is kept by reference, so it has to outlive later calls to show. Each button's handler
// holds its own copy of close.
UploadPanels::UploadPanels(UIView& layer, CGSize size, const UploadPanelsStyle& style, Close close) : layer_(layer) {
  backdrop_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backdrop_->setFrame(style.backdropFrame);
  backdrop_->setBackgroundColor(UIColor::colorWithWhite(0, 0.7));
  backdrop_->setHidden(true);
  backdrop_->addTarget([close](UIControl& sender, UIEvent*) { close(sender); }, UIControlEventTouchUpInside, this);
  layer.addSubview(backdrop_);

  // A size of 320 x 568 gives x = (320 - 250) / 2 = 35 and y = (568 - 75) / 2 = 246.5.
  const CGRect panelFrame =
      CGRectMake((size.width - kPanelWidth) / 2, (size.height - kPanelHeight) / 2, kPanelWidth, kPanelHeight);
  const auto makePanel = [&](std::shared_ptr<UIButton>& button) {
    auto panel = std::make_shared<UIView>(panelFrame);
    panel->setBackgroundColor(UIColor::colorWithRGB255(228, 234, 237));
    panel->layer().setCornerRadius(10);
    panel->setClipsToBounds(style.clipsPanels);
    panel->setHidden(true);
    button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(220, 27.5, 20, 20));
    button->setImage(UIImage::imageNamed(kCloseIcon), UIControlStateNormal);
    button->addTarget([close](UIControl& sender, UIEvent*) { close(sender); }, UIControlEventTouchUpInside, this);
    panel->addSubview(button);
    layer.addSubview(panel);
    return panel;
  };
  const auto outcome = [&](UIView& panel, const char* icon, const std::string& text, double fontSize) {
    auto picture = std::make_shared<UIImageView>(CGRectMake(10, 26.5, 22, 22));
    picture->setImage(UIImage::imageNamed(icon));
    panel.addSubview(picture);
    auto label = ScreenParts::label(style.outcomeFrame, text, fontSize, style.textColor);
    label->setNumberOfLines(2);
    label->setLineBreakMode(style.outcomeLineBreak);
    panel.addSubview(label);
    return label;
  };

  uploadingPanel_ = makePanel(uploadingClose_);
  uploadingPanel_->addSubview(
      ScreenParts::label(CGRectMake(10, 22.5, 150, 15), style.uploadingText, style.uploadingFontSize, style.textColor));
  percent_ = ScreenParts::label(style.percentFrame, "0%", style.uploadingFontSize, style.textColor);
  // In the default frame the text keeps its right edge at 165 + 35 = 200 while it grows from "0%"
  // to "100%".
  percent_->setTextAlignment(NSTextAlignmentRight);
  uploadingPanel_->addSubview(percent_);
  progress_ = std::make_shared<downloadingProgressView>(CGRectMake(10, 42.5, 200, 4));
  progress_->setProgress(0);
  uploadingPanel_->addSubview(progress_);

  failurePanel_ = makePanel(failureClose_);
  failureLabel_ = outcome(*failurePanel_, kFailIcon, style.failureText, style.failureFontSize);
  successPanel_ = makePanel(successClose_);
  successLabel_ = outcome(*successPanel_, kSuccessIcon, style.successText, style.successFontSize);
}

UploadPanels::~UploadPanels() = default;

// The backdrop is raised first and the panel after it; the other way round the backdrop would
// cover the panel.
void UploadPanels::show(UIView& panel) {
  if (UIView* parent = layer_.superview()) parent->bringSubviewToFront(&layer_);
  backdrop_->setHidden(false);
  layer_.bringSubviewToFront(backdrop_.get());
  for (UIView* each : {uploadingPanel_.get(), failurePanel_.get(), successPanel_.get()}) {
    each->setHidden(each != &panel);
    if (each == &panel) layer_.bringSubviewToFront(each);
  }
}

void UploadPanels::hide() {
  backdrop_->setHidden(true);
  for (UIView* each : {uploadingPanel_.get(), failurePanel_.get(), successPanel_.get()}) each->setHidden(true);
}

// The two values are set independently, so the caller keeps them in step, as in 0.5 with "50%".
// hide resets neither of them.
void UploadPanels::setProgress(double fraction, const std::string& percent) {
  progress_->setProgress(fraction);
  percent_->setText(percent);
}
