#pragma once

#include <compare>
#include <cstdint>
#include <string>

// A row of a section of a table (or an item of a section of a grid).
struct NSIndexPath {
  int64_t section = 0;
  int64_t row = 0;

  static NSIndexPath indexPathForRow(int64_t row, int64_t section) { return {section, row}; }
  static NSIndexPath indexPathForItem(int64_t item, int64_t section) { return {section, item}; }
  int64_t item() const { return row; }
  // Section first, then row.
  auto operator<=>(const NSIndexPath&) const = default;
  std::string description() const { return "{" + std::to_string(section) + ", " + std::to_string(row) + "}"; }
};
