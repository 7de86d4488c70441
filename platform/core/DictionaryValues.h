#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Json.h"

// The one way to read a field of the service's loose JSON dictionaries, where a
// field may hold a text or a number for one meaning, be missing, or be JSON null.
// The rules for the values themselves are JsonValues'; the category functions
// (NSStringValueForKey and its kin) are names for these.
class DictionaryValues {
 public:
  // The member under `key`; nullptr when `dictionary` is no object or has no such key.
  static const Json* member(const Json& dictionary, std::string_view key);
  // The member, or nullptr when it is missing or null.
  static const Json* present(const Json& dictionary, std::string_view key);

  // The text when the member is a text; the decimal text of a number ("12", "2.5",
  // "1" for true); nothing for a missing member, null or any other kind (and when
  // `dictionary` is no object).
  static std::optional<std::string> optionalText(const Json& dictionary, std::string_view key);
  // The member when it is a number (a flag reads as 1 or 0); a text that the
  // plain-style number formatter of the device's locale reads ("42", "-7", "2.5",
  // surrounding blanks allowed) as that number; nothing otherwise. A number read
  // from a text is a JSON integer when it is whole.
  static std::optional<Json> number(const Json& dictionary, std::string_view key);

  // The values the record parsers put into fields: a missing text reads as empty,
  // a missing number as 0 or false.
  // optionalText, or "".
  static std::string text(const Json& dictionary, std::string_view key);
  // number as a 64-bit integer (fractions cut, saturating), or 0.
  static int64_t integer(const Json& dictionary, std::string_view key);
  // number is non-zero.
  static bool flag(const Json& dictionary, std::string_view key);
  // The member as a copy when it is an object with at least one member, else null.
  static Json nonEmptyObject(const Json& dictionary, std::string_view key);
};
