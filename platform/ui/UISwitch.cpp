#include "platform/ui/UISwitch.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UITouch.h"

namespace {

void fillRounded(CGRect rect, CGFloat radius, const UIColor& color) {
  auto* ctx = UIGraphicsGetCurrentContext();
  if (!ctx) return;
  ctx->setFillColor(color);
  UIBezierPath::bezierPathWithRoundedRect(rect, radius)->fill();
}

UIColor tintOf(const UIView& view, const std::optional<UIColor>& own) {
  return own.value_or(view.tintColor().value_or(UIColor::systemBlueColor()));
}

}  // namespace

// Switch.

UISwitch::UISwitch() : UISwitch(CGRectMake(0, 0, kWidth, kHeight)) {}
UISwitch::UISwitch(CGRect frame) : UIControl(CGRectMake(frame.origin.x, frame.origin.y, kWidth, kHeight)) {
  setBackgroundColor(UIColor::clearColor());
  setOpaque(false);
}

void UISwitch::setOn(bool on, bool) {
  on_ = on;
  setNeedsDisplay();
}

void UISwitch::endTrackingWithTouch(UITouch* touch, UIEvent*) {
  if (!touch || !isTouchInside()) return;
  setOn(!on_, true);
  sendActionsForControlEvents(UIControlEventValueChanged);
}

void UISwitch::drawRect(CGRect) {
  const CGRect b = bounds();
  fillRounded(b, b.size.height / 2,
              on_ ? onTint_.value_or(UIColor::colorWithRGB255(76, 217, 100)) : UIColor::colorWithWhite(0.9));
  const CGFloat side = b.size.height - 4;
  CGRect thumb = CGRectMake(on_ ? b.size.width - side - 2 : 2, 2, side, side);
  fillRounded(thumb, side / 2, thumbTint_.value_or(UIColor::whiteColor()));
}

// Slider.

void UISlider::setMinimumValue(float v) {
  min_ = v;
  if (max_ < min_) max_ = min_;
  setValue(value_);
}

void UISlider::setMaximumValue(float v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  setValue(value_);
}

void UISlider::setValue(float value, bool) {
  value_ = std::clamp(value, min_, max_);
  setNeedsDisplay();
}

CGRect UISlider::thumbRectForBounds(CGRect b) const {
  const CGFloat travel = std::max<CGFloat>(0, b.size.width - kThumbSide);
  const CGFloat fraction = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
  return CGRectMake(travel * fraction, (b.size.height - kThumbSide) / 2, kThumbSide, kThumbSide);
}

bool UISlider::follow(UITouch& touch) {
  const CGFloat travel = std::max<CGFloat>(1, bounds().size.width - kThumbSide);
  const CGFloat x = touch.locationInView(this).x - kThumbSide / 2;
  const float old = value_;
  setValue(min_ + static_cast<float>(std::clamp<CGFloat>(x / travel, 0, 1)) * (max_ - min_));
  return value_ != old;
}

bool UISlider::beginTrackingWithTouch(UITouch& touch, UIEvent* event) {
  changedWhileTracking_ = false;
  return continueTrackingWithTouch(touch, event);
}

bool UISlider::continueTrackingWithTouch(UITouch& touch, UIEvent*) {
  if (follow(touch)) {
    changedWhileTracking_ = true;
    if (continuous_) sendActionsForControlEvents(UIControlEventValueChanged);
  }
  return true;
}

void UISlider::endTrackingWithTouch(UITouch* touch, UIEvent*) {
  if (touch && follow(*touch)) {
    changedWhileTracking_ = true;
    if (continuous_) sendActionsForControlEvents(UIControlEventValueChanged);
  }
  if (!continuous_ && changedWhileTracking_) sendActionsForControlEvents(UIControlEventValueChanged);
}

void UISlider::drawRect(CGRect) {
  const CGRect b = bounds();
  const CGRect thumb = thumbRectForBounds(b);
  const CGFloat midX = CGRectGetMidX(thumb);
  const CGFloat y = b.size.height / 2 - 1;
  fillRounded(CGRectMake(0, y, midX, 2), 1, tintOf(*this, minTint_));
  fillRounded(CGRectMake(midX, y, b.size.width - midX, 2), 1, maxTint_.value_or(UIColor::colorWithWhite(0.72)));
  fillRounded(thumb, kThumbSide / 2, UIColor::colorWithWhite(0.85));
  fillRounded(CGRectInset(thumb, 0.5, 0.5), kThumbSide / 2, UIColor::whiteColor());
}

