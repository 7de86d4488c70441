/*
 * Measures the stroke from where and when the touches began, and decides during the moves; a
 * stroke still undecided when a finger lifts fails.
 */
#include "platform/ui/UISwipeGestureRecognizer.h"

#include <cmath>

void UISwipeGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent*) {
  if (static_cast<int>(numberOfTouches()) > touchesRequired_) {
    setState(UIGestureRecognizerStateFailed);
    return;
  }
  start_ = locationInView(nullptr);
  startTime_ = touches.empty() ? 0 : touches.front()->timestamp();
}

void UISwipeGestureRecognizer::touchesMoved(const UITouchSet& touches, UIEvent*) {
  double now = touches.empty() ? startTime_ : touches.front()->timestamp();
  if (now - startTime_ > kMaximumDuration) {
    setState(UIGestureRecognizerStateFailed);
    return;
  }
  // With too few fingers down it keeps waiting, but the time limit above still runs.
  if (static_cast<int>(numberOfTouches()) != touchesRequired_) return;
  CGPoint p = locationInView(nullptr);
  CGFloat dx = p.x - start_.x, dy = p.y - start_.y;
  auto check = [&](int dir, CGFloat along, CGFloat across) {
    // Travel across must stay under half the travel along: 40 points right with 15 down passes,
    // since 15 < 20, while 25 down doesn't.
    if ((direction_ & dir) && along >= kMinimumDistance && std::abs(across) < along * 0.5) {
      setState(UIGestureRecognizerStateRecognized);
      return true;
    }
    return false;
  };
  if (check(UISwipeGestureRecognizerDirectionRight, dx, dy) || check(UISwipeGestureRecognizerDirectionLeft, -dx, dy) ||
      check(UISwipeGestureRecognizerDirectionDown, dy, dx) || check(UISwipeGestureRecognizerDirectionUp, -dy, dx)) {
    return;
  }
}

void UISwipeGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent*) {
  if (state() == UIGestureRecognizerStatePossible) setState(UIGestureRecognizerStateFailed);
}
