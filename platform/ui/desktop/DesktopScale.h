#pragma once

#include "platform/core/CGGeometry.h"

// The desktop window's scale: how many of the window's pixels a point takes. The
// window makes it the screen's scale (UIScreen::scale), so text and pictures are
// drawn at it and pointer positions are divided by it.
namespace desktop_scale {

constexpr int kLargest = 3;

// `requested` (1 to kLargest) when given (not 0); otherwise 2 when the device's
// screen (`pointHeight` tall) fits the work area's height at 2, else 1.
int choose(int requested, CGFloat pointHeight, int workAreaHeight);

// Makes `scale` the screen's scale (the current device profile's).
void apply(int scale);

// The window's pixels of a size in points, at the screen's scale.
int pixels(CGFloat points);
// The point under a window pixel.
CGPoint pointAt(double x, double y);

}  // namespace desktop_scale
