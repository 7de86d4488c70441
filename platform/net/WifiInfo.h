#pragma once

#include <functional>
#include <optional>
#include <string>

// The name (SSID) of the Wi-Fi network the device is on. NetworkManager is
// asked first (the active access point of every Wi-Fi device, the last one
// read); when it does not answer (not running, no system bus), the user
// defaults' text under kSsidSettingKey stands in; else there is none.
class WifiInfo {
 public:
  static constexpr const char* kSsidSettingKey = "WifiNetworkName";

  // NetworkManager's answer: the name, "" when no Wi-Fi network is connected,
  // nothing when it does not answer.
  using Source = std::function<std::optional<std::string>()>;

  // The name, or "" when there is none.
  static std::string currentSSID();
  // Replaces NetworkManager (tests); an empty source brings it back.
  static void setSource(Source source);
  // What NetworkManager itself says, through libnm.
  static std::optional<std::string> networkManagerSSID();
};
