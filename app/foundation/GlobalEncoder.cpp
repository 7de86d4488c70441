#include "app/foundation/GlobalEncoder.h"

#include "platform/core/Strings.h"

std::optional<std::string> GlobalEncoder::URLEncodedString(const std::string& text) {
  if (text.empty()) return text;
  if (!Strings::isValidUtf8(text)) return std::nullopt;
  return Strings::percentEncode(text, Strings::kURLReservedCharacters);
}

std::optional<std::string> GlobalEncoder::URLDecodedString(const std::string& text) {
  if (text.empty()) return text;
  return Strings::percentDecode(text);
}
