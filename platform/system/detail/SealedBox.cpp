/*
 * Encrypts a byte string into a self-contained box and opens it again with the same key. Both
 * directions share start, which prepares the cipher and feeds it the header, so they cannot
 * disagree on what is authenticated. The nonce travels in the box; the caller keeps only the key.
 */
#include "platform/system/detail/SealedBox.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/crypto/SecureRandom.h"

namespace system_internal {

namespace sealed_box {

constexpr uint8_t kMagic[4] = {'Q', 'M', 'S', '1'};
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

// Lets Context free the OpenSSL context on each early return.
struct ContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// Sets up GCM with the key and nonce and feeds the header as associated data.
Context start(bool encrypt, ByteView key, const uint8_t* nonce) {
  Context context(EVP_CIPHER_CTX_new());
  if (!context) return nullptr;
  const auto init = encrypt ? EVP_EncryptInit_ex : EVP_DecryptInit_ex;
  int ignored = 0;
  // The order counts: the cipher is chosen first, then the nonce length, and only then are key and
  // nonce loaded, since that step reads as many nonce bytes as were set.
  if (init(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
      init(context.get(), nullptr, nullptr, key.data(), nonce) != 1) {
    return nullptr;
  }
  // A null output buffer tells OpenSSL that these bytes are associated data: authenticated but not
  // encrypted.
  const bool aad = encrypt ? EVP_EncryptUpdate(context.get(), nullptr, &ignored, kMagic, sizeof kMagic) == 1
                           : EVP_DecryptUpdate(context.get(), nullptr, &ignored, kMagic, sizeof kMagic) == 1;
  if (!aad) return nullptr;
  return context;
}

}  // namespace sealed_box

std::optional<Bytes> SealedBox::seal(ByteView plain, ByteView key) {
  using namespace sealed_box;
  if (key.size() != kKeySize) return std::nullopt;
  // GCM adds no padding, so the box is always 32 bytes longer than the content: 100 bytes give 4 +
  // 12 + 100 + 16 = 132.
  Bytes box(sizeof kMagic + kNonceSize + plain.size() + kTagSize);
  std::copy(std::begin(kMagic), std::end(kMagic), box.begin());
  uint8_t* nonce = box.data() + sizeof kMagic;
  // Drawn anew for each seal, because GCM loses its protection when a nonce repeats under one key.
  SecureRandom::fill(nonce, kNonceSize);
  Context context = start(true, key, nonce);
  if (!context) return std::nullopt;
  uint8_t* out = nonce + kNonceSize;
  int written = 0;
  int finished = 0;
  // Empty content skips the update and still gets a tag over the header. The tag can be fetched
  // only after the final call.
  if ((!plain.empty() &&
       EVP_EncryptUpdate(context.get(), out, &written, plain.data(), static_cast<int>(plain.size())) != 1) ||
      EVP_EncryptFinal_ex(context.get(), out + written, &finished) != 1 ||
      static_cast<size_t>(written + finished) != plain.size() ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, out + plain.size()) != 1) {
    return std::nullopt;
  }
  return box;
}

std::optional<Bytes> SealedBox::open(ByteView box, ByteView key) {
  using namespace sealed_box;
  // The length is tested first: the header comparison needs four bytes, and the unsigned
  // subtraction for cipherSize would wrap on a shorter box.
  if (key.size() != kKeySize || box.size() < sizeof kMagic + kNonceSize + kTagSize ||
      !std::equal(std::begin(kMagic), std::end(kMagic), box.begin())) {
    return std::nullopt;
  }
  const uint8_t* nonce = box.data() + sizeof kMagic;
  const uint8_t* cipher = nonce + kNonceSize;
  const size_t cipherSize = box.size() - sizeof kMagic - kNonceSize - kTagSize;
  Context context = start(false, key, nonce);
  if (!context) return std::nullopt;
  Bytes plain(cipherSize);
  int written = 0;
  int finished = 0;
  // OpenSSL takes the expected tag through a non-const pointer; it only reads it.
  Bytes tag(cipher + cipherSize, cipher + cipherSize + kTagSize);
  // The tag must be set before the final call, which is where it is compared. Until that succeeds
  // the decrypted bytes are unproven, so a failure returns nothing of them.
  if ((cipherSize > 0 &&
       EVP_DecryptUpdate(context.get(), plain.data(), &written, cipher, static_cast<int>(cipherSize)) != 1) ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(context.get(), plain.data() + written, &finished) != 1) {
    return std::nullopt;
  }
  plain.resize(static_cast<size_t>(written + finished));
  return plain;
}

}  // namespace system_internal
