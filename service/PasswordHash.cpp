#include "service/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <optional>
#include <vector>

#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"

namespace {

constexpr size_t kPasswordHashBytes = 32;
constexpr int kPasswordMaxIterations = 10000000;

std::optional<Bytes> derivePasswordKey(const std::string& password, const Bytes& salt, int iterations) {
  Bytes key(kPasswordHashBytes);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(key.size()),
                        key.data()) != 1) {
    return std::nullopt;
  }
  return key;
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
