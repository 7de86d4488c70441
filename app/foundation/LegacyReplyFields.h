#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

// How the readers of the older request-and-parse path take values out of a reply
// item: the rules of `JsonValues`, with a missing key, a value that is not an
// object or a value without a text reading as empty text, 0 or false. Every
// accessor accepts any JSON value.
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

  // JsonValues::member, under the readers' name.
  static const Json* member(const Json& item, const char* key);
  // The member when it is a list / an object; nullptr otherwise.
  static const Json* list(const Json& item, const char* key);
  static const Json* object(const Json& item, const char* key);
};
