/*
 * Checks and escapes text byte by byte: bytes of a multi-byte UTF-8 character fail the id check
 * but pass through both escapers unchanged.
 */
#include "app/foundation/SqlText.h"

#include <algorithm>

bool SqlText::isNameSafeId(std::string_view id) {
  if (id.empty()) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

std::string SqlText::quotedIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string SqlText::likeEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    // The escape character is escaped too, so 50%_a becomes 50\%\_a and a backslash stays literal.
    if (c == '\\' || c == '%' || c == '_') escaped += '\\';
    escaped += c;
  }
  return escaped;
}
