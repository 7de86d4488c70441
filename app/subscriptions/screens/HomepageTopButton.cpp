/*
 * Draws a tappable title with an arrow behind it and sizes itself to the text. The constructor
 * gives the label a provisional width; setTitle then measures the text and places label, arrow and
 * control together, while setSelected only turns the arrow.
 */
#include "app/subscriptions/screens/HomepageTopButton.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

bool htbWideScreen() { return UIScreen::mainScreen().bounds().size.width >= 375; }

}  // namespace

HomepageTopButton::HomepageTopButton(CGRect frame) : UIControl(frame) {
  setBackgroundColor(UIColor::clearColor());
  const CGFloat labelWidth = htbWideScreen() ? 201 : 141;
  titleLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, labelWidth, kHeight));
  titleLabel_->setFont(getDefaultFontWithSize(kFontSize));
  titleLabel_->setTextColor(UIColor::whiteColor());
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  titleLabel_->setNumberOfLines(1);
  titleLabel_->setLineBreakMode(NSLineBreakByTruncatingTail);
  titleLabel_->setUserInteractionEnabled(false);
  addSubview(titleLabel_);
  arrowView_ = std::make_shared<UIImageView>(UIImage::imageNamed(kArrowImageName));
  arrowView_->setFrame(CGRectMake(labelWidth + kArrowGap, 9, kArrowWidth, kArrowHeight));
  arrowView_->setUserInteractionEnabled(false);
  addSubview(arrowView_);
}

void HomepageTopButton::setTitle(const std::string& title) {
  title_ = title;
  const CGFloat limit = htbWideScreen() ? 208 : 148;
  const CGFloat width = std::min(limit, std::ceil(sizeWithFont(title, titleLabel_->font()).width));
  titleLabel_->setFrame(CGRectMake(0, 0, width, kHeight));
  arrowView_->setFrame(CGRectMake(width + kArrowGap, 9, kArrowWidth, kArrowHeight));
  // Centring needs the superview's width, so set the title after adding the control; without a
  // superview its own width stands in. In a 320-point bar a text of 100.2 points gives width 101,
  // x = (320 - 101) / 2 = 109.5 and a control 101 + 7 + 12 = 120 points wide.
  const CGFloat barWidth = superview() ? superview()->bounds().size.width : frame().size.width;
  setFrame(CGRectMake((barWidth - width) / 2, frame().origin.y, width + kArrowGap + kArrowWidth, kHeight));
  titleLabel_->setText(title);
}

void HomepageTopButton::setSelected(bool selected) {
  // An unchanged state returns early, so the arrow is turned only on a real change.
  if (selected == isSelected()) return;
  UIControl::setSelected(selected);
  // Half a turn points the arrow up; a full turn brings it back down.
  arrowView_->setTransform(CGAffineTransformMakeRotation(selected ? M_PI : 2 * M_PI));
}
