#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// A table of localized texts in the classic strings-file form:
//   /* comment */  // comment
//   "NSDateCategory.text1" = "刚刚";
// Keys and values are quoted, with the escapes \" \\ \n \t \r and \UXXXX (\uXXXX).
class StringsTable {
 public:
  // Nothing when the text is not a well-formed table.
  static std::optional<StringsTable> parse(std::string_view text);
  static std::optional<StringsTable> readFile(const std::string& path);

  // The value, or nothing for a key the table does not have.
  std::optional<std::string> valueForKey(const std::string& key) const;
  size_t size() const { return values_.size(); }

 private:
  std::map<std::string, std::string> values_;
};
