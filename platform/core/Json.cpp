/*
 * Reads and writes JSON so that bad input gives a replacement or an empty result instead of an
 * exception. Reading goes in a fixed order: the depth scan first, then the UTF-8 repair, then the
 * parser.
 */
#include "platform/core/Json.h"
#include "platform/core/JsonDepth.h"

#include <algorithm>

#include "platform/core/Strings.h"

size_t jsonNestingDepth(std::string_view text, size_t limit) {
  size_t depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped character, so \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // The result is then limit + 1, enough for the caller to see that the text is too deep.
      if (deepest > limit) break;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The depth > 0 test above keeps a stray closing bracket from wrapping the unsigned count.
      --depth;
    }
  }
  return deepest;
}

std::optional<Json> parseJsonLenient(std::string_view text) {
  // Writers, copies and comparisons of a value recurse once per level: a value
  // nested deeper than the limit never gets past the reader.
  if (jsonNestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) return std::nullopt;
  const std::string clean = Strings::sanitizeUtf8(text);
  Json value = Json::parse(clean, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded() || !(value.is_object() || value.is_array())) return std::nullopt;
  return value;
}

std::string jsonCompact(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string jsonPretty(const Json& value, int indent) {
  // A negative indent would make dump write one line; 0 still breaks lines.
  return value.dump(indent < 0 ? 0 : indent, ' ', false, Json::error_handler_t::replace);
}
