/*
 * Draws a translucent rounded box whose spinner and label are made in the first layout pass, while
 * text set before then waits in pendingText_.
 */
#include "app/shell/webLoadIndicator.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

webLoadIndicator::webLoadIndicator(CGRect frame) : UIView(frame), pendingText_(kDefaultText) {
  setBackgroundColor(UIColor::grayColor());
  setAlpha(0.6);
  layer().setCornerRadius(14);
  setClipsToBounds(true);
}

webLoadIndicator::~webLoadIndicator() = default;

UIImageView& webLoadIndicator::backgroundImageView() {
  if (!background_) {
    background_ = std::make_shared<UIImageView>(bounds());
    background_->setImage(UIImage::imageNamed(""));
    // Index 0 puts the picture behind the spinner and label, even when it is first asked for after
    // they exist.
    insertSubview(background_, 0);
  }
  return *background_;
}

// Frames are computed only when a view is made; later passes leave them alone. In a 220 by 60 box
// the spinner sits at y 20 and the label runs from x 50 to 190, leaving 30 on either side.
void webLoadIndicator::layoutSubviews() {
  UIView::layoutSubviews();
  const CGSize size = bounds().size;
  if (!indicator_) {
    indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
    indicator_->setFrame(CGRectMake(30, (size.height - 20) / 2, 20, 20));
    indicator_->setColor(UIColor::colorWithRGB255(30, 112, 152));
    indicator_->startAnimating();
    addSubview(indicator_);
  }
  if (!titleLabel_) {
    titleLabel_ = std::make_shared<UILabel>(CGRectMake(50, (size.height - 31) / 2, size.width - 80, 31));
    titleLabel_->setTextColor(UIColor::blackColor());
    titleLabel_->setTextAlignment(NSTextAlignmentCenter);
    titleLabel_->setBackgroundColor(UIColor::clearColor());
    titleLabel_->setFont(getDefaultFontWithSize(16));
    titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    titleLabel_->setText(pendingText_);
    addSubview(titleLabel_);
  }
}

void webLoadIndicator::setText(const std::string& text) {
  pendingText_ = text;
  // Before the first layout there is no label, and the stored text is used then.
  if (titleLabel_) titleLabel_->setText(text);
}
