#pragma once

#include "platform/core/CGGeometry.h"

// The device's screen: its bounds in points and its scale (pixels per point), from
// the current device profile (DeviceProfile::setCurrent switches them).
class UIScreen {
 public:
  static UIScreen& mainScreen();

  CGRect bounds() const;
  CGRect applicationFrame() const { return bounds(); }
  CGFloat scale() const;
};
