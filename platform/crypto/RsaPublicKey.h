#pragma once

#include <optional>

#include "platform/crypto/Bytes.h"

// RSA public-key enciphering with PKCS#1 v1.5 padding.
class RsaPublicKey {
 public:
  // `pem` is a public key in PEM form ("-----BEGIN PUBLIC KEY-----", an X.509
  // subject public key), held in memory. Gives one block of the key's size, or
  // nothing when the key does not read or the input is longer than the key allows
  // (key size in bytes minus 11).
  static std::optional<Bytes> encryptPkcs1(std::string_view pem, ByteView plain);
  // The largest input for a key, or nothing when the key does not read.
  static std::optional<size_t> maxPlainSize(std::string_view pem);
};
