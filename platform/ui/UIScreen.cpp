/*
 * Reads the current device profile on each call, so a switched profile shows at once; a scale not
 * above zero becomes 1.
 */
#include "platform/ui/UIScreen.h"

#include "platform/core/DeviceProfile.h"

UIScreen& UIScreen::mainScreen() {
  static UIScreen screen;
  return screen;
}

CGRect UIScreen::bounds() const {
  DeviceProfile p = DeviceProfile::current();
  return {{0, 0}, {p.screenWidth, p.screenHeight}};
}

CGFloat UIScreen::scale() const {
  CGFloat s = DeviceProfile::current().scale;
  return s > 0 ? s : 1;
}
