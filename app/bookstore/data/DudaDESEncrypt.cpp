#include "app/bookstore/data/DudaDESEncrypt.h"

#include "app/foundation/ConfigUtil.h"
#include "platform/core/Base64.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Des.h"

namespace {

// The first 8 bytes of a key text; nothing when it is shorter.
std::optional<Bytes> dudaFirstEightBytes(const std::string& text) {
  if (text.size() < Des::kKeySize) return std::nullopt;
  return Bytes(text.begin(), text.begin() + Des::kKeySize);
}

std::optional<Bytes> dudaVector() {
  return dudaFirstEightBytes(ConfigUtil::StringWithKey(DudaDESEncrypt::kIvKey, DudaDESEncrypt::kParentKey));
}

}  // namespace

std::optional<std::string> DudaDESEncrypt::encryptUseDES(const std::string& text, const std::string& key) {
  const auto keyBytes = dudaFirstEightBytes(key);
  const auto iv = dudaVector();
  if (!keyBytes || !iv) return std::nullopt;
  const Bytes plain(text.begin(), text.end());
  const auto cipher = Des::encryptCbc(plain, *keyBytes, *iv);
  if (!cipher || cipher->size() > kMaxOutputBytes) return std::nullopt;
  return Base64::encode(*cipher);
}

std::optional<std::string> DudaDESEncrypt::decryptUseDES(const std::string& base64, const std::string& key) {
  const auto keyBytes = dudaFirstEightBytes(key);
  const auto iv = dudaVector();
  if (!keyBytes || !iv) return std::nullopt;
  const auto cipher = Base64::decode(base64, Base64Padding::Required);
  if (!cipher) return std::nullopt;
  const auto plain = Des::decryptCbc(*cipher, *keyBytes, *iv);
  if (!plain || plain->size() > kMaxOutputBytes) return std::nullopt;
  std::string text(plain->begin(), plain->end());
  if (!Strings::isValidUtf8(text)) return std::nullopt;
  return text;
}
