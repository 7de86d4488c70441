#pragma once

#include <string>

// The device the client believes it runs on: model, system, screen and regional
// settings. One profile is current at a time; the default is a 4-inch iPhone (320 ×
// 568 points at scale 2) on system version "8.0" in the zh_CN locale and the
// Asia/Shanghai time zone, the setting of the client's users. Tests switch
// profiles where a screen branches on the device. Dates, calendars and numbers
// follow the current profile's time zone and locale.
class DeviceProfile {
 public:
  enum class Idiom { Phone, Pad };

  std::string modelIdentifier = "iPhone6,1";  // the hardware model text
  std::string systemName = "iPhone OS";
  std::string systemVersion = "8.0";
  double screenWidth = 320;   // points, portrait
  double screenHeight = 568;
  double scale = 2;           // pixels per point
  Idiom idiom = Idiom::Phone;
  std::string localeIdentifier = "zh_CN";
  std::string timeZoneIdentifier = "Asia/Shanghai";

  bool isPad() const { return idiom == Idiom::Pad; }
  double pixelWidth() const { return screenWidth * scale; }
  double pixelHeight() const { return screenHeight * scale; }
  // The leading number of the system version: 8 for "8.0", 7 for "7.1.2".
  int systemMajorVersion() const;

  static DeviceProfile current();
  static void setCurrent(const DeviceProfile& profile);
  static void reset();  // back to the default profile

  // Profiles of the phones and tablet the screens distinguish.
  static DeviceProfile iPhone4S();     // 320 × 480 @2, "iPhone4,1"
  static DeviceProfile iPhone5S();     // the default
  static DeviceProfile iPhone6();      // 375 × 667 @2, "iPhone7,2"
  static DeviceProfile iPhone6Plus();  // 414 × 736 @3, "iPhone7,1"
  static DeviceProfile iPad();         // 768 × 1024 @2, "iPad4,1"
  static DeviceProfile simulator(double pointWidth, double pointHeight, double scale);  // "x86_64"
};
