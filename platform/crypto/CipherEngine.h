#pragma once

// Private to platform/crypto: the one place that runs OpenSSL's block ciphers.

#include <optional>

#include "platform/crypto/Bytes.h"

namespace crypto_internal {

enum class Direction { Encrypt, Decrypt };

// Runs the named cipher ("DES-ECB", "DES-CBC", "AES-256-CBC") over the whole input
// with PKCS#7 padding. Nothing when the cipher is unavailable, the key or vector has
// the wrong length, or (deciphering) the input is no whole number of blocks or its
// padding is wrong. The vector is ignored by ciphers that have none.
std::optional<Bytes> runBlockCipher(const char* name, Direction direction, ByteView key,
                                    ByteView iv, ByteView input);

}  // namespace crypto_internal
