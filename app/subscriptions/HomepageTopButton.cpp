/*
 * A title with an arrow to its right that together act as one control. Each new title resizes the
 * control to fit and centres it again, with the width given at construction as the limit.
 */
#include "app/subscriptions/HomepageTopButton.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

HomepageTopButton::HomepageTopButton(CGRect frame) : UIControl(frame), maxWidth_(frame.size.width) {
  setBackgroundColor(UIColor::clearColor());
  titleLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, frame.size.width, frame.size.height));
  titleLabel_->setFont(getDefaultFontWithSize(kFontSize));
  titleLabel_->setTextColor(UIColor::whiteColor());
  titleLabel_->setNumberOfLines(1);
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
  // Touches pass through the label and the arrow, so the control itself receives them.
  titleLabel_->setUserInteractionEnabled(false);
  addSubview(titleLabel_);
  arrowView_ = std::make_shared<UIImageView>(UIImage::imageNamed(kArrowImageName));
  arrowView_->setFrame(CGRectMake(0, (frame.size.height - 6) / 2, 10, 6));
  arrowView_->setUserInteractionEnabled(false);
  addSubview(arrowView_);
}

void HomepageTopButton::setTitle(const std::string& title) {
  title_ = title;
  titleLabel_->setText(title);
  fitToTitle();
}

void HomepageTopButton::fitToTitle() {
  const CGFloat height = frame().size.height;
  const CGFloat arrowWidth = arrowView_->frame().size.width;
  // With a limit of 200 and an arrow 10 wide, the text gets 190 less the gap; max keeps a narrow
  // control from a negative width.
  const CGFloat textRoom = std::max<CGFloat>(0, maxWidth_ - arrowWidth - kArrowGap);
  const CGFloat textWidth = std::min(textRoom, std::ceil(titleLabel_->sizeThatFits(CGSizeMake(1e4, height)).width));
  const CGFloat width = textWidth + kArrowGap + arrowWidth;
  titleLabel_->setFrame(CGRectMake(0, 0, textWidth, height));
  arrowView_->setFrame(CGRectMake(textWidth + kArrowGap, (height - 6) / 2, arrowWidth, 6));
  CGRect box = frame();
  // Without a superview the control keeps its own centre. In a superview 320 wide, a width of 101
  // gives 160 - 50.5 = 109.5, rounded to 110.
  const CGFloat centreX = superview() ? superview()->bounds().size.width / 2 : box.origin.x + box.size.width / 2;
  box.size.width = width;
  box.origin.x = std::round(centreX - width / 2);
  setFrame(box);
}

void HomepageTopButton::setSelected(bool selected) {
  UIControl::setSelected(selected);
  arrowView_->setTransform(selected ? CGAffineTransformMakeRotation(M_PI) : CGAffineTransformIdentity);
}