// Progress.

UIProgressView::UIProgressView() : UIProgressView(UIProgressViewStyleDefault) {}
UIProgressView::UIProgressView(UIProgressViewStyle style) : UIView(CGRectMake(0, 0, 150, 2)), style_(style) {}

void UIProgressView::setProgress(float progress, bool) {
  progress_ = std::clamp(std::isnan(progress) ? 0.0f : progress, 0.0f, 1.0f);
  setNeedsDisplay();
}

void UIProgressView::drawRect(CGRect) {
  const CGRect b = bounds();
  fillRounded(b, 0, trackTint_.value_or(UIColor::colorWithWhite(0.72)));
  fillRounded(CGRectMake(0, 0, b.size.width * progress_, b.size.height), 0, tintOf(*this, progressTint_));
}

// Page control.

void UIPageControl::setNumberOfPages(long n) {
  pages_ = std::max(0L, n);
  setCurrentPage(current_);
}

void UIPageControl::setCurrentPage(long page) {
  current_ = pages_ == 0 ? 0 : std::clamp(page, 0L, pages_ - 1);
  setNeedsDisplay();
}

CGSize UIPageControl::sizeForNumberOfPages(long pages) const {
  return CGSizeMake(pages <= 0 ? 0 : pages * kDotSide + (pages - 1) * kDotSpacing, 37);
}

void UIPageControl::endTrackingWithTouch(UITouch* touch, UIEvent*) {
  if (!touch || !isTouchInside() || pages_ == 0) return;
  const long old = current_;
  setCurrentPage(current_ + (touch->locationInView(this).x < bounds().size.width / 2 ? -1 : 1));
  if (current_ != old) sendActionsForControlEvents(UIControlEventValueChanged);
}

void UIPageControl::drawRect(CGRect) {
  if (pages_ == 0 || (pages_ == 1 && hidesForSingle_)) return;
  auto* ctx = UIGraphicsGetCurrentContext();
  if (!ctx) return;
  const CGSize size = sizeForNumberOfPages(pages_);
  CGFloat x = (bounds().size.width - size.width) / 2;
  const CGFloat y = (bounds().size.height - kDotSide) / 2;
  for (long i = 0; i < pages_; ++i) {
    ctx->setFillColor(i == current_ ? currentTint_.value_or(UIColor::whiteColor())
                                    : dotTint_.value_or(UIColor::colorWithWhite(1, 0.3)));
    ctx->fillEllipseInRect(CGRectMake(x, y, kDotSide, kDotSide));
    x += kDotSide + kDotSpacing;
  }
}

// Stepper.

UIStepper::UIStepper() : UIStepper(CGRectMake(0, 0, kWidth, kHeight)) {}
UIStepper::UIStepper(CGRect frame) : UIControl(CGRectMake(frame.origin.x, frame.origin.y, kWidth, kHeight)) {
  setBackgroundColor(UIColor::clearColor());
}

void UIStepper::setValue(double v) {
  value_ = std::clamp(v, min_, std::max(min_, max_));
  setNeedsDisplay();
}

void UIStepper::step(int direction) {
  double next = value_ + direction * step_;
  if (wraps_) {
    if (next > max_) next = min_;
    else if (next < min_) next = max_;
  }
  const double old = value_;
  setValue(next);
  if (value_ != old) sendActionsForControlEvents(UIControlEventValueChanged);
}

void UIStepper::endTrackingWithTouch(UITouch* touch, UIEvent*) {
  if (!touch || !isTouchInside()) return;
  step(touch->locationInView(this).x < bounds().size.width / 2 ? -1 : 1);
}

void UIStepper::drawRect(CGRect) {
  auto* ctx = UIGraphicsGetCurrentContext();
  if (!ctx) return;
  const CGRect b = bounds();
  const UIColor tint = tintOf(*this, std::nullopt);
  ctx->setStrokeColor(tint);
  ctx->strokeRect(CGRectInset(b, 0.5, 0.5));
  const CGFloat mid = b.size.width / 2, cy = b.size.height / 2;
  ctx->strokeLineSegments({{mid, 0}, {mid, b.size.height}, {mid / 2 - 6, cy}, {mid / 2 + 6, cy},
                           {mid * 1.5 - 6, cy}, {mid * 1.5 + 6, cy}, {mid * 1.5, cy - 6}, {mid * 1.5, cy + 6}});
}
