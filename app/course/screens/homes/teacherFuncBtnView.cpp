/*
 * Draws a round button with one centred label: the constructor wires a finished tap to the stored
 * block, and each layout pass works out the circle and the label's place from the current bounds.
 */
#include "app/course/screens/homes/teacherFuncBtnView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

teacherFuncBtnView::teacherFuncBtnView(CGRect frame) : UIControl(frame) {
  setBackgroundColor(UIColor::whiteColor());
  layer().setBorderColor(UIColor::colorWithRGB255(180, 180, 180));
  layer().setBorderWidth(0.5);
  nameLabel_ = std::make_shared<UILabel>(CGRectZero);
  nameLabel_->setNumberOfLines(2);
  nameLabel_->setTextAlignment(NSTextAlignmentCenter);
  nameLabel_->setFont(getDefaultFontWithSize(16));
  nameLabel_->setTextColor(UIColor::colorWithRGB255(85, 85, 85));
  nameLabel_->setBackgroundColor(UIColor::clearColor());
  nameLabel_->setUserInteractionEnabled(false);
  addSubview(nameLabel_);
  // The capture is a raw this, because a shared pointer to the button inside its own action would
  // keep it alive.
  addTarget([this](UIControl&, UIEvent*) { pressed(); }, UIControlEventTouchUpInside, this);
}

std::shared_ptr<teacherFuncBtnView> teacherFuncBtnView::create(CGRect frame) {
  return std::make_shared<teacherFuncBtnView>(frame);
}

void teacherFuncBtnView::setNameLabel(const std::string* name, const std::string*, Block block) {
  // A null name keeps the current text and an empty block keeps the earlier callback.
  if (name) nameLabel_->setText(*name);
  if (block) block_ = std::move(block);
  setNeedsLayout();
}

void teacherFuncBtnView::layoutSubviews() {
  UIControl::layoutSubviews();
  const CGRect b = bounds();
  // Two lines of the 16-point label fit the line height of the font at 32.
  const CGFloat height = getDefaultFontWithSize(32)->lineHeight();
  nameLabel_->setFrame(CGRectMake(0, (b.size.height - height) / 2, b.size.width, height));
  // Half the width gives a circle only for square bounds: 80 by 80 gets a radius of 40.
  layer().setCornerRadius(b.size.width / 2);
  layer().setBorderWidth(0.5);
}

void teacherFuncBtnView::pressed() {
  if (block_) block_(*this);
}
