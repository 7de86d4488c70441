#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

// Settings of the vendor-kit stand-ins that the kits' own calls do not carry: the
// addresses of the outside services they talk to (push gateway, analytics
// collector, the open platforms' login and message endpoints, the speech service)
// and whether an outside app counts as installed. The resource "VendorKits.plist"
// of the main bundle, one dictionary per kit ("push", "analytics", "wechat", "qq",
// "weibo", "speech", "compose"). Ids, keys and secrets are not here: the client
// hands them to the kits from its product settings. Missing values read as "",
// false or the given default. The file is read again when the main bundle changes.
// Safe for use by several threads.
class VendorKitSettings {
 public:
  // The kit's dictionary (an empty object when absent).
  static Json section(const std::string& kit);
  static std::string text(const std::string& kit, const std::string& key);
  static bool flag(const std::string& kit, const std::string& key);
  static double number(const std::string& kit, const std::string& key, double fallback);

  // Tests: the whole set in place of the bundle's file; nothing puts the file's back.
  static void setOverride(std::optional<Json> settings);
  // Tests: one value in place of the current one (the file's or the override's);
  // from then on the set is an override.
  static void setValue(const std::string& kit, const std::string& key, Json value);

  // The client against the local service, which plays some outside services on the
  // loopback without TLS: the kit's "https://" addresses become "http://" ones (an
  // override, like setValue).
  static void withoutTls(const std::string& kit);

  static constexpr const char* kResourceName = "VendorKits";
  static constexpr const char* kResourceType = "plist";
};
