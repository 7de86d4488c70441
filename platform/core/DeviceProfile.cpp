/*
 * Holds the process-wide device profile behind a mutex and hands it in and out by copy, so a
 * caller's profile does not change under it when another thread sets a new one. The ready-made
 * profiles are plain values that take effect only through setCurrent().
 */
#include "platform/core/DeviceProfile.h"

#include "platform/core/Strings.h"

#include <mutex>

namespace {

std::mutex gProfileMutex;

// Call only with gProfileMutex held; the reference must not outlive the lock.
DeviceProfile& stored() {
  static DeviceProfile profile;
  return profile;
}

// Sets only the model and screen; system version, locale, zone and the Phone idiom keep the class
// defaults.
DeviceProfile phone(const char* model, double width, double height, double scale) {
  DeviceProfile p;
  p.modelIdentifier = model;
  p.screenWidth = width;
  p.screenHeight = height;
  p.scale = scale;
  return p;
}

}  // namespace

int DeviceProfile::systemMajorVersion() const {
  return static_cast<int>(Strings::integerValue(systemVersion));
}

DeviceProfile DeviceProfile::current() {
  std::lock_guard lock(gProfileMutex);
  return stored();
}

void DeviceProfile::setCurrent(const DeviceProfile& profile) {
  std::lock_guard lock(gProfileMutex);
  stored() = profile;
}

// Leaves the locking to setCurrent(); the mutex is not recursive, so taking it here too would
// deadlock.
void DeviceProfile::reset() { setCurrent(DeviceProfile()); }

DeviceProfile DeviceProfile::iPhone4S() { return phone("iPhone4,1", 320, 480, 2); }
DeviceProfile DeviceProfile::iPhone5S() { return DeviceProfile(); }
DeviceProfile DeviceProfile::iPhone6() { return phone("iPhone7,2", 375, 667, 2); }
DeviceProfile DeviceProfile::iPhone6Plus() { return phone("iPhone7,1", 414, 736, 3); }

DeviceProfile DeviceProfile::iPad() {
  DeviceProfile p = phone("iPad4,1", 768, 1024, 2);
  // phone() leaves the idiom at Phone, so isPad() depends on this line.
  p.idiom = Idiom::Pad;
  return p;
}

DeviceProfile DeviceProfile::simulator(double pointWidth, double pointHeight, double scale) {
  return phone("x86_64", pointWidth, pointHeight, scale);
}
