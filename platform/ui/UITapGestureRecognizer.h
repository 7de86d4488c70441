#pragma once

#include "platform/ui/UIGestureRecognizer.h"

// Recognizes `numberOfTapsRequired` taps of `numberOfTouchesRequired` fingers, each
// tap staying within a small distance and the next one following quickly.
class UITapGestureRecognizer : public UIGestureRecognizer {
 public:
  using UIGestureRecognizer::UIGestureRecognizer;
  static constexpr double kMaximumTapInterval = 0.35;  // seconds until the next tap must begin
  static constexpr CGFloat kAllowableMovement = 10;     // points

  int numberOfTapsRequired() const { return tapsRequired_; }
  void setNumberOfTapsRequired(int n) { tapsRequired_ = n < 1 ? 1 : n; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  void setNumberOfTouchesRequired(int n) { touchesRequired_ = n < 1 ? 1 : n; }

  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void reset() override;
  bool isDiscrete() const override { return true; }
  bool isSingleTap() const override { return tapsRequired_ == 1 && touchesRequired_ == 1; }

 private:
  int tapsRequired_ = 1;
  int touchesRequired_ = 1;
  int taps_ = 0;
  int down_ = 0;
  int maxDown_ = 0;
  CGPoint start_;
};
