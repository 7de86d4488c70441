#pragma once

#include "platform/core/Json.h"
#include "platform/core/NSCoding.h"

#include <optional>

class NSCodingRegistry;

namespace core_detail {

// One run of archiving or unarchiving: turns records into their coded JSON form
// and back, keeps the nesting within the depth limit, and remembers whether
// anything failed (then the whole run gives nothing).
//
// Coded form of a value: a flag, integer, real or text as itself; data as
// {"$data": Base64}; a real that JSON cannot hold as {"$real": "nan" | "inf" |
// "-inf"}; a list as an array; a dictionary as {"$dict": {...}}; a record as
// {"$class": name, "$fields": {key: value, ...}}. Internal to platform/core.
class KeyedArchiveSession {
 public:
  KeyedArchiveSession(const NSCodingRegistry& registry, int maxDepth);

  std::optional<Json> encodeRecord(const NSCoding& object, int depth);
  std::optional<Json> encodePlain(const Json& value, int depth);
  NSCodingPtr decodeRecord(const Json& coded, int depth);
  std::optional<Json> decodePlain(const Json& coded, int depth);

  void fail() { failed_ = true; }
  bool failed() const { return failed_; }

  static constexpr const char* kClassKey = "$class";
  static constexpr const char* kFieldsKey = "$fields";
  static constexpr const char* kDataKey = "$data";
  static constexpr const char* kDictionaryKey = "$dict";
  static constexpr const char* kRealKey = "$real";

 private:
  const NSCodingRegistry& registry_;
  int maxDepth_;
  bool failed_ = false;
};

}  // namespace core_detail
