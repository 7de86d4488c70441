/*
 * Enciphers short texts with AES-256-CBC, packs salt, vector and digest into the same hexadecimal
 * text, and takes it apart again. EURL_V2() appends a digest to what ctsEncrypt() makes; DURL_V2()
 * checks and strips it before ctsDecrypt() runs. Both directions derive the AES key in makeKey(),
 * so they need equal key text and scramble table. Enciphering overwrites iv_, while deciphering
 * reads the vector from the text.
 */
#include "app/foundation/CDEURL.h"

#include "app/foundation/ConfigUtil.h"
#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/SecureRandom.h"

namespace {

constexpr size_t kVectorHeadDigits = 30;  // first 15 bytes of the vector
constexpr size_t kVectorTailDigits = 2;   // its last byte
// 30 + 4 + 2 = 36 digits, the whole body of an empty text.
constexpr size_t kTrailerDigits = kVectorHeadDigits + CDEURL::kSaltLength + kVectorTailDigits;

}  // namespace

CDEURL::CDEURL()
    : CDEURL(ConfigUtil::StringWithKey(kDefaultKeySetting, kSettingsParentKey),
             ConfigUtil::StringWithKey(kScrambleTableSetting, kSettingsParentKey)) {}

CDEURL::CDEURL(std::string key, std::string scrambleTable)
    : key_(std::move(key)), scrambleTable_(std::move(scrambleTable)) {}

std::string CDEURL::MD5(const std::string& text) { return Md5::hex(std::string_view(text), true); }

void CDEURL::initCipher() { iv_ = SecureRandom::bytes(Aes256Cbc::kBlockSize); }

// Follows each key character with a table character picked by position and salt: at i = 2 with
// salt "A1B2", 'B' is 66 and 2 * 66 % 96 selects entry 36. Sixteen key characters fill the 32
// bytes; a key of 10 gives 20, and the table's first 12 characters complete it.
std::optional<Bytes> CDEURL::makeKey(const std::string& key, const std::string& salt) const {
  if (scrambleTable_.size() != kScrambleTableLength || salt.size() != kSaltLength) return std::nullopt;
  std::string mixed;
  for (size_t i = 0; i < key.size(); ++i) {
    const size_t c = static_cast<unsigned char>(salt[i % kSaltLength]);
    mixed += key[i];
    mixed += scrambleTable_[i * c % kScrambleTableLength];
  }
  if (mixed.size() < Aes256Cbc::kKeySize) {
    mixed += scrambleTable_.substr(0, Aes256Cbc::kKeySize - mixed.size());
  }
  const ByteView bytes = asBytes(mixed);
  return Bytes(bytes.begin(), bytes.begin() + Aes256Cbc::kKeySize);
}

std::optional<std::string> CDEURL::ctsMakeKey(const std::string& key, const std::string& salt) const {
  auto aesKey = makeKey(key, salt);
  if (!aesKey) return std::nullopt;
  return Hex::encode(*aesKey, true);
}

std::optional<std::string> CDEURL::ctsEncrypt(const std::string& key, const std::string& plain) {
  const std::string salt = Hex::encode(SecureRandom::bytes(kSaltLength / 2), true);
  auto aesKey = makeKey(key, salt);
  if (!aesKey) return std::nullopt;
  // Must run before the encryption, because the same iv_ is written into the body below.
  initCipher();

  std::string body;
  if (!plain.empty()) {
    auto cipher = Aes256Cbc::encrypt(asBytes(plain), *aesKey, iv_);
    if (!cipher) return std::nullopt;
    body = Hex::encode(*cipher, true);
  }
  const std::string vector = Hex::encode(iv_, true);
  body += vector.substr(0, kVectorHeadDigits);
  body += salt;
  body += vector.substr(kVectorHeadDigits);
  return body;
}

std::optional<std::string> CDEURL::ctsDecrypt(const std::string& key, const std::string& body) const {
  const size_t length = body.size();
  // One cipher block gives 32 + 36 = 68 digits, and 68 - 4 = 64 passes. The minimum length also
  // keeps the offsets below from wrapping.
  if (length < kTrailerDigits || (length - kSaltLength) % Aes256Cbc::kBlockSize != 0) {
    return std::nullopt;
  }
  const std::string salt = body.substr(length - kVectorTailDigits - kSaltLength, kSaltLength);
  const std::string vectorText =
      body.substr(length - kTrailerDigits, kVectorHeadDigits) + body.substr(length - kVectorTailDigits);
  auto vector = Hex::decode(vectorText);
  auto cipher = Hex::decode(std::string_view(body).substr(0, length - kTrailerDigits));
  auto aesKey = makeKey(key, salt);
  if (!vector || !cipher || !aesKey) return std::nullopt;
  if (cipher->empty()) return std::string();
  auto plain = Aes256Cbc::decrypt(*cipher, *aesKey, *vector);
  if (!plain) return std::nullopt;
  return bytesToString(*plain);
}

std::optional<std::string> CDEURL::EURL_V2(const std::string& plain) {
  auto body = ctsEncrypt(key_, plain);
  if (!body) return std::nullopt;
  return *body + MD5(*body + key_);
}

std::optional<std::string> CDEURL::DURL_V2(const std::string& enciphered) const {
  // A text no longer than the digest has no body, and a shorter one would make the subtraction
  // below wrap.
  if (enciphered.size() <= kDigestLength) return std::nullopt;
  const std::string body = enciphered.substr(0, enciphered.size() - kDigestLength);
  const std::string digest = enciphered.substr(body.size());
  if (MD5(body + key_) != digest) return std::nullopt;
  return ctsDecrypt(key_, body);
}
