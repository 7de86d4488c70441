#pragma once

// Private to platform/system: authenticated encryption of whole files.

#include <optional>

#include "platform/crypto/Bytes.h"

namespace system_internal {

// AES-256-GCM with a fresh random 96-bit nonce per seal. A sealed box is
//   "QMS1" | nonce (12 bytes) | cipher text | tag (16 bytes)
// and the four header bytes are authenticated with the content, so a changed,
// cut or lengthened box, or one under another key, opens to nothing.
class SealedBox {
 public:
  static constexpr size_t kKeySize = 32;

  // Nothing when the key has the wrong size or OpenSSL fails.
  static std::optional<Bytes> seal(ByteView plain, ByteView key);
  static std::optional<Bytes> open(ByteView box, ByteView key);
};

}  // namespace system_internal
