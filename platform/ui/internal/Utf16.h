#pragma once

// Private to platform/ui: UTF-16 positions (how the text classes count characters)
// against UTF-8 byte offsets (how the text is stored and how Pango indexes it), on
// the core string helpers' rules, with a table for many look-ups in one text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui_internal {

// UTF-16 length of a UTF-8 text (invalid bytes count as one unit each).
size_t utf16Length(std::string_view utf8);

// Byte offset of every UTF-16 position 0..length (the entry for the second unit of a
// surrogate pair is the offset of the code point that follows it).
std::vector<size_t> utf16ToByteOffsets(std::string_view utf8);

// UTF-16 position of a byte offset (rounded down to the code point's start).
size_t byteOffsetToUtf16(std::string_view utf8, size_t byteOffset);

}  // namespace ui_internal
