/*
 * Answers which Wi-Fi network is in use from a replaceable source, or from NetworkManager when
 * none is set. currentSSID copies the source under the mutex and calls it after unlocking, so a
 * slow source blocks no setSource call and may itself make one. Only an answer of nothing leads on
 * to the user defaults.
 */
#include "platform/net/WifiInfo.h"

#include <NetworkManager.h>

#include <mutex>

#include "platform/core/NSUserDefaults.h"

namespace wifi_info {

std::mutex& sourceMutex() {
  static std::mutex mutex;
  return mutex;
}

WifiInfo::Source& source() {
  static WifiInfo::Source current;
  return current;
}

}  // namespace wifi_info

std::string WifiInfo::currentSSID() {
  Source source;
  {
    std::lock_guard lock(wifi_info::sourceMutex());
    source = wifi_info::source();
  }
  if (std::optional<std::string> answer = source ? source() : networkManagerSSID()) return *answer;
  return NSUserDefaults::standardUserDefaults().stringForKey(kSsidSettingKey).value_or("");
}

void WifiInfo::setSource(Source source) {
  std::lock_guard lock(wifi_info::sourceMutex());
  wifi_info::source() = std::move(source);
}

std::optional<std::string> WifiInfo::networkManagerSSID() {
  GError* error = nullptr;
  NMClient* client = nm_client_new(nullptr, &error);
  if (!client) {
    g_clear_error(&error);
    return std::nullopt;
  }
  std::optional<std::string> name;
  if (nm_client_get_nm_running(client)) {
    // Set before the scan, so a running NetworkManager without Wi-Fi yields "", which keeps
    // currentSSID off the stored name.
    name = std::string();
    const GPtrArray* devices = nm_client_get_devices(client);
    for (guint i = 0; devices && i < devices->len; ++i) {
      auto* device = static_cast<NMDevice*>(g_ptr_array_index(devices, i));
      if (!NM_IS_DEVICE_WIFI(device)) continue;
      NMAccessPoint* point = nm_device_wifi_get_active_access_point(NM_DEVICE_WIFI(device));
      GBytes* ssid = point ? nm_access_point_get_ssid(point) : nullptr;
      if (!ssid) continue;
      gsize length = 0;
      const auto* bytes = static_cast<const guint8*>(g_bytes_get_data(ssid, &length));
      if (char* text = nm_utils_ssid_to_utf8(bytes, length)) {
        name = text;
        g_free(text);
      }
    }
  }
  // Devices, access points and SSID bytes belong to the client, so it goes last.
  g_object_unref(client);
  return name;
}
