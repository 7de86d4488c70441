/*
 * Decodes one quoted literal in a single pass from the opening to the closing quote. Runs of plain
 * characters are copied as whole slices, while escapes append UTF-16 units one at a time.
 * literalStart marks the first byte not yet copied, so an escape flushes the run before it and
 * then moves the mark behind itself.
 */
#include "platform/core/PropertyList.h"
#include "platform/core/Strings.h"

namespace property_list_old_style {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Zero means that the letter names no control character; the caller's condition relies on it, as
// none of the results is zero.
char16_t controlEscape(char c) {
  switch (c) {
    case 'a': return u'\a';
    case 'b': return u'\b';
    case 'f': return u'\f';
    case 'n': return u'\n';
    case 'r': return u'\r';
    case 't': return u'\t';
    case 'v': return u'\v';
    default: return 0;
  }
}

}  // namespace property_list_old_style

std::optional<std::string> PropertyList::parseOldStyleString(std::string_view text) {
  namespace ns = property_list_old_style;
  // Slices are cut at quotes and backslashes, which are ASCII, so valid text stays valid in every
  // slice.
  if (!Strings::isValidUtf8(text)) return std::nullopt;
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && ns::isSpace(text[begin])) ++begin;
  while (end > begin && ns::isSpace(text[end - 1])) --end;
  // The length test refuses a lone quote, which cannot both open and close the literal.
  if (end - begin < 2 || text[begin] != '"') return std::nullopt;

  // Collected as UTF-16, since "\U" escapes name UTF-16 units.
  std::u16string units;
  size_t i = begin + 1;
  size_t literalStart = i;
  const auto flushLiteral = [&](size_t upTo) {
    units += Strings::toUtf16(text.substr(literalStart, upTo - literalStart));
  };
  while (i < end) {
    const char c = text[i];
    if (c == '"') {
      if (i + 1 != end) return std::nullopt;  // text after the closing quote
      flushLiteral(i);
      // Converting only now lets two adjacent "\U" halves join into one character.
      return Strings::fromUtf16(units);
    }
    if (c != '\\') {
      ++i;
      continue;
    }
    flushLiteral(i);
    if (++i >= end) return std::nullopt;
    const char escape = text[i++];
    if (escape == 'U') {
      if (end - i < 4) return std::nullopt;
      char16_t unit = 0;
      for (int k = 0; k < 4; ++k) {
        const int digit = ns::hexDigit(text[i++]);
        if (digit < 0) return std::nullopt;
        // For "\U00e9" the unit goes 0, 0, 14 and then 14 * 16 + 9 = 233, which is U+00E9.
        unit = static_cast<char16_t>(unit * 16 + digit);
      }
      units += unit;
    } else if (escape >= '0' && escape <= '7') {
      int value = escape - '0';
      // Takes at most two more digits: "\101" gives 1, 8, 65, the letter A, and in "\1012" the 2
      // stays plain text.
      for (int k = 0; k < 2 && i < end && text[i] >= '0' && text[i] <= '7'; ++k) {
        value = value * 8 + (text[i++] - '0');
      }
      if (value >= 0x80) return std::nullopt;  // a byte of the old NeXT encoding
      units += static_cast<char16_t>(value);
    } else if (const char16_t control = ns::controlEscape(escape)) {
      units += control;
    } else if (static_cast<unsigned char>(escape) < 0x80) {
      units += static_cast<char16_t>(escape);
    } else {
      // Steps back to the character's first byte, and `continue` skips the reset below, which
      // would drop that byte.
      literalStart = i - 1;  // a non-ASCII character stands for itself
      continue;
    }
    literalStart = i;
  }
  return std::nullopt;  // no closing quote
}
