/*
 * Steps a value from touches on the left or right half of a fixed-size control and draws both
 * halves. A touch steps once right away, then a chain of single timers repeats the step, each run
 * booking the next. The chain depends on pressed_, which the end of the touch resets along with
 * cancelling the pending timer. Every change of the value passes through setValue, which clamps it
 * and asks for a redraw.
 */
#include "platform/ui/UIStepper.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UITouch.h"

UIStepper::UIStepper(CGRect frame)
    : UIControl(CGRectMake(frame.origin.x, frame.origin.y, kWidth, kHeight)) {
  setBackgroundColor(UIColor::clearColor());
}

UIStepper::~UIStepper() { stopRepeating(); }

void UIStepper::setFrame(CGRect frame) {
  UIControl::setFrame(CGRectMake(frame.origin.x, frame.origin.y, kWidth, kHeight));
}

void UIStepper::setValue(double value) {
  value_ = std::clamp(value, min_, std::max(min_, max_));
  setNeedsDisplay();
}

void UIStepper::setMinimumValue(double v) {
  min_ = v;
  if (max_ < min_) max_ = min_;
  setValue(value_);
}

void UIStepper::setMaximumValue(double v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  setValue(value_);
}

bool UIStepper::canStep(Side side) const {
  if (side == Side::None) return false;
  // A wrapping stepper can move even at its limits, as long as the range isn't empty.
  if (wraps_) return max_ > min_;
  return side == Side::Plus ? value_ < max_ : value_ > min_;
}

void UIStepper::step(Side side) {
  if (!canStep(side)) return;
  double next = value_ + (side == Side::Plus ? step_ : -step_);
  // The tolerance absorbs rounding. From 0 to 0.3 in steps of 0.1, the third step gives
  // 0.30000000000000004, which would otherwise wrap to 0; here it stays and setValue clamps it to
  // 0.3.
  if (wraps_ && next > max_ + 1e-9) next = min_;
  else if (wraps_ && next < min_ - 1e-9) next = max_;
  setValue(next);
  if (continuous_) sendActionsForControlEvents(UIControlEventValueChanged);
}

void UIStepper::scheduleRepeat(double delay) {
  // The timer may fire after the view is gone, so the weak pointer is locked before any member is
  // read.
  std::weak_ptr<UIView> weak = sharedView();
  repeat_ = RunLoop::main().performAfter(delay, [weak, this] {
    auto self = weak.lock();
    if (!self || pressed_ == Side::None || !autorepeat_) return;
    step(pressed_);
    scheduleRepeat(kAutorepeatInterval);
  });
}

void UIStepper::stopRepeating() { repeat_.cancel(); }

bool UIStepper::beginTrackingWithTouch(UITouch& touch, UIEvent*) {
  pressed_ = touch.locationInView(this).x < kWidth / 2 ? Side::Minus : Side::Plus;
  // A side that can't move refuses the touch, so no highlight or timer starts.
  if (!canStep(pressed_)) {
    pressed_ = Side::None;
    return false;
  }
  valueAtTouchDown_ = value_;
  step(pressed_);
  if (autorepeat_) scheduleRepeat(kAutorepeatDelay);
  setNeedsDisplay();
  return true;
}

bool UIStepper::continueTrackingWithTouch(UITouch&, UIEvent*) { return true; }

void UIStepper::endTrackingWithTouch(UITouch*, UIEvent*) {
  pressed_ = Side::None;
  stopRepeating();
  // A continuous stepper has reported each step already; otherwise one action covers the whole
  // hold, and none is sent if the value ended where it began.
  if (!continuous_ && value_ != valueAtTouchDown_) sendActionsForControlEvents(UIControlEventValueChanged);
  setNeedsDisplay();
}

void UIStepper::cancelTrackingWithEvent(UIEvent* event) { endTrackingWithTouch(nullptr, event); }

void UIStepper::drawRect(CGRect) {
  CGContext* cg = UIGraphicsGetCurrentContext();
  if (!cg) return;
  UIColor tint = tintColor().value_or(UIColor::systemBlueColor());
  // Half a point in, the one-point outline lies wholly inside the bounds.
  CGRect box = CGRectInset(bounds(), 0.5, 0.5);
  CGFloat mid = kWidth / 2;
  auto sideColor = [&](Side side) { return canStep(side) && isEnabled() ? tint : tint.colorWithAlphaComponent(0.3); };
  if (pressed_ != Side::None) {
    cg->saveGState();
    // Clipping keeps the pressed half's square fill inside the rounded corners.
    UIBezierPath::bezierPathWithRoundedRect(box, 4)->addClip();
    cg->setFillColor(tint.colorWithAlphaComponent(0.15));
    cg->fillRect(pressed_ == Side::Minus ? CGRectMake(0, 0, mid, kHeight) : CGRectMake(mid, 0, mid, kHeight));
    cg->restoreGState();
  }
  cg->setStrokeColor(tint);
  cg->setLineWidth(1);
  cg->addPath(*UIBezierPath::bezierPathWithRoundedRect(box, 4));
  cg->strokePath();
  cg->strokeLineSegments({{mid, 0}, {mid, kHeight}});
  const CGFloat arm = 7, cy = kHeight / 2;
  cg->setLineWidth(1.5);
  cg->setStrokeColor(sideColor(Side::Minus));
  cg->strokeLineSegments({{mid / 2 - arm, cy}, {mid / 2 + arm, cy}});
  cg->setStrokeColor(sideColor(Side::Plus));
  CGFloat px = mid + mid / 2;
  cg->strokeLineSegments({{px - arm, cy}, {px + arm, cy}, {px, cy - arm}, {px, cy + arm}});
}
