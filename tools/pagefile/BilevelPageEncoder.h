#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class BilevelPicture;

// Writes the coded rows of a bi-level page the way the page decoder (PDGEngine)
// reads them: two-dimensional T.4 codes, each row against the decoder's own picture
// of the row above, which this coder follows step by step (its reference index
// moves one entry a vertical code, two a pass, and past the row's end after a
// horizontal code). Vertical codes where they reach, passes where the reference row
// changes twice before the next change, horizontal codes otherwise.
class BilevelPageEncoder {
 public:
  // The coded data, or nothing when a row cannot be coded (a page wider than 29,999
  // pixels, or rows of more than 29,999 changes).
  static std::optional<std::vector<uint8_t>> encode(const BilevelPicture& picture);
};
