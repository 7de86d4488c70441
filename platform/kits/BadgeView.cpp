#include "platform/kits/BadgeView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

std::shared_ptr<BadgeView> BadgeView::create(const std::string& text) {
  auto badge = std::make_shared<BadgeView>();
  badge->setText(text);
  return badge;
}

BadgeView::BadgeView() : UIView(CGRectMake(0, 0, kHeight, kHeight)) {
  setBackgroundColor(UIColor::colorWithRed(0.93, 0.16, 0.14));
  layer().setCornerRadius(kHeight / 2);
  layer().setBorderWidth(1.5);
  layer().setBorderColor(UIColor::whiteColor());
  setClipsToBounds(true);
  setUserInteractionEnabled(false);
  label_ = std::make_shared<UILabel>();
  label_->setFont(UIFont::boldSystemFontOfSize(kFontSize));
  label_->setTextColor(UIColor::whiteColor());
  label_->setTextAlignment(NSTextAlignmentCenter);
  label_->setBackgroundColor(UIColor::clearColor());
  addSubview(label_);
}

void BadgeView::setText(const std::string& text) {
  text_ = text;
  label_->setText(text);
  const CGRect old = frame();
  const CGSize size = sizeThatFits(CGSizeMake(1000, kHeight));
  // The top-right corner stays: a longer text grows to the left.
  setFrame(CGRectMake(old.origin.x + old.size.width - size.width, old.origin.y, size.width, size.height));
  setNeedsLayout();
}

CGSize BadgeView::sizeThatFits(CGSize) const {
  const CGFloat textWidth = label_->sizeThatFits(CGSizeMake(1000, kHeight)).width;
  return CGSizeMake(std::max(kHeight, std::ceil(textWidth) + kTextPadding), kHeight);
}

void BadgeView::layoutSubviews() {
  UIView::layoutSubviews();
  label_->setFrame(bounds());
}
