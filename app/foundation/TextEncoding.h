#pragma once

#include <optional>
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
};
