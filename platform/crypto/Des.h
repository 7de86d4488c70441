#pragma once

#include <optional>

#include "platform/crypto/Bytes.h"

// Single DES (FIPS 46-3) with PKCS#7 padding to 8-byte blocks. Enciphering adds 1 to
// 8 bytes of padding; deciphering tests and removes it, and gives nothing when it is
// wrong, as it does for a wrong key or vector length or an input that is no whole
// number of blocks.
class Des {
 public:
  static constexpr size_t kKeySize = 8;
  static constexpr size_t kBlockSize = 8;

  static std::optional<Bytes> encryptEcb(ByteView plain, ByteView key);
  static std::optional<Bytes> decryptEcb(ByteView cipher, ByteView key);
  static std::optional<Bytes> encryptCbc(ByteView plain, ByteView key, ByteView iv);
  static std::optional<Bytes> decryptCbc(ByteView cipher, ByteView key, ByteView iv);
};
