#pragma once

#include "platform/ui/CGGeometry.h"

// The device's screen: its bounds in points and its scale (pixels per point).
// 320 × 568 at scale 2 unless a test or the device profile sets another.
class UIScreen {
 public:
  static UIScreen& mainScreen();

  CGRect bounds() const { return {{0, 0}, size_}; }
  CGRect applicationFrame() const { return bounds(); }
  CGFloat scale() const { return scale_; }
  void setSize(CGSize size, CGFloat scale);

 private:
  CGSize size_{320, 568};
  CGFloat scale_ = 2;
};
