/*
 * Packs code words into bytes through bits(), which opens a zeroed byte at every eighth bit and
 * sets only the ones, leaving the tail zero-padded.
 */
#include "tools/pagefile/T4BitWriter.h"

void T4BitWriter::bits(uint32_t value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    if (bitCount_ % 8 == 0) bytes_.push_back(0);
    if ((value >> i) & 1) bytes_.back() |= static_cast<uint8_t>(0x80 >> (bitCount_ % 8));
    ++bitCount_;
  }
}

void T4BitWriter::put(const T4Codes::Code& code) { bits(code.bits, code.length); }

void T4BitWriter::horizontal(bool firstWhite, uint32_t first, uint32_t second) {
  put(T4Codes::kHorizontal);
  run(firstWhite, first);
  run(!firstWhite, second);
}

void T4BitWriter::run(bool white, uint32_t length) {
  while (length >= T4Codes::kMaxMakeUp) {
    put(T4Codes::makeUp(white, T4Codes::kMaxMakeUp));
    length -= T4Codes::kMaxMakeUp;
  }
  if (length >= 64) {
    put(T4Codes::makeUp(white, static_cast<int>(length / 64 * 64)));
    length %= 64;
  }
  // Written even for zero: 2000 gives 1728, 256 and 16, while 1728 gives 1728 and 0.
  put(T4Codes::terminating(white, static_cast<int>(length)));
}
