#include "platform/ui/UIPinchGestureRecognizer.h"

#include <cmath>

CGFloat UIPinchGestureRecognizer::distance() const {
  if (numberOfTouches() < 2) return 0;
  CGPoint a = locationOfTouch(0, nullptr), b = locationOfTouch(1, nullptr);
  return std::hypot(a.x - b.x, a.y - b.y);
}

void UIPinchGestureRecognizer::setScale(CGFloat s) {
  // The next moves scale relative to now.
  CGFloat d = distance();
  if (s > 0 && d > 0) initial_ = d / s;
  scale_ = s;
}

void UIPinchGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent*) {
  if (numberOfTouches() > 2) {
    if (state() == UIGestureRecognizerStatePossible) setState(UIGestureRecognizerStateFailed);
    return;
  }
  if (numberOfTouches() == 2) {
    initial_ = distance();
    lastTime_ = touches.empty() ? 0 : touches.front()->timestamp();
  }
}

void UIPinchGestureRecognizer::touchesMoved(const UITouchSet& touches, UIEvent*) {
  if (numberOfTouches() != 2 || initial_ <= 0) return;
  CGFloat d = distance();
  double now = touches.empty() ? lastTime_ : touches.front()->timestamp();
  CGFloat next = d / initial_;
  if (now > lastTime_) velocity_ = (next - scale_) / (now - lastTime_);
  lastTime_ = now;
  if (state() == UIGestureRecognizerStatePossible) {
    if (std::abs(d - initial_) < kHysteresis) return;
    scale_ = next;
    setState(UIGestureRecognizerStateBegan);
  } else {
    scale_ = next;
    setState(UIGestureRecognizerStateChanged);
  }
}

void UIPinchGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent*) {
  if (numberOfTouches() >= 2) return;
  if (state() == UIGestureRecognizerStatePossible) setState(UIGestureRecognizerStateFailed);
  else setState(UIGestureRecognizerStateEnded);
}

void UIPinchGestureRecognizer::reset() {
  initial_ = 0;
  scale_ = 1;
  velocity_ = 0;
}
