#pragma once

#include "platform/ui/UIGestureRecognizer.h"

// Two fingers: begins when their distance has changed by `kHysteresis` points;
// `scale` is the current distance over the distance when they went down.
class UIPinchGestureRecognizer : public UIGestureRecognizer {
 public:
  using UIGestureRecognizer::UIGestureRecognizer;
  static constexpr CGFloat kHysteresis = 5;

  CGFloat scale() const { return scale_; }
  void setScale(CGFloat s);
  CGFloat velocity() const { return velocity_; }  // scale per second

  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void reset() override;

 private:
  CGFloat distance() const;
  CGFloat initial_ = 0;
  CGFloat scale_ = 1;
  CGFloat velocity_ = 0;
  double lastTime_ = 0;
};
