#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

// How the readers of the older request-and-parse path take values out of a reply
// item. Every accessor accepts any JSON value: a value that is not an object, or
// a key that is missing, reads as empty text, 0 or false.
class LegacyReplyFields {
 public:
  // A string unchanged, a number as its decimal text, anything else empty.
  static std::string text(const Json& item, const char* key);
  // A number's integer value, or the leading decimal integer of a string
  // (after blanks and an optional sign); 0 otherwise.
  static int64_t integer(const Json& item, const char* key);
  // integer() clamped to 32 bits, for fields the service counts in 32 bits.
  static int32_t integer32(const Json& item, const char* key);
  // integer() written back as decimal text.
  static std::string integerText(const Json& item, const char* key);
  // A number's value as a double (a string's leading decimal number); 0 otherwise.
  static double real(const Json& item, const char* key);
  // true, a non-zero number, or a string whose first character after blanks,
  // signs and zeros is 1-9, Y or T (either case).
  static bool boolean(const Json& item, const char* key);

  // The member under key, or nullptr when item is not an object or has no such key.
  static const Json* member(const Json& item, const char* key);
  // The member when it is a list / an object; nullptr otherwise.
  static const Json* list(const Json& item, const char* key);
  static const Json* object(const Json& item, const char* key);

  // The same conversions for a value already taken out of its item.
  static std::string textOf(const Json& value);
  static int64_t integerOf(const Json& value);
  static bool booleanOf(const Json& value);
};
