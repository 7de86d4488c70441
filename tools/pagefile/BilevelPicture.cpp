/*
 * Keeps the pixels as packed bits that start out white; all painting goes through setBlack, whose
 * range check leaves the padding bits at the end of a row white.
 */
#include "tools/pagefile/BilevelPicture.h"

#include <algorithm>

BilevelPicture::BilevelPicture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      bits_(static_cast<size_t>((width_ + 7) / 8) * height_, 0xFF) {}

void BilevelPicture::setBlack(int x, int y, bool isBlack) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t& byte = row(y)[x / 8];
  // For x = 10 this is 0x20 in byte 1.
  const uint8_t mask = static_cast<uint8_t>(0x80 >> (x % 8));
  byte = isBlack ? static_cast<uint8_t>(byte & ~mask) : static_cast<uint8_t>(byte | mask);
}

void BilevelPicture::fill(int x, int y, int w, int h) {
  const int x0 = std::max(x, 0), x1 = std::min(x + w, width_);
  const int y0 = std::max(y, 0), y1 = std::min(y + h, height_);
  for (int yy = y0; yy < y1; ++yy) {
    for (int xx = x0; xx < x1; ++xx) setBlack(xx, yy);
  }
}

std::vector<uint32_t> BilevelPicture::changes(int y) const {
  // The leading 0 stays even when the first pixel is black: a row of 8 with its first three pixels
  // black gives 0, 0, 3, 8.
  std::vector<uint32_t> positions{0};
  bool currentBlack = false;
  const uint8_t* bits = row(y);
  for (int x = 0; x < width_; ++x) {
    const bool isBlack = (bits[x / 8] & (0x80 >> (x % 8))) == 0;
    if (isBlack != currentBlack) {
      positions.push_back(static_cast<uint32_t>(x));
      currentBlack = isBlack;
    }
  }
  positions.push_back(static_cast<uint32_t>(width_));
  return positions;
}
