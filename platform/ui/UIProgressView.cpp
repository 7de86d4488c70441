#include "platform/ui/UIProgressView.h"

#include <algorithm>

UIProgressView::UIProgressView(UIProgressViewStyle style) : UIView(CGRectMake(0, 0, 0, kHeight)), style_(style) {
  build();
}

UIProgressView::UIProgressView(CGRect frame) : UIView(frame) { build(); }

void UIProgressView::build() {
  bar_ = std::make_shared<UIView>(CGRectZero);
  bar_->setUserInteractionEnabled(false);
  addSubview(bar_);
  setClipsToBounds(true);
  applyColors();
}

void UIProgressView::setProgressViewStyle(UIProgressViewStyle style) {
  style_ = style;
  applyColors();
}

void UIProgressView::setProgress(float progress, bool animated) {
  progress_ = std::clamp(progress, 0.0f, 1.0f);
  if (animated) UIView::animateWithDuration(kAnimationDuration, [this] { bar_->setFrame(barFrame()); });
  else UIView::performWithoutAnimation([this] { bar_->setFrame(barFrame()); });
}

void UIProgressView::setProgressTintColor(std::optional<UIColor> color) {
  progressTint_ = color;
  applyColors();
}

void UIProgressView::setTrackTintColor(std::optional<UIColor> color) {
  trackTint_ = color;
  applyColors();
}

void UIProgressView::applyColors() {
  bar_->setBackgroundColor(progressTint_.value_or(tintColor().value_or(UIColor::systemBlueColor())));
  UIColor track = style_ == UIProgressViewStyleBar ? UIColor::clearColor() : UIColor::colorWithRGB255(183, 183, 183);
  setBackgroundColor(trackTint_.value_or(track));
}

CGRect UIProgressView::barFrame() const {
  CGRect b = bounds();
  return CGRectMake(0, 0, b.size.width * progress_, b.size.height);
}

void UIProgressView::layoutSubviews() { bar_->setFrame(barFrame()); }
