/*
 * Recognizes a held press by counting fingers in down_ and running a timer, which starts the press
 * if the state is still possible when it fires, while moving too far or lifting early fails it.
 */
#include "platform/ui/UILongPressGestureRecognizer.h"

#include <cmath>

void UILongPressGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent*) {
  down_ += static_cast<int>(touches.size());
  if (state() != UIGestureRecognizerStatePossible) return;
  if (down_ > touchesRequired_) {
    setState(UIGestureRecognizerStateFailed);
    return;
  }
  if (down_ == touchesRequired_) {
    start_ = locationInView(nullptr);
    // A timer left from an earlier touch could otherwise start this press too soon.
    cancelTimers();
    performAfter(minimumPressDuration_, [this] {
      if (state() == UIGestureRecognizerStatePossible && down_ == touchesRequired_) {
        setState(UIGestureRecognizerStateBegan);
      }
    });
  }
}

void UILongPressGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent*) {
  if (state() == UIGestureRecognizerStatePossible) {
    CGPoint p = locationInView(nullptr);
    // Straight-line distance from start_: with 10 allowed, a move of 6 by 8 measures exactly 10
    // and still passes.
    if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement_) setState(UIGestureRecognizerStateFailed);
  } else {
    setState(UIGestureRecognizerStateChanged);
  }
}

void UILongPressGestureRecognizer::touchesEnded(const UITouchSet& touches, UIEvent*) {
  down_ -= static_cast<int>(touches.size());
  if (down_ > 0) return;
  if (state() == UIGestureRecognizerStatePossible) setState(UIGestureRecognizerStateFailed);
  else setState(UIGestureRecognizerStateEnded);
}

void UILongPressGestureRecognizer::reset() { down_ = 0; }
