#include "platform/kits/VendorKitSettings.h"

#include <mutex>

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSBundle.h"
#include "platform/core/PropertyList.h"

namespace vendor_kit_settings_detail {

std::mutex gMutex;
// Guarded by gMutex: the settings read (from the file at gPath) or set by a test.
std::optional<Json> gSettings;
std::string gPath;
bool gOverridden = false;

const Json& loadedLocked() {
  if (gOverridden) return *gSettings;
  // Read again when the main bundle changed.
  const std::string path =
      NSBundle::mainBundle().pathForResource(VendorKitSettings::kResourceName, VendorKitSettings::kResourceType);
  if (!gSettings || path != gPath) {
    std::optional<Json> file = path.empty() ? std::nullopt : PropertyList::readFile(path);
    gSettings = file && file->is_object() ? *file : Json::object();
    gPath = path;
  }
  return *gSettings;
}

}  // namespace vendor_kit_settings_detail

Json VendorKitSettings::section(const std::string& kit) {
  std::lock_guard lock(vendor_kit_settings_detail::gMutex);
  const Json* value = DictionaryValues::member(vendor_kit_settings_detail::loadedLocked(), kit);
  return value && value->is_object() ? *value : Json::object();
}

std::string VendorKitSettings::text(const std::string& kit, const std::string& key) {
  const Json values = section(kit);
  const Json* value = DictionaryValues::member(values, key);
  return value ? JsonValues::text(*value).value_or("") : "";
}

bool VendorKitSettings::flag(const std::string& kit, const std::string& key) {
  const Json values = section(kit);
  const Json* value = DictionaryValues::member(values, key);
  return value && JsonValues::flag(*value);
}

double VendorKitSettings::number(const std::string& kit, const std::string& key, double fallback) {
  const Json values = section(kit);
  const Json* value = DictionaryValues::member(values, key);
  return value && (value->is_number() || value->is_string()) ? JsonValues::real(*value) : fallback;
}

void VendorKitSettings::setOverride(std::optional<Json> settings) {
  std::lock_guard lock(vendor_kit_settings_detail::gMutex);
  if (settings && !settings->is_object()) settings = Json::object();
  vendor_kit_settings_detail::gOverridden = settings.has_value();
  vendor_kit_settings_detail::gSettings = std::move(settings);
}

void VendorKitSettings::setValue(const std::string& kit, const std::string& key, Json value) {
  std::lock_guard lock(vendor_kit_settings_detail::gMutex);
  Json settings = vendor_kit_settings_detail::loadedLocked();
  if (!settings[kit].is_object()) settings[kit] = Json::object();
  settings[kit][key] = std::move(value);
  vendor_kit_settings_detail::gSettings = std::move(settings);
  vendor_kit_settings_detail::gOverridden = true;
}

void VendorKitSettings::withoutTls(const std::string& kit) {
  constexpr std::string_view secure = "https://";
  const Json addresses = section(kit);
  for (const auto& [key, value] : addresses.items()) {
    if (!value.is_string()) continue;
    const std::string address = value.get<std::string>();
    if (address.rfind(secure, 0) == 0) setValue(kit, key, "http://" + address.substr(secure.size()));
  }
}
