#pragma once

#include <optional>
#include <string>

// The borrowing machine's text cipher: DES in CBC mode with PKCS#7 padding under
// the first 8 bytes of the key text and the kiosk's shared initialisation vector
// (setting kIvKey of kParentKey), written as standard Base64.
class DudaDESEncrypt {
 public:
  static constexpr const char* kParentKey = "borrowingMachineOption";
  static constexpr const char* kIvKey = "desIv";
  // The longest cipher or clear text the coder writes.
  static constexpr size_t kMaxOutputBytes = 1024;

  // Nothing for a key text or vector shorter than 8 bytes, or a cipher text longer
  // than kMaxOutputBytes.
  static std::optional<std::string> encryptUseDES(const std::string& text, const std::string& key);
  // Nothing for a text that is not Base64, a wrong key or padding, a clear text
  // longer than kMaxOutputBytes or one that is not UTF-8.
  static std::optional<std::string> decryptUseDES(const std::string& base64, const std::string& key);
};
