#pragma once

#include <optional>

#include "platform/crypto/Bytes.h"

// Base64 with the standard alphabet and "=" padding (RFC 4648, section 4).
class Base64 {
 public:
  static std::string encode(ByteView bytes);
  static std::string encode(std::string_view text) { return encode(asBytes(text)); }
  // Line breaks and spaces are skipped; padding may be left out. Nothing for any
  // other character outside the alphabet, misplaced padding or a length that no
  // encoding gives.
  static std::optional<Bytes> decode(std::string_view text);
};
