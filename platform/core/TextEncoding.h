#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Conversions between UTF-8, the client's text form, and the older Chinese
// encodings that some files still use (GB18030, GBK), through the C library's iconv.
class TextEncoding {
 public:
  static constexpr const char* kUTF8 = "UTF-8";
  static constexpr const char* kGB18030 = "GB18030";

  // Nothing when the encodings are unknown or the text has a byte sequence that is
  // invalid in `from` or has no form in `to`.
  static std::optional<std::string> convert(std::string_view text, const char* from, const char* to);
  static std::optional<std::string> fromGB18030(std::string_view text) {
    return convert(text, kGB18030, kUTF8);
  }
  static std::optional<std::string> toGB18030(std::string_view text) {
    return convert(text, kUTF8, kGB18030);
  }

  // Converts into a caller's buffer until the first invalid or unfinished sequence,
  // or until the next character no longer fits, and keeps what was converted so far
  // (a book engine shows as much of a damaged text as it can). The count of bytes
  // written; nothing when the encodings are unknown.
  static std::optional<size_t> convertInto(std::string_view text, const char* from, const char* to,
                                           std::span<char> out);

  // The text's GB18030 bytes percent-escaped for a URL, as Strings::percentEncode
  // escapes UTF-8 ("中" gives "%D6%D0"): bytes that are letters, digits or the URL's
  // legal punctuation stay unless they are in `reserved`. Nothing when the text has
  // no GB18030 form.
  static std::optional<std::string> percentEscapedGB18030(std::string_view text,
                                                          std::string_view reserved = {});
};
