/*
 * Converts byte offsets to UTF-16 positions, resuming from the last answer and starting over when
 * asked for an earlier offset.
 */
#include "platform/ui/internal/Utf16Cursor.h"

#include "platform/core/Strings.h"

namespace ui_internal {

size_t Utf16Cursor::utf16At(size_t byteOffset) {
  if (byteOffset < byte_) byte_ = units_ = 0;
  const std::string_view rest = text_.substr(byte_);
  const size_t units = Strings::byteOffsetToUtf16Index(rest, byteOffset - byte_);
  // Converting back from units keeps byte_ on a code point's start.
  byte_ += Strings::utf16IndexToByteOffset(rest, units);
  units_ += units;
  return units_;
}

}  // namespace ui_internal
