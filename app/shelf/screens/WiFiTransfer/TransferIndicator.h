#pragma once

#include <memory>
#include <vector>

#include "platform/ui/UIView.h"

class CALayer;

// A row of small dots between the computer and the phone; animating, a wave of
// growing dots runs from left to right.
class TransferIndicator : public UIView {
 public:
  static constexpr CGFloat kDotPitch = 14;
  static constexpr CGFloat kDotSize = 2;

  explicit TransferIndicator(CGRect frame);

  // floor((width + 10) / 14)
  static size_t dotCountForWidth(CGFloat width);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }

  const std::vector<std::shared_ptr<CALayer>>& dots() const { return dots_; }

 private:
  std::vector<std::shared_ptr<CALayer>> dots_;
  bool animating_ = false;
};
