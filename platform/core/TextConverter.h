#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// One iconv conversion held open for many texts. Opening a converter costs more
// than converting a short text, so code that converts text by text (a book's lines,
// a document's text runs) keeps one of these. Each text is converted from a fresh
// state. One thread at a time.
class TextConverter {
 public:
  TextConverter(const char* from, const char* to);
  ~TextConverter();
  TextConverter(const TextConverter&) = delete;
  TextConverter& operator=(const TextConverter&) = delete;

  // False when iconv knows one of the encodings not.
  bool isOpen() const { return handle_ != nullptr; }

  // Converts until the first invalid or unfinished sequence, or until the next
  // character no longer fits, and keeps what was converted so far. The count of
  // bytes written; nothing when the converter is not open.
  std::optional<size_t> convertInto(std::string_view text, std::span<char> out);

 private:
  void* handle_ = nullptr;
};
