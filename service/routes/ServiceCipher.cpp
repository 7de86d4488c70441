#include "service/routes/ServiceCipher.h"

#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"

std::optional<std::string> serviceDesHexDecrypt(const std::string& hex, const std::string& key) {
  if (key.size() < Des::kKeySize) return std::nullopt;
  const auto cipher = Hex::decode(hex);
  if (!cipher || cipher->empty()) return std::nullopt;
  const auto plain = Des::decryptEcb(*cipher, asBytes(std::string_view(key).substr(0, Des::kKeySize)));
  if (!plain) return std::nullopt;
  return bytesToString(*plain);
}
