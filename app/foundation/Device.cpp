/*
 * Answers which phone generation the app runs on by comparing the model identifier as text.
 * Hardware identifiers carry their own numbers, not the marketing ones, so the names asked for and
 * the identifiers compared differ. When the identifier is the simulator's, the screen height in
 * pixels decides instead. The exact tests match two identifiers each, while the others compare
 * against a lowest identifier.
 */
#include "app/foundation/Device.h"

#include "platform/core/DeviceProfile.h"
#include "platform/core/Strings.h"

namespace {

bool containsIgnoringCase(const std::string& identifier, const char* part) {
  return Strings::contains(identifier, part, Strings::kCaseInsensitive);
}

bool equalsIgnoringCase(const std::string& identifier, const char* other) {
  return Strings::equals(identifier, other, Strings::kCaseInsensitive);
}

// Runs of digits compare by value: "iPhone10,1" is at least "iPhone7".
bool atLeast(const std::string& identifier, const char* other) {
  return Strings::compare(identifier, other, Strings::kNumeric) >= 0;
}

}  // namespace

std::string Device::getDeviceVersion() { return DeviceProfile::current().modelIdentifier; }

double Device::screenPixelHeight() { return DeviceProfile::current().pixelHeight(); }

bool Device::isIphone6() {
  const std::string id = getDeviceVersion();
  if (containsIgnoringCase(id, kSimulatorIdentifier)) return screenPixelHeight() == 1334;
  // The number before the comma alone does not settle the model: "iPhone7,2" matches here, while
  // "iPhone7,1" belongs to isIphone6plus.
  return equalsIgnoringCase(id, "iPhone7,2") || equalsIgnoringCase(id, "iPhone8,1");
}

bool Device::isIphone6plus() {
  const std::string id = getDeviceVersion();
  if (containsIgnoringCase(id, kSimulatorIdentifier)) return screenPixelHeight() == 2208;
  return equalsIgnoringCase(id, "iPhone7,1") || equalsIgnoringCase(id, "iPhone8,2");
}

bool Device::isIphone4() {
  const std::string id = getDeviceVersion();
  if (containsIgnoringCase(id, "iPhone")) return atLeast(id, "iPhone4");
  if (containsIgnoringCase(id, "iPod")) return atLeast(id, "iPod4");
  // On the simulator 960 pixels splits this test from isIphone5OrLater, so just one of the two is
  // true there; on a phone both can be, as for "iPhone8,1".
  if (containsIgnoringCase(id, kSimulatorIdentifier)) return screenPixelHeight() <= 960;
  return false;
}

bool Device::isIphone5OrLater() {
  const std::string id = getDeviceVersion();
  if (containsIgnoringCase(id, "iPhone")) return atLeast(id, "iPhone5");
  if (containsIgnoringCase(id, "iPod")) return atLeast(id, "iPod5");
  if (containsIgnoringCase(id, kSimulatorIdentifier)) return screenPixelHeight() > 960;
  return false;
}

bool Device::isIphone6OrLater() {
  const std::string id = getDeviceVersion();
  // The bound is the hardware number 7: "iPhone6,2" falls below it and "iPhone8,1" passes. There
  // is no iPod branch here, so iPods give false.
  if (containsIgnoringCase(id, "iPhone")) return atLeast(id, "iPhone7");
  if (containsIgnoringCase(id, kSimulatorIdentifier)) return screenPixelHeight() >= 1334;
  return false;
}
