#pragma once

// Private to platform/ui: UTF-16 positions of byte offsets that mostly come in
// increasing order (the lines of a layout), each found by walking on from the
// last one instead of from the start of the text, on the core string helpers'
// rules.

#include <cstddef>
#include <string_view>

namespace ui_internal {

class Utf16Cursor {
 public:
  explicit Utf16Cursor(std::string_view utf8) : text_(utf8) {}

  // UTF-16 position of a byte offset (rounded down to the code point's start),
  // as Strings::byteOffsetToUtf16Index answers it.
  size_t utf16At(size_t byteOffset);

 private:
  std::string_view text_;
  size_t byte_ = 0;   // a code point's start ...
  size_t units_ = 0;  // ... and its UTF-16 position
};

}  // namespace ui_internal
