#pragma once

#include "platform/core/CGGeometry.h"

class UIWindow;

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

// A turn of the wheel at `point` of the window (its points), `dy` points down: the
// nearest view under the pointer that takes it (a wheel target) gets it, else the
// nearest scroll view there scrolls, within its content. A scroll view that does
// not scroll itself because a page it holds scrolls it (the native views above a
// page's document) hands the wheel to that page. False when nothing took it.
bool UIWheelScroll(UIWindow& window, CGPoint point, CGFloat dy);
