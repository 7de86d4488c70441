/*
 * Picks a whole-number scale, stores it in the current device profile and converts between points
 * and window pixels with the scale the screen reports.
 */
#include "platform/ui/desktop/DesktopScale.h"

#include <cmath>

#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIScreen.h"

namespace desktop_scale {

int choose(int requested, CGFloat pointHeight, int workAreaHeight) {
  if (requested >= 1 && requested <= kLargest) return requested;
  constexpr int kPreferred = 2;
  // A height of 568 points needs 1136 pixels at 2: a work area of 1080 gives 1, one of 1400 gives
  // 2.
  return pointHeight * kPreferred <= workAreaHeight ? kPreferred : 1;
}

void apply(int scale) {
  DeviceProfile profile = DeviceProfile::current();
  profile.scale = scale;
  DeviceProfile::setCurrent(profile);
}

int pixels(CGFloat points) { return static_cast<int>(std::lround(points * UIScreen::mainScreen().scale())); }

CGPoint pointAt(double x, double y) {
  const CGFloat scale = UIScreen::mainScreen().scale();
  return CGPointMake(x / scale, y / scale);
}

}  // namespace desktop_scale
