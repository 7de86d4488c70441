/*
 * Enciphers a short input with an RSA public key read from PEM text. Both public methods parse the
 * key afresh through readKey and derive the same size limit from it, so nothing is kept between
 * calls.
 */
#include "platform/crypto/RsaPublicKey.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace {

// PKCS#1 v1.5 puts two leading bytes, at least eight random ones and a zero before the input.
constexpr size_t kPkcs1Overhead = 11;

struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct PkeyContextFree {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;

KeyPtr readKey(std::string_view pem) {
  // The upper bound also keeps the cast to int below in range.
  if (pem.empty() || pem.size() > 64 * 1024) return nullptr;
  // The BIO reads straight from pem without copying, so it must not outlive the text.
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(
      BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
  if (!bio) return nullptr;
  KeyPtr key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  // This PEM form can hold other kinds of key, such as elliptic curve ones, so the type is tested.
  if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) return nullptr;
  return key;
}

}  // namespace

std::optional<size_t> RsaPublicKey::maxPlainSize(std::string_view pem) {
  KeyPtr key = readKey(pem);
  if (!key) return std::nullopt;
  const int size = EVP_PKEY_get_size(key.get());
  if (size <= static_cast<int>(kPkcs1Overhead)) return std::nullopt;
  // A 2048-bit key has 256 bytes and leaves 245.
  return static_cast<size_t>(size) - kPkcs1Overhead;
}

std::optional<Bytes> RsaPublicKey::encryptPkcs1(std::string_view pem, ByteView plain) {
  KeyPtr key = readKey(pem);
  if (!key) return std::nullopt;
  const size_t blockSize = static_cast<size_t>(EVP_PKEY_get_size(key.get()));
  if (blockSize <= kPkcs1Overhead || plain.size() > blockSize - kPkcs1Overhead) return std::nullopt;

  std::unique_ptr<EVP_PKEY_CTX, PkeyContextFree> context(EVP_PKEY_CTX_new(key.get(), nullptr));
  if (!context || EVP_PKEY_encrypt_init(context.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1) {
    return std::nullopt;
  }
  Bytes block(blockSize);
  // Goes in as the room in the block and comes back as the bytes written.
  size_t written = block.size();
  if (EVP_PKEY_encrypt(context.get(), block.data(), &written, plain.data(), plain.size()) != 1) {
    return std::nullopt;
  }
  block.resize(written);
  return block;
}
