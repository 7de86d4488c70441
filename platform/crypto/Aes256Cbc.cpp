/*
 * Both directions go to runBlockCipher under the same cipher name, which fixes the key at 32 bytes
 * and the vector at 16.
 */
#include "platform/crypto/Aes256Cbc.h"

#include "platform/crypto/CipherEngine.h"

using crypto_internal::Direction;
using crypto_internal::runBlockCipher;

std::optional<Bytes> Aes256Cbc::encrypt(ByteView plain, ByteView key, ByteView iv) {
  return runBlockCipher("AES-256-CBC", Direction::Encrypt, key, iv, plain);
}

std::optional<Bytes> Aes256Cbc::decrypt(ByteView cipher, ByteView key, ByteView iv) {
  return runBlockCipher("AES-256-CBC", Direction::Decrypt, key, iv, cipher);
}
