#pragma once

#include "platform/core/NSCoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Writes records (NSCoding) as a keyed archive: the client's own JSON document
//   {"format": "keyed-archive", "version": 1, "root": <coded root>}
// where every record carries its registered class name (see NSCodingRegistry and,
// for the coded form, NSCoder). The root is one record or a list of records. The
// bytes go to a file or into the user defaults (NSUserDefaults::setData).
// Nothing (or false) when a record's class is not registered or the records nest
// deeper than NSKeyedUnarchiver::kMaxDepth.
class NSKeyedArchiver {
 public:
  static std::optional<std::vector<uint8_t>> archivedDataWithRootObject(const NSCoding& root);
  static std::optional<std::vector<uint8_t>> archivedDataWithRootObjects(const std::vector<NSCodingPtr>& roots);
  // Written atomically with mode 0600 (PrivateFile).
  static bool archiveRootObject(const NSCoding& root, const std::string& path);
  static bool archiveRootObjects(const std::vector<NSCodingPtr>& roots, const std::string& path);

  static constexpr const char* kFormatName = "keyed-archive";
  static constexpr int kFormatVersion = 1;
};
