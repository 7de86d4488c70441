#pragma once

#include "platform/core/Json.h"

#include <optional>
#include <string>
#include <string_view>

// XML property lists (settings files, Info.plist, saved records) as Json:
//   <dict> -> object (key order kept)   <array> -> array
//   <string> -> string                  <integer> -> integer
//   <real> -> number                    <true/> <false/> -> boolean
//   <date> -> its ISO 8601 text as written ("2015-03-01T08:00:00Z")
//   <data> -> its Base64 text (white space removed)
// Writing maps Json back the same way; dates and data come back as <string>, since
// Json has no kinds for them, and JSON null members and elements are left out.
// Binary property lists are not read. The reader never loads a DTD or anything
// from the network and never substitutes entities.
class PropertyList {
 public:
  static std::optional<Json> readFile(const std::string& path);
  static std::optional<Json> readData(std::string_view bytes);

  // The XML text of a property list holding `value`.
  static std::string xmlData(const Json& value);
  // Writes the XML text atomically with mode 0600 (see PrivateFile).
  static bool writeFile(const Json& value, const std::string& path);

  // Reads one quoted string literal of the old text property-list format: the
  // literal "caf\U00e9", quotes included, gives "café". Between the double quotes a
  // backslash starts an escape: \U and four hex digits is one UTF-16 unit (pairs make
  // one character, a lone surrogate becomes U+FFFD), \a \b \f \n \r \t \v are the
  // control characters, up to three octal digits an ASCII character, and any other
  // character stands for itself. White space may surround the literal. Nothing when
  // the text is not one such literal, is not UTF-8, or an escape is broken.
  static std::optional<std::string> parseOldStyleString(std::string_view text);

  static constexpr size_t kMaxFileBytes = 32u << 20;
  static constexpr int kMaxDepth = 256;
};
