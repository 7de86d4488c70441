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

  static constexpr size_t kMaxFileBytes = 32u << 20;
  static constexpr int kMaxDepth = 256;
};
