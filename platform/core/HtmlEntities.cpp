/*
 * Turns character references in a text into the characters they stand for and, the other way
 * round, writes the five markup characters as references. Decoding jumps from one '&' to the next
 * and hands what stands before the ';' to a numeric or a named lookup. Both lookups answer 0 for a
 * body they reject, and the decoder then keeps the '&' as plain text.
 */
#include "platform/core/HtmlEntities.h"

#include "platform/core/Strings.h"

#include <libxml/HTMLparser.h>

namespace html_entities {

bool isAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// -1 for a character that is no digit of the base: 'a' is 10 in base 16 but -1 in base 10.
int digitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// The character of the numeric reference body ("20013", "x6587"), or 0.
char32_t numericCharacter(std::string_view body) {
  int base = 10;
  if (!body.empty() && (body[0] == 'x' || body[0] == 'X')) {
    base = 16;
    body.remove_prefix(1);
  }
  // Also catches a lone "x", whose prefix has just been removed.
  if (body.empty()) return 0;
  uint32_t value = 0;
  for (const char c : body) {
    const int digit = digitValue(c, base);
    if (digit < 0) return 0;
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    // Checked after each digit, so the next multiplication starts from at most 0x10FFFF and cannot
    // overflow 32 bits, however many digits follow.
    if (value > 0x10FFFF) return 0;
  }
  if (value >= 0xD800 && value <= 0xDFFF) return 0;
  return value;
}

char32_t namedCharacter(std::string_view name) {
  for (const char c : name) {
    if (!isAsciiAlnum(c)) return 0;
  }
  // The libxml2 lookup wants a zero-ended string, which a view does not promise.
  const std::string zeroEnded(name);
  const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(zeroEnded.c_str()));
  return entity ? static_cast<char32_t>(entity->value) : 0;
}

}  // namespace html_entities

std::string HtmlEntities::decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) break;
    out.append(text.substr(i, amp - i));
    i = amp + 1;
    const size_t semicolon = text.find(';', i);
    if (semicolon == std::string_view::npos || semicolon == i || semicolon - i > kMaxNameLength) {
      out += '&';
      continue;
    }
    const std::string_view body = text.substr(i, semicolon - i);
    const char32_t character = body[0] == '#' ? html_entities::numericCharacter(body.substr(1))
                                              : html_entities::namedCharacter(body);
    if (character == 0) {
      // Just the '&' is used up, so the rest is scanned again: in "&x&lt;" the body "x&lt" is
      // rejected, yet the "&lt;" inside it still becomes "<".
      out += '&';
      continue;
    }
    out += Strings::fromCodePoint(character);
    i = semicolon + 1;
  }
  out.append(text.substr(i));
  return out;
}

std::string HtmlEntities::escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}
