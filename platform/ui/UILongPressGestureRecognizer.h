#pragma once

#include "platform/ui/UIGestureRecognizer.h"

// Begins when the fingers have stayed down for `minimumPressDuration` without moving
// further than `allowableMovement`; reports the moves after that and ends on lift.
class UILongPressGestureRecognizer : public UIGestureRecognizer {
 public:
  using UIGestureRecognizer::UIGestureRecognizer;

  double minimumPressDuration() const { return minimumPressDuration_; }
  void setMinimumPressDuration(double s) { minimumPressDuration_ = s; }
  CGFloat allowableMovement() const { return allowableMovement_; }
  void setAllowableMovement(CGFloat m) { allowableMovement_ = m; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  void setNumberOfTouchesRequired(int n) { touchesRequired_ = n < 1 ? 1 : n; }

  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void reset() override;

 private:
  double minimumPressDuration_ = 0.5;
  CGFloat allowableMovement_ = 10;
  int touchesRequired_ = 1;
  int down_ = 0;
  CGPoint start_;
};
