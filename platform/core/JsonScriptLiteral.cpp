/*
 * Dumps the value compactly and copies it byte by byte, swapping the UTF-8 sequences E2 80 A8 and
 * E2 80 A9 for their six-character escapes.
 */
#include "platform/core/JsonScriptLiteral.h"

std::string jsonScriptLiteral(const Json& value) {
  const std::string text = jsonCompact(value);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    if (byte(i) == 0xE2 && i + 2 < text.size() && byte(i + 1) == 0x80 && (byte(i + 2) == 0xA8 || byte(i + 2) == 0xA9)) {
      out += byte(i + 2) == 0xA8 ? "\\u2028" : "\\u2029";
      // The loop's own ++i passes the third byte.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}
