/*
 * Turns a password into a self-describing text and checks a password against such a text. make()
 * and verify() both derive the key through derivePasswordKey, and verify() reads the iteration
 * count and salt back from the stored text, so old hashes stay valid when the default count
 * changes.
 */
#include "service/PasswordHash.h"

#include <nettle/pbkdf2.h>
#include <openssl/crypto.h>

#include <optional>
#include <vector>

#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"

namespace {

constexpr size_t kPasswordHashBytes = 32;
constexpr int kPasswordMaxIterations = 10000000;

// PBKDF2-HMAC-SHA256, 32 bytes. Nettle's derivation keeps the HMAC's states on the
// stack; OpenSSL's copies a whole HMAC context, with its allocations, twice an
// iteration, which at 120,000 iterations made a login's check slow in the
// sanitizer build.
std::optional<Bytes> derivePasswordKey(const std::string& password, const Bytes& salt, int iterations) {
  if (iterations < 1) return std::nullopt;
  Bytes key(kPasswordHashBytes);
  pbkdf2_hmac_sha256(password.size(), reinterpret_cast<const uint8_t*>(password.data()),
                     static_cast<unsigned>(iterations), salt.size(), salt.data(), key.size(), key.data());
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
    // Testing before the multiplication keeps the int from overflowing: at 1000000 one more digit
    // still fits, giving at most 10000009, while 1000001 is refused. It also bounds the work a
    // stored text can ask for.
    if (stored[i] < '0' || stored[i] > '9' || iterations > kPasswordMaxIterations / 10) return false;
    iterations = iterations * 10 + (stored[i] - '0');
  }
  if (iterations < 1) return false;
  const auto salt = Hex::decode(std::string_view(stored).substr(second + 1, third - second - 1));
  const auto expected = Hex::decode(std::string_view(stored).substr(third + 1));
  // The size must be checked before the comparison, which reads 32 bytes from both buffers
  // whatever the length of the decoded text.
  if (!salt || !expected || expected->size() != kPasswordHashBytes) return false;
  const auto key = derivePasswordKey(password, *salt, iterations);
  return key && CRYPTO_memcmp(key->data(), expected->data(), kPasswordHashBytes) == 0;
}

}  // namespace PasswordHash
