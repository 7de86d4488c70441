#include "service/PasswordHash.h"

// The one-shot SHA-256 calls: their states are plain structures, copied for each
// block of the key derivation.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstring>
#include <optional>
#include <vector>

#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"

namespace {

constexpr size_t kPasswordHashBytes = 32;
constexpr int kPasswordMaxIterations = 10000000;
constexpr size_t kSha256Block = 64;

// PBKDF2-HMAC-SHA256 of one output block (the 32 bytes kept). The HMAC's inner and
// outer states after the padded key are made once and copied for every iteration, so
// an iteration is two compressions and no allocation; the library's PBKDF2 copies a
// whole HMAC context, with its allocations, twice an iteration.
std::optional<Bytes> derivePasswordKey(const std::string& password, const Bytes& salt, int iterations) {
  unsigned char key[kSha256Block] = {};
  if (password.size() > kSha256Block) {
    SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key);
  } else {
    std::memcpy(key, password.data(), password.size());
  }
  unsigned char pad[kSha256Block];
  SHA256_CTX inner, outer;
  for (size_t i = 0; i < kSha256Block; ++i) pad[i] = key[i] ^ 0x36;
  if (SHA256_Init(&inner) != 1 || SHA256_Update(&inner, pad, kSha256Block) != 1) return std::nullopt;
  for (size_t i = 0; i < kSha256Block; ++i) pad[i] = key[i] ^ 0x5c;
  if (SHA256_Init(&outer) != 1 || SHA256_Update(&outer, pad, kSha256Block) != 1) return std::nullopt;
  OPENSSL_cleanse(key, sizeof key);
  OPENSSL_cleanse(pad, sizeof pad);

  // hmac(message) = H(outer || H(inner || message)), from the kept states.
  auto hmac = [&](const unsigned char* message, size_t length, unsigned char* out) {
    SHA256_CTX ctx = inner;
    SHA256_Update(&ctx, message, length);
    SHA256_Final(out, &ctx);
    ctx = outer;
    SHA256_Update(&ctx, out, SHA256_DIGEST_LENGTH);
    SHA256_Final(out, &ctx);
    OPENSSL_cleanse(&ctx, sizeof ctx);
  };
  Bytes first(salt.begin(), salt.end());
  for (const unsigned char byte : {0, 0, 0, 1}) first.push_back(byte);  // the block's number
  unsigned char u[SHA256_DIGEST_LENGTH];
  hmac(first.data(), first.size(), u);
  Bytes derived(u, u + kPasswordHashBytes);
  for (int round = 1; round < iterations; ++round) {
    hmac(u, sizeof u, u);
    for (size_t i = 0; i < kPasswordHashBytes; ++i) derived[i] ^= u[i];
  }
  OPENSSL_cleanse(u, sizeof u);
  OPENSSL_cleanse(&inner, sizeof inner);
  OPENSSL_cleanse(&outer, sizeof outer);
  return derived;
}

}  // namespace

namespace PasswordHash {

std::string make(const std::string& password, int iterations) {
  const Bytes salt = SecureRandom::bytes(16);
  const auto key = derivePasswordKey(password, salt, iterations);
  if (!key) return {};
  return "pbkdf2-sha256$" + std::to_string(iterations) + "$" + Hex::encode(salt) + "$" + Hex::encode(*key);
}

bool verify(const std::string& password, const std::string& stored) {
  const std::string prefix = "pbkdf2-sha256$";
  if (stored.rfind(prefix, 0) != 0) return false;
  const size_t first = prefix.size();
  const size_t second = stored.find('$', first);
  if (second == std::string::npos) return false;
  const size_t third = stored.find('$', second + 1);
  if (third == std::string::npos) return false;
  int iterations = 0;
  for (size_t i = first; i < second; ++i) {
    if (stored[i] < '0' || stored[i] > '9' || iterations > kPasswordMaxIterations / 10) return false;
    iterations = iterations * 10 + (stored[i] - '0');
  }
  if (iterations < 1) return false;
  const auto salt = Hex::decode(std::string_view(stored).substr(second + 1, third - second - 1));
  const auto expected = Hex::decode(std::string_view(stored).substr(third + 1));
  if (!salt || !expected || expected->size() != kPasswordHashBytes) return false;
  const auto key = derivePasswordKey(password, *salt, iterations);
  return key && CRYPTO_memcmp(key->data(), expected->data(), kPasswordHashBytes) == 0;
}

}  // namespace PasswordHash
