#pragma once

#include <optional>

#include "platform/crypto/Bytes.h"

// Hexadecimal text of binary data, two digits per byte, no separators.
class Hex {
 public:
  static std::string encode(ByteView bytes, bool upperCase = false);
  // Reads digits of either case; nothing for an odd length or a character that is
  // no hexadecimal digit.
  static std::optional<Bytes> decode(std::string_view text);
  // The value 0-15 of one digit of either case, or -1.
  static int digitValue(char c);
};
