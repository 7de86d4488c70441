#pragma once

#include <optional>
#include <string>

// Percent coding of texts placed in URLs.
class GlobalEncoder {
 public:
  // UTF-8 bytes other than ASCII letters, digits and "-._~" become "%" and two
  // upper-case hexadecimal digits; so every character of "!*'();:@&=+$,/?%#[]" and
  // the space are escaped. The empty text comes back as it is; nothing when the
  // text is not valid UTF-8.
  static std::optional<std::string> URLEncodedString(const std::string& text);
  // Every "%XY" escape decoded ("+" stays "+"). The empty text comes back as it is;
  // nothing when an escape is malformed or the result is not valid UTF-8.
  static std::optional<std::string> URLDecodedString(const std::string& text);
};
