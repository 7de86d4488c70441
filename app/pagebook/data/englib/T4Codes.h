#pragma once

#include <cstdint>

// The code words of ITU-T T.4 that bi-level page data is written in: the modified
// Huffman run-length codes (terminating codes for runs 0-63, make-up codes for 64 to
// 1,728 in steps of 64; the extended make-up codes are not used) and the
// two-dimensional mode codes. Bits are right-aligned, sent from the most
// significant of `length` bits.
namespace T4Codes {

struct Code {
  uint16_t bits = 0;
  uint8_t length = 0;
};

constexpr int kMaxMakeUp = 1728;

// Run 0-63.
const Code& terminating(bool white, int run);
// Run 64-1,728, a multiple of 64.
const Code& makeUp(bool white, int run);

// Two-dimensional mode codes.
constexpr Code kPass{0b0001, 4};
constexpr Code kHorizontal{0b001, 3};
// Vertical mode: the change lies `offset` (-3 to 3) pixels right of the reference.
Code vertical(int offset);

}  // namespace T4Codes
