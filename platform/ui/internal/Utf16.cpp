/*
 * Maps UTF-16 positions to UTF-8 byte offsets, by a table built in one walk or by the core string
 * helpers for single questions.
 */
#include "platform/ui/internal/Utf16.h"

#include "platform/core/Strings.h"

namespace ui_internal {
namespace {

// Length in bytes and in UTF-16 units of the code point starting at s[i].
void step(std::string_view s, size_t i, size_t& bytes, size_t& units) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // A sequence that is cut short or lacks a continuation byte counts as one byte and one unit, so
  // the walk moves on by at least one byte.
  if (i + n > s.size()) n = 1;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
      n = 1;
      break;
    }
  }
  bytes = n;
  units = n == 4 ? 2 : 1;
}

}  // namespace

size_t utf16Length(std::string_view s) { return Strings::utf16Length(s); }

std::vector<size_t> utf16ToByteOffsets(std::string_view s) {
  std::vector<size_t> out;
  out.reserve(s.size() + 1);
  for (size_t i = 0; i < s.size();) {
    size_t b, u;
    step(s, i, b, u);
    out.push_back(i);
    // For a one-byte, a two-byte and a four-byte character in a row, the table is 0, 1, 3, 7, 7.
    if (u == 2) out.push_back(i + b);
    i += b;
  }
  out.push_back(s.size());
  return out;
}

size_t byteOffsetToUtf16(std::string_view s, size_t byteOffset) {
  return Strings::byteOffsetToUtf16Index(s, byteOffset);
}

}  // namespace ui_internal
