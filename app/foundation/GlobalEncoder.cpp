/*
 * Percent-codes and decodes URL texts by way of Strings, adding the checks for empty and invalid
 * input.
 */
#include "app/foundation/GlobalEncoder.h"

#include "platform/core/Strings.h"

std::optional<std::string> GlobalEncoder::URLEncodedString(const std::string& text) {
  if (text.empty()) return text;
  // The check belongs here because URLEncodedBytes takes any bytes and would escape broken UTF-8
  // without notice.
  if (!Strings::isValidUtf8(text)) return std::nullopt;
  return URLEncodedBytes(text);
}

std::string GlobalEncoder::URLEncodedBytes(std::string_view bytes, std::string_view reserved) {
  return Strings::percentEncode(bytes, reserved);
}

std::optional<std::string> GlobalEncoder::URLDecodedString(std::string_view text) {
  if (text.empty()) return std::string();
  return Strings::percentDecode(text);
}

std::string GlobalEncoder::URLEscapedAddress(std::string_view address) { return Strings::escapeUrl(address); }
