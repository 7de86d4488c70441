#pragma once

#include <string>
#include <string_view>

// Pieces of statement texts that the stores form themselves. Values never go
// through here: they are bound. Only table names that the client forms from an
// id are written into a statement, always checked and quoted.
class SqlText {
 public:
  // An id may become part of a table name only when it holds letters, digits,
  // "_" and "-" alone (and is not empty).
  static bool isNameSafeId(std::string_view id);
  // A quoted identifier: in double quotes, an embedded double quote doubled.
  static std::string quotedIdentifier(std::string_view name);
  // The text with "\", "%" and "_" escaped by "\", for `LIKE ? ESCAPE '\'`.
  static std::string likeEscaped(std::string_view text);
};
