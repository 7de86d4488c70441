/*
 * Passes single DES to runBlockCipher, which checks the lengths. The ECB pair gives an empty
 * vector, as that mode has none: equal plain blocks come out equal there, while CBC chains each
 * block to the one before.
 */
#include "platform/crypto/Des.h"

#include "platform/crypto/CipherEngine.h"

using crypto_internal::Direction;
using crypto_internal::runBlockCipher;

std::optional<Bytes> Des::encryptEcb(ByteView plain, ByteView key) {
  return runBlockCipher("DES-ECB", Direction::Encrypt, key, {}, plain);
}

std::optional<Bytes> Des::decryptEcb(ByteView cipher, ByteView key) {
  return runBlockCipher("DES-ECB", Direction::Decrypt, key, {}, cipher);
}

std::optional<Bytes> Des::encryptCbc(ByteView plain, ByteView key, ByteView iv) {
  return runBlockCipher("DES-CBC", Direction::Encrypt, key, iv, plain);
}

std::optional<Bytes> Des::decryptCbc(ByteView cipher, ByteView key, ByteView iv) {
  return runBlockCipher("DES-CBC", Direction::Decrypt, key, iv, cipher);
}
