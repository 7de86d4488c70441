#include "platform/core/TextConverter.h"

#include <iconv.h>

TextConverter::TextConverter(const char* from, const char* to) {
  const iconv_t converter = iconv_open(to, from);
  if (converter != reinterpret_cast<iconv_t>(-1)) handle_ = converter;
}

TextConverter::~TextConverter() {
  if (handle_ != nullptr) iconv_close(static_cast<iconv_t>(handle_));
}

std::optional<size_t> TextConverter::convertInto(std::string_view text, std::span<char> out) {
  if (handle_ == nullptr) return std::nullopt;
  const auto converter = static_cast<iconv_t>(handle_);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* next = out.data();
  size_t outLeft = out.size();
  // iconv stops by itself at a bad sequence or a full buffer, keeping what it wrote.
  if (iconv(converter, &in, &inLeft, &next, &outLeft) != static_cast<size_t>(-1)) {
    iconv(converter, nullptr, nullptr, &next, &outLeft);
  }
  return static_cast<size_t>(next - out.data());
}
