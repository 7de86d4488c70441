#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Json.h"

// The product settings: the resource "CustomizedConfig.plist" of the application
// bundle, whose root is a dictionary of values and of dictionaries of values
// (parent keys). Every read parses the file anew; a missing file or key never
// fails: flags read false, numbers 0, texts "", lists nothing.
class ConfigUtil {
 public:
  static constexpr const char* kConfigResourceName = "CustomizedConfig";
  static constexpr const char* kConfigResourceType = "plist";
  static constexpr const char* kAppAboutKey = "appAbout";
  static constexpr const char* kDistributionFlagKey = "appIsDistributionVersion";

  static std::optional<std::string> getConfigFile();
  static std::optional<std::string> getBundleConfigFile();
  // "CustomizedConfig.plist" in Documents; nothing reads it.
  static std::string getDocumentConfigFile();

  // Top-level values.
  static bool BoolWithKey(const std::string& key);
  static int64_t IntegerWithKey(const std::string& key);
  static double FloatWithKey(const std::string& key);
  static std::string StringWithKey(const std::string& key);
  static std::optional<Json> ArrayWithKey(const std::string& key);

  // Members of the dictionary under `parentKey`. When the parent is no dictionary:
  // false, -1, 0, the top-level value of `key` (texts only) and nothing.
  static bool BoolWithKey(const std::string& key, const std::string& parentKey);
  static int64_t IntegerWithKey(const std::string& key, const std::string& parentKey);
  static double FloatWithKey(const std::string& key, const std::string& parentKey);
  static std::string StringWithKey(const std::string& key, const std::string& parentKey);
  static std::optional<Json> ArrayWithKey(const std::string& key, const std::string& parentKey);

  // The bundle's display name ("CFBundleDisplayName").
  static std::string appName();
  // "appNameOnAbout" of "appAbout" when not empty, else appName() + "客户端".
  static std::string appClientName();
  static bool appIsDistributionVersion();
  static bool appIsDevelopmentVersion();
  static std::string StringAboutWithKey(const std::string& key);
  static std::string appDistributionUrl();
  static std::string appDevelopmentUrl();
  static std::string appDownloadUrl();
  static std::string appDistributionQRCode();
  static std::string appDevelopmentQRCode();
  static std::string appDownloadQRCode();

  // The conversions of the readers above, for values taken from the file: the
  // rules of JsonValues, with a missing value (nullptr) as false, 0 or "".
  static bool flagValue(const Json* value);
  static int64_t integerValue(const Json* value);
  static double realValue(const Json* value);
  static std::string textValue(const Json* value);
};
