#include "app/foundation/PublicSecurity.h"

#include <algorithm>

#include "platform/core/Base64.h"
#include "platform/crypto/RsaPublicKey.h"

std::string PublicSecurity::pemFromKeyBody(const std::string& publicKey) {
  std::string pem = "-----BEGIN PUBLIC KEY-----\n";
  for (size_t i = 0; i < publicKey.size(); i += 64) {
    pem += publicKey.substr(i, 64);
    pem += '\n';
  }
  pem += "-----END PUBLIC KEY-----\n";
  return pem;
}

std::optional<std::string> PublicSecurity::RsaPublicEnc(const std::string& text,
                                                        const std::string& publicKey) {
  if (publicKey.empty() || text.empty()) return std::nullopt;
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) return std::nullopt;
  // The key stays in memory: no key file is written.
  auto block = RsaPublicKey::encryptPkcs1(pemFromKeyBody(publicKey), asBytes(text));
  if (!block) return std::nullopt;
  return Base64::encode(*block);
}
