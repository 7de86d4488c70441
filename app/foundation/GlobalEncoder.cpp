#include "app/foundation/GlobalEncoder.h"

#include "app/foundation/TextEncoding.h"
#include "platform/crypto/Hex.h"

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::optional<std::string> GlobalEncoder::URLEncodedString(const std::string& text) {
  if (text.empty()) return text;
  if (!TextEncoding::isValidUTF8(text)) return std::nullopt;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if (isUnreserved(c)) {
      encoded.push_back(static_cast<char>(c));
    } else {
      encoded += {'%', kDigits[c >> 4], kDigits[c & 0x0f]};
    }
  }
  return encoded;
}

std::optional<std::string> GlobalEncoder::URLDecodedString(const std::string& text) {
  if (text.empty()) return text;
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = Hex::digitValue(text[i + 1]);
    const int low = Hex::digitValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded.push_back(static_cast<char>(high << 4 | low));
    i += 2;
  }
  if (!TextEncoding::isValidUTF8(decoded)) return std::nullopt;
  return decoded;
}
