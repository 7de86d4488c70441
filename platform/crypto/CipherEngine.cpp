/*
 * Runs a padded block cipher over a whole buffer in one call. One CipherLibrary, shared by the
 * process, fetches ciphers by name and keeps them; runBlockCipher then checks the lengths and
 * works in a cipher context of its own. Only the lookup takes the lock, so calls can encipher in
 * parallel.
 */
#include "platform/crypto/CipherEngine.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace crypto_internal {
namespace {

// OpenSSL 3 keeps single DES in its legacy provider. Rather than change the
// process-wide defaults, the ciphers come from a library context of our own with
// both the default and the legacy provider loaded.
class CipherLibrary {
 public:
  static CipherLibrary& shared() {
    // Built on the first call; the language makes this initialization happen once even when
    // threads race.
    static CipherLibrary library;
    return library;
  }

  // The fetched cipher, or nullptr when no loaded provider offers it.
  const EVP_CIPHER* cipher(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto found = ciphers_.find(name);
    if (found != ciphers_.end()) return found->second.get();
    EVP_CIPHER* fetched = context_ ? EVP_CIPHER_fetch(context_, name.c_str(), nullptr) : nullptr;
    if (!fetched) return nullptr;
    // The pointer stays valid after the lock is released, since entries are dropped only in the
    // destructor. A failed fetch is not kept, so the next call tries again.
    return ciphers_.emplace(name, CipherPtr(fetched)).first->second.get();
  }

 private:
  CipherLibrary() {
    context_ = OSSL_LIB_CTX_new();
    if (!context_) return;
    // Loading any provider by hand turns off OpenSSL's automatic loading of the default one in
    // this context, so both are named. Without the legacy provider the DES fetches give nullptr
    // while AES still works.
    defaultProvider_ = OSSL_PROVIDER_load(context_, "default");
    legacyProvider_ = OSSL_PROVIDER_load(context_, "legacy");
  }
  ~CipherLibrary() {
    // Fetched ciphers belong to the providers and the context, so they go first; left to the
    // member's own destruction they would be freed after both.
    ciphers_.clear();
    if (legacyProvider_) OSSL_PROVIDER_unload(legacyProvider_);
    if (defaultProvider_) OSSL_PROVIDER_unload(defaultProvider_);
    OSSL_LIB_CTX_free(context_);
  }

  struct CipherFree {
    void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
  };
  using CipherPtr = std::unique_ptr<EVP_CIPHER, CipherFree>;

  std::mutex mutex_;
  OSSL_LIB_CTX* context_ = nullptr;
  OSSL_PROVIDER* defaultProvider_ = nullptr;
  OSSL_PROVIDER* legacyProvider_ = nullptr;
  std::map<std::string, CipherPtr> ciphers_;
};

struct ContextFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

}  // namespace

std::optional<Bytes> runBlockCipher(const char* name, Direction direction, ByteView key,
                                    ByteView iv, ByteView input) {
  const EVP_CIPHER* cipher = CipherLibrary::shared().cipher(name);
  if (!cipher) return std::nullopt;
  const int ivLength = EVP_CIPHER_get_iv_length(cipher);
  const int blockSize = EVP_CIPHER_get_block_size(cipher);
  // OpenSSL gets the key and vector as bare pointers and reads as many bytes as the cipher needs,
  // so the sizes have to match before the init call.
  if (static_cast<int>(key.size()) != EVP_CIPHER_get_key_length(cipher)) return std::nullopt;
  if (ivLength > 0 && static_cast<int>(iv.size()) != ivLength) return std::nullopt;
  const bool encrypt = direction == Direction::Encrypt;
  // Padding adds at least one byte, so even an empty text enciphers to one block and empty input
  // can't be valid here. 24 bytes are whole blocks for DES but not for AES.
  if (!encrypt && (input.empty() || input.size() % blockSize != 0)) return std::nullopt;
  // OpenSSL counts in int; leaving room for one block keeps written + last in range as well.
  if (input.size() > static_cast<size_t>(INT32_MAX) - blockSize) return std::nullopt;

  std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
  if (!context) return std::nullopt;
  if (EVP_CipherInit_ex2(context.get(), cipher, key.data(), ivLength > 0 ? iv.data() : nullptr,
                         encrypt ? 1 : 0, nullptr) != 1) {
    return std::nullopt;
  }
  EVP_CIPHER_CTX_set_padding(context.get(), 1);

  // Padding can add a full block: 16 bytes under AES come out as 32.
  Bytes output(input.size() + blockSize);
  int written = 0;
  if (!input.empty() && EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                                         static_cast<int>(input.size())) != 1) {
    return std::nullopt;
  }
  int last = 0;
  // Writes the last block after what the update gave; when deciphering, this is where wrong
  // padding shows.
  if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) return std::nullopt;
  output.resize(static_cast<size_t>(written + last));
  return output;
}

}  // namespace crypto_internal
