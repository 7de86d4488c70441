#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Json.h"

// The one set of rules for reading a loose JSON value as a text, an integer or a
// flag. Callers that read dictionaries with rules of their own (user defaults,
// the reply readers) are thin policies over these.
class JsonValues {
 public:
  // The member under `key`; nullptr when `object` is no object or has no such key.
  static const Json* member(const Json& object, std::string_view key);

  // The text of a scalar: a string as it is, an integer in decimal, a real as the
  // platform prints it ("2.5", "3" for 3.0), a flag as "1" or "0"; nothing for
  // null, lists and objects.
  static std::optional<std::string> text(const Json& value);

  // A real cut towards zero, saturating at the 64-bit limits (infinities too);
  // NaN reads as 0.
  static int64_t saturatingInteger(double value);
  // The real as an integer when it is whole and within 64 bits; nothing otherwise.
  static std::optional<int64_t> wholeInteger(double value);

  // The integer of a value: numbers (reals cut and saturated, unsigned numbers
  // above the 64-bit range saturated), a flag as 1 or 0, the leading decimal
  // integer of a string (`Strings::integerValue`); 0 for anything else.
  static int64_t integer(const Json& value);
  // The real of a value: numbers, a flag as 1 or 0, the leading decimal number of
  // a string (`Strings::doubleValue`); 0 for anything else.
  static double real(const Json& value);

  // The flag of a value: a flag, a non-zero number, or a string read as the
  // platform reads a text's boolValue (`textFlag`); false for anything else.
  static bool flag(const Json& value);
  // true when the first character after blanks, signs and zeros is 1-9, Y or T
  // (either case).
  static bool textFlag(std::string_view text);
};
