#pragma once

#include <cstdint>
#include <vector>

#include "app/pagebook/data/englib/T4Codes.h"

// Writes T.4 code words most significant bit first; the last byte is padded with
// zeros. Tests use it to write coded rows by hand.
class T4BitWriter {
 public:
  void put(const T4Codes::Code& code);
  void vertical(int offset) { put(T4Codes::vertical(offset)); }
  void pass() { put(T4Codes::kPass); }
  // The horizontal mode code and its two runs, the first of the colour `firstWhite`.
  void horizontal(bool firstWhite, uint32_t first, uint32_t second);
  // A run as the page decoder reads it: make-up codes of 1,728 while at least that
  // much is left, then a make-up code of the rest's 64s when there are any, then the
  // terminating code.
  void run(bool white, uint32_t length);
  // Raw bits, e.g. a code the decoder does not know.
  void bits(uint32_t value, int count);

  size_t bitCount() const { return bitCount_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t bitCount_ = 0;
};
