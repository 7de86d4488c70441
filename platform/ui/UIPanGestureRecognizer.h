#pragma once

#include <deque>

#include "platform/ui/UIGestureRecognizer.h"

// Begins once the fingers have moved `kHysteresis` points; translation is measured
// from where they went down, velocity over the last tenth of a second of the clock
// (fingers that rest count as still).
class UIPanGestureRecognizer : public UIGestureRecognizer {
 public:
  using UIGestureRecognizer::UIGestureRecognizer;
  static constexpr CGFloat kHysteresis = 10;
  static constexpr double kVelocityWindow = 0.1;  // seconds

  size_t minimumNumberOfTouches() const { return minTouches_; }
  void setMinimumNumberOfTouches(size_t n) { minTouches_ = n < 1 ? 1 : n; }
  size_t maximumNumberOfTouches() const { return maxTouches_; }
  void setMaximumNumberOfTouches(size_t n) { maxTouches_ = n; }

  CGPoint translationInView(const UIView* view) const;
  void setTranslation(CGPoint translation, const UIView* view);
  // Points per second in the view's coordinates.
  CGPoint velocityInView(const UIView* view) const;

  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void reset() override;

 private:
  struct Sample {
    CGPoint point;  // window coordinates
    double time;
  };
  size_t minTouches_ = 1;
  size_t maxTouches_ = SIZE_MAX;
  CGPoint origin_;  // window coordinates
  std::deque<Sample> samples_;
};
