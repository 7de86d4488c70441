/*
 * Counts fingers down in touchesBegan and a tap in touchesEnded once the last finger lifts;
 * between taps a timer fails the gesture unless the next touchesBegan cancels it first.
 */
#include "platform/ui/UITapGestureRecognizer.h"

#include <cmath>

void UITapGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent*) {
  cancelTimers();
  if (down_ == 0 && !touches.empty()) start_ = touches.front()->locationInView(nullptr);
  down_ += static_cast<int>(touches.size());
  maxDown_ = std::max(maxDown_, down_);
  if (down_ > touchesRequired_) setState(UIGestureRecognizerStateFailed);
}

void UITapGestureRecognizer::touchesMoved(const UITouchSet& touches, UIEvent*) {
  for (auto& t : touches) {
    CGPoint p = t->locationInView(nullptr);
    if (std::hypot(p.x - start_.x, p.y - start_.y) > kAllowableMovement) {
      setState(UIGestureRecognizerStateFailed);
      return;
    }
  }
}

void UITapGestureRecognizer::touchesEnded(const UITouchSet& touches, UIEvent*) {
  down_ -= static_cast<int>(touches.size());
  if (down_ > 0) return;
  // maxDown_ is the most fingers down at once during this tap, so two required fingers may land
  // one after the other as long as both are down together.
  if (maxDown_ != touchesRequired_) {
    setState(UIGestureRecognizerStateFailed);
    return;
  }
  maxDown_ = 0;
  if (++taps_ >= tapsRequired_) {
    setState(UIGestureRecognizerStateRecognized);
    return;
  }
  // The next tap must begin in time.
  performAfter(kMaximumTapInterval, [this] { setState(UIGestureRecognizerStateFailed); });
}

void UITapGestureRecognizer::reset() {
  taps_ = 0;
  down_ = 0;
  maxDown_ = 0;
}
