#pragma once

#include "platform/core/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A folder of read-only resources: the application bundle (`resources/`) and the
// named sub-bundles inside it ("Folivant.bundle"). Its information values come from
// "Info.plist" in the folder. A bundle is a small value, cheap to copy.
//
// The main bundle's folder: the path set at start-up (setMainBundlePath), else the
// environment variable QM_RESOURCES, else a "resources" folder beside the program
// or up to three folders above it, else "resources" in the working folder.
class NSBundle {
 public:
  explicit NSBundle(std::string path);

  static NSBundle mainBundle();
  // Start-up and tests; an empty path goes back to the rules above.
  static void setMainBundlePath(const std::string& path);

  const std::string& bundlePath() const { return path_; }

  // The path of the resource `name` with the extension `type` ("png", or ".png";
  // empty when `name` carries its extension), optionally inside `directory`; the
  // empty text when there is no such file or folder or the name would leave the
  // bundle.
  std::string pathForResource(std::string_view name, std::string_view type,
                              std::string_view directory = {}) const;
  // A sub-bundle by name, "Folivant.bundle" or "Folivant"; nothing when missing.
  std::optional<NSBundle> bundleNamed(std::string_view name) const;

  // The whole "Info.plist" (an empty object when there is none) and one value.
  const Json& infoDictionary() const { return *info_; }
  Json objectForInfoDictionaryKey(const std::string& key) const;

  std::string displayName() const;   // CFBundleDisplayName, else CFBundleName
  std::string shortVersion() const;  // CFBundleShortVersionString
  std::string buildVersion() const;  // CFBundleVersion
  std::string bundleIdentifier() const;  // CFBundleIdentifier

  // The localized text of `key` in the table "<table>.strings" (see StringsTable),
  // looked up in the folder of the device's language ("zh-Hans.lproj" for zh_CN,
  // else "<language>.lproj"), then "Base.lproj", then the bundle itself. A missing
  // text gives `value`, or the key when `value` is empty.
  std::string localizedStringForKey(const std::string& key, const std::string& value = {},
                                    const std::string& table = kDefaultStringsTable) const;

  static constexpr const char* kInfoFileName = "Info.plist";
  static constexpr const char* kDefaultStringsTable = "Localizable";
  static constexpr const char* kEnvironmentVariable = "QM_RESOURCES";

 private:
  std::string infoText(const std::string& key) const;

  struct Tables;

  std::string path_;
  std::shared_ptr<const Json> info_;
  std::shared_ptr<Tables> tables_;  // loaded on first use, shared by copies
};
