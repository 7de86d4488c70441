#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

// The tolerant dictionary access with the values the record parsers put into
// fields: a missing text reads as empty, a missing number as 0 or false.
class DictionaryValues {
 public:
  // NSStringValueForKey, or "".
  static std::string text(const Json& dictionary, const std::string& key);
  // NSNumberValueForKey as a 64-bit integer (fractions cut, saturating), or 0.
  static int64_t integer(const Json& dictionary, const std::string& key);
  // NSNumberValueForKey is non-zero.
  static bool flag(const Json& dictionary, const std::string& key);
  // The member as a copy when it is an object with at least one member, else null.
  static Json nonEmptyObject(const Json& dictionary, const std::string& key);
};
