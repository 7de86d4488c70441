#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Json.h"

// The build's course settings: the resource "CourseConfig.plist" of the
// application bundle (the customisation switches, the default school and the
// course service hosts). Every read loads the file anew. A missing or unreadable
// file, or a missing key, never fails: flags read false, numbers 0, texts
// "(null)", lists and dictionaries nothing.
class CourseConfigUtil {
 public:
  static constexpr const char* kResourceName = "CourseConfig";
  static constexpr const char* kResourceType = "plist";
  // The text of a missing key.
  static constexpr const char* kMissingText = "(null)";

  static std::optional<std::string> getConfigFile();
  static std::optional<std::string> getBundleConfigFile();

  // Top-level values.
  static bool BoolWithKey(const std::string& key);
  static int64_t IntegerWithKey(const std::string& key);
  // A text as it is, a number as its decimal text.
  static std::string StringWithKey(const std::string& key);
  static double FloatWithKey(const std::string& key);
  static std::optional<Json> ArrayWithKey(const std::string& key);

  // Members of the dictionary under `parentKey`. When the parent is missing or no
  // dictionary: false, -1, the top-level value of `key` (texts only), 0.0, and
  // nothing for lists and dictionaries.
  static bool BoolWithKey(const std::string& key, const std::string& parentKey);
  static int64_t IntegerWithKey(const std::string& key, const std::string& parentKey);
  static std::string StringWithKey(const std::string& key, const std::string& parentKey);
  static double FloatWithKey(const std::string& key, const std::string& parentKey);
  static std::optional<Json> ArrayWithKey(const std::string& key, const std::string& parentKey);
  static std::optional<Json> DictionaryWithKey(const std::string& key, const std::string& parentKey);
};
