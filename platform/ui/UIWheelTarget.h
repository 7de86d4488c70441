#pragma once

#include "platform/ui/CGGeometry.h"

// A view that takes the desktop's mouse wheel itself (a page of the web engine,
// which scrolls inside the engine) rather than leaving it to the scroll view around
// it. The desktop window asks the views under the pointer, innermost first.
class UIWheelTarget {
 public:
  virtual ~UIWheelTarget() = default;
  // `point` in the view's own points; `dy` points down (negative: up). False when
  // the view leaves the wheel to the views around it.
  virtual bool wheelScrolled(CGPoint point, CGFloat dy) = 0;
};
