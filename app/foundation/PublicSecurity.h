#pragma once

#include <optional>
#include <string>

// Enciphers a short text with an RSA public key handed over as text.
class PublicSecurity {
 public:
  // `publicKey` is the Base64 body of a PEM public key (an X.509 subject public
  // key) without its marker lines. Gives the Base64 text of one RSA block (PKCS#1
  // v1.5 padding), or nothing when the key is missing or unreadable, the text is
  // empty or not ASCII, or the text is too long for one block.
  static std::optional<std::string> RsaPublicEnc(const std::string& text, const std::string& publicKey);

  // The PEM text of a key body: marker lines around the body cut into lines of 64.
  static std::string pemFromKeyBody(const std::string& publicKey);
};
