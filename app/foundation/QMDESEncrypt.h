#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/crypto/Bytes.h"

// DES text cipher: a text under a shared key text becomes lower-case hexadecimal
// that can travel as a URL parameter, and back. DES in ECB mode with PKCS#7
// padding; the key is the first 8 bytes of the key text's UTF-8 form.
class QMDESEncrypt {
 public:
  // 16 hexadecimal digits per 8-byte block (at least one block). Nothing when the
  // key text has fewer than 8 bytes or the cipher fails.
  static std::optional<std::string> encryptUseDesByHex(const std::string& text, const std::string& key);
  // The deciphered text, or nothing for a key text shorter than 8 bytes, a
  // character pair that is no hexadecimal number, cipher bytes that are no whole
  // number of blocks, wrong padding, or bytes that are not UTF-8.
  static std::optional<std::string> DecryptUseDesWithEncStr(const std::string& hex, const std::string& key);

  // Lower-case hexadecimal of the first `length` bytes; "" for no bytes or length < 1.
  static std::string parseByteArrayToHexString(ByteView bytes, int64_t length);
  // The bytes of the text's hexadecimal pairs from its start (upper or lower case);
  // a last single character is ignored. Nothing when a pair is not hexadecimal.
  static std::optional<Bytes> dataFromHexString(const std::string& text);

 private:
  static std::optional<Bytes> keyBytes(const std::string& key);
};
