#pragma once

#include <memory>

#include "platform/core/NSTimer.h"
#include "platform/ui/UIView.h"

// The circular spinner of the hint boxes and refresh views: an arc that first grows
// from nothing to three quarters of a circle and then turns once per second until it
// is stopped. Clear, and hidden while stopped.
class DOVezuruZevoduvIred : public UIView {
 public:
  static constexpr double kGrowDuration = 0.5;  // seconds until the arc has its full length
  static constexpr double kTurnDuration = 1.0;  // seconds per turn
  static constexpr double kFullSweep = 0.75;    // of a circle
  static constexpr const char* kTurnAnimationKey = "turn";

  explicit DOVezuruZevoduvIred(CGRect frame = CGRectZero);
  ~DOVezuruZevoduvIred() override;

  const UIColor& lineColor() const { return lineColor_; }
  void setLineColor(const UIColor& color);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  // Length of the arc drawn now, as a share of a full circle.
  double sweep() const { return sweep_; }
  bool isTurning() const;

  void drawRect(CGRect rect) override;

 private:
  void grow();
  void startTurning();

  UIColor lineColor_ = UIColor::grayColor();
  std::shared_ptr<NSTimer> growTimer_;
  double growStart_ = 0;
  double sweep_ = 0;
  bool animating_ = false;
};
