#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Strings.h"

// A range of characters counted in UTF-16 units, as the text classes count them.
struct NSRange {
  size_t location = 0;
  size_t length = 0;
  bool operator==(const NSRange&) const = default;
};

// The same "not found" as the core string helpers.
inline constexpr size_t NSNotFound = Strings::kNotFound;

constexpr NSRange NSMakeRange(size_t location, size_t length) { return {location, length}; }
constexpr size_t NSMaxRange(NSRange r) { return r.location + r.length; }
constexpr bool NSLocationInRange(size_t loc, NSRange r) { return loc >= r.location && loc - r.location < r.length; }
