#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

// The tolerant dictionary access with the values the record parsers put into
// fields: a missing text reads as empty, a missing number as 0.
class DictionaryValues {
 public:
  // NSStringValueForKey, or "".
  static std::string text(const Json& dictionary, const std::string& key);
  // NSNumberValueForKey as a 64-bit integer (fractions cut, saturating), or 0.
  static int64_t integer(const Json& dictionary, const std::string& key);
};
