#pragma once

#include <optional>

#include "platform/crypto/Bytes.h"

// AES with a 256-bit key (FIPS-197) in CBC mode with PKCS#7 padding to 16-byte
// blocks. Deciphering gives nothing for wrong padding, a wrong key or vector length
// or an input that is no whole number of blocks.
class Aes256Cbc {
 public:
  static constexpr size_t kKeySize = 32;
  static constexpr size_t kBlockSize = 16;

  static std::optional<Bytes> encrypt(ByteView plain, ByteView key, ByteView iv);
  static std::optional<Bytes> decrypt(ByteView cipher, ByteView key, ByteView iv);
};
