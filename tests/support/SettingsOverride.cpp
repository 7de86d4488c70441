#include "tests/support/SettingsOverride.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/core/NSBundle.h"
#include "platform/core/PropertyList.h"

namespace settings_override_detail {

constexpr const char* kSettingsName = "CustomizedConfig";
constexpr const char* kServiceHostsKey = "serviceHosts";

Json currentSettings() {
  const std::string path = NSBundle::mainBundle().pathForResource(kSettingsName, "plist");
  auto settings = path.empty() ? std::nullopt : PropertyList::readFile(path);
  return settings && settings->is_object() ? *settings : Json::object();
}

}  // namespace settings_override_detail

SettingsOverride::SettingsOverride(const Json& changes, const std::vector<std::string>& alsoCopy) {
  namespace fs = std::filesystem;
  Json settings = settings_override_detail::currentSettings();
  if (changes.is_object()) {
    for (const auto& [key, value] : changes.items()) {
      if (value.is_object() && settings.contains(key) && settings[key].is_object()) {
        for (const auto& [inner, innerValue] : value.items()) settings[key][inner] = innerValue;
      } else {
        settings[key] = value;
      }
    }
  }
  const NSBundle current = NSBundle::mainBundle();
  previousBundle_ = current.bundlePath();
  std::string pattern = (fs::temp_directory_path() / "qm-settings-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return;
  folder_ = pattern;
  const fs::path info = fs::path(current.bundlePath()) / NSBundle::kInfoFileName;
  std::error_code ignored;
  if (fs::exists(info)) fs::copy_file(info, fs::path(folder_) / NSBundle::kInfoFileName, ignored);
  // The bundle's own folders and files are read, never written: hard links serve
  // as copies where the temporary folder is on the same file system (a fixture that
  // copied the pictures wrote some four hundred files). Links out of the bundle
  // would not do: its resources are looked up inside it only.
  for (const auto& entry : alsoCopy) {
    const fs::path source = fs::path(current.bundlePath()) / entry;
    const fs::path target = fs::path(folder_) / entry;
    std::error_code linked;
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
    if (linked) {
      fs::remove_all(target, ignored);
      fs::copy(source, target, fs::copy_options::recursive, ignored);
    }
  }
  // The font configuration comes along: the first text drawn starts the text engine,
  // which reads it from the main bundle of that moment, once per process.
  fs::copy(fs::path(current.bundlePath()) / "fonts", fs::path(folder_) / "fonts", fs::copy_options::recursive |
           fs::copy_options::skip_existing, ignored);
  PropertyList::writeFile(settings, (fs::path(folder_) / "CustomizedConfig.plist").string());
  NSBundle::setMainBundlePath(folder_);
}

SettingsOverride::~SettingsOverride() {
  if (folder_.empty()) return;
  // Back to the start-up rules, or to the bundle that was set before.
  NSBundle::setMainBundlePath("");
  if (NSBundle::mainBundle().bundlePath() != previousBundle_) NSBundle::setMainBundlePath(previousBundle_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

Json SettingsOverride::serviceHostsAt(const std::string& baseUrl) {
  Json hosts = Json::object();
  const Json settings = settings_override_detail::currentSettings();
  const auto found = settings.find(settings_override_detail::kServiceHostsKey);
  if (found != settings.end() && found->is_object()) {
    for (const auto& [key, value] : found->items()) {
      (void)value;
      hosts[key] = baseUrl;
    }
  }
  return Json{{settings_override_detail::kServiceHostsKey, hosts}};
}
