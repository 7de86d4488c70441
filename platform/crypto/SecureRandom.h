#pragma once

#include "platform/crypto/Bytes.h"

// Random bytes from the operating system's cryptographic source.
class SecureRandom {
 public:
  static Bytes bytes(size_t count);
  static void fill(uint8_t* data, size_t count);
  // A random (version 4) UUID as 36 upper-case characters, e.g.
  // "1F0C3A52-8D4B-4E7A-9C11-5B2D7E6F0A93".
  static std::string uuidString();
};
