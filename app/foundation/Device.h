#pragma once

#include <string>

// Which generation of phone the client runs on, from the device profile's model
// identifier ("iPhone7,2"); on the simulator ("x86_64") from the screen's height in
// pixels. Screens ask isIphone6plus and isIphone6 first, then isIphone5OrLater,
// and only then isIphone4, which is also true for every later iPhone.
class Device {
 public:
  static constexpr const char* kSimulatorIdentifier = "x86_64";

  static std::string getDeviceVersion();
  static bool isIphone6();
  static bool isIphone6plus();
  static bool isIphone4();
  static bool isIphone5OrLater();
  static bool isIphone6OrLater();

 private:
  static double screenPixelHeight();
};
