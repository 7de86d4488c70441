#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Strings.h"

// Percent coding of texts placed in URLs: the one way app/ escapes and unescapes a
// value it puts into an address, a query or a form.
class GlobalEncoder {
 public:
  // UTF-8 bytes other than ASCII letters, digits and "-._~" become "%" and two
  // upper-case hexadecimal digits; so every character of "!*'();:@&=+$,/?%#[]" and
  // the space are escaped. The empty text comes back as it is; nothing when the
  // text is not valid UTF-8.
  static std::optional<std::string> URLEncodedString(const std::string& text);
  // The same escaping of any bytes, valid UTF-8 or not, with no check: letters,
  // digits and "-._~" stay, and the URL's other legal punctuation stays unless it is
  // in `reserved` (by default all of "!*'();:@&=+$,/?%#[]").
  static std::string URLEncodedBytes(std::string_view bytes,
                                     std::string_view reserved = Strings::kURLReservedCharacters);
  // Every "%XY" escape decoded ("+" stays "+"). The empty text comes back as it is;
  // nothing when an escape is malformed or the result is not valid UTF-8.
  static std::optional<std::string> URLDecodedString(std::string_view text);
  // A whole address made fit to send: every byte that may not stand in a URL (space,
  // controls, non-ASCII bytes, quotes, "<>\^`{|}") becomes "%XX"; the URL's legal
  // characters stay, and so does a "%" that begins a valid escape, so an escaped
  // address escapes to itself.
  static std::string URLEscapedAddress(std::string_view address);
};
