#pragma once

#include <optional>
#include <string>

#include "platform/crypto/Bytes.h"

// URL and info cipher: a short text (user name, password, code) becomes an
// upper-case hexadecimal text that can sit in a database column or a URL, and is
// turned back after a check that it is intact and was made with the same key text.
//
// Enciphered text, all digits upper case:
//   AES-256-CBC cipher text (32 digits per block; none for the empty text)
//   first 15 bytes of the vector (30) | salt (4) | last byte of the vector (2)
//   MD5 of all the above followed by the key text (32)
// The AES key is derived from the key text, the salt and a scramble table shared
// with the other parties. Salt and vector are drawn from the secure random source
// for every enciphering, so one text enciphers differently each time.
//
// An object is used by one thread at a time.
class CDEURL {
 public:
  static constexpr size_t kSaltLength = 4;
  static constexpr size_t kDigestLength = 32;
  static constexpr size_t kScrambleTableLength = 96;

  // Settings (under the parent key kSettingsParentKey) that hold the default key
  // text and the scramble table.
  static constexpr const char* kSettingsParentKey = "cipherOption";
  static constexpr const char* kDefaultKeySetting = "urlCipherKey";
  static constexpr const char* kScrambleTableSetting = "urlCipherScrambleTable";

  // Holds the default key text and the scramble table of the product settings.
  CDEURL();
  // For parties that carry their own table (and for tests).
  CDEURL(std::string key, std::string scrambleTable);

  void SetKey(const std::string& key) { key_ = key; }
  const std::string& key() const { return key_; }

  // Nothing only when the scramble table of the settings is not 96 characters.
  std::optional<std::string> EURL_V2(const std::string& plain);
  // Nothing for a text that is too short, has the wrong length, a digest that does
  // not match (a changed text, another key, another case) or wrong padding.
  std::optional<std::string> DURL_V2(const std::string& enciphered) const;

  // The enciphered text without its digest, with a new salt and vector.
  std::optional<std::string> ctsEncrypt(const std::string& key, const std::string& plain);
  // The inverse of ctsEncrypt.
  std::optional<std::string> ctsDecrypt(const std::string& key, const std::string& body) const;
  // The AES key for a key text and a salt, as 64 upper-case hexadecimal digits.
  std::optional<std::string> ctsMakeKey(const std::string& key, const std::string& salt) const;
  // Draws a new initialisation vector.
  void initCipher();
  // 32 upper-case hexadecimal digits.
  static std::string MD5(const std::string& text);

 private:
  std::optional<Bytes> makeKey(const std::string& key, const std::string& salt) const;

  std::string key_;
  std::string scrambleTable_;
  Bytes iv_;
};
