#include "app/foundation/QMDESEncrypt.h"

#include <algorithm>

#include "platform/core/Strings.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"

std::optional<Bytes> QMDESEncrypt::keyBytes(const std::string& key) {
  if (key.size() < Des::kKeySize) return std::nullopt;
  return Bytes(key.begin(), key.begin() + Des::kKeySize);
}

std::optional<std::string> QMDESEncrypt::encryptUseDesByHex(const std::string& text,
                                                            const std::string& key) {
  auto desKey = keyBytes(key);
  if (!desKey) return std::nullopt;
  auto cipher = Des::encryptEcb(asBytes(text), *desKey);
  if (!cipher) return std::nullopt;
  return Hex::encode(*cipher);
}

std::optional<std::string> QMDESEncrypt::DecryptUseDesWithEncStr(const std::string& hex,
                                                                 const std::string& key) {
  auto desKey = keyBytes(key);
  auto cipher = dataFromHexString(hex);
  if (!desKey || !cipher) return std::nullopt;
  auto plain = Des::decryptEcb(*cipher, *desKey);
  if (!plain) return std::nullopt;
  std::string text = bytesToString(*plain);
  if (!Strings::isValidUtf8(text)) return std::nullopt;
  return text;
}

std::string QMDESEncrypt::parseByteArrayToHexString(ByteView bytes, int64_t length) {
  if (bytes.empty() || length < 1) return "";
  const size_t count = std::min(bytes.size(), static_cast<size_t>(length));
  return Hex::encode(bytes.first(count));
}

std::optional<Bytes> QMDESEncrypt::dataFromHexString(const std::string& text) {
  const size_t pairs = text.size() / 2;
  return Hex::decode(std::string_view(text).substr(0, pairs * 2));
}
