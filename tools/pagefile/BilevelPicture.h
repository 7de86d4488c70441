#pragma once

#include <cstdint>
#include <vector>

// A black-and-white picture as the page decoders deliver it: rows top down, one bit
// per pixel, the leftmost pixel in the most significant bit, 1 white and 0 black;
// (width + 7) / 8 bytes a row, the bits past the width white.
class BilevelPicture {
 public:
  BilevelPicture() = default;
  BilevelPicture(int width, int height);  // all white

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return (width_ + 7) / 8; }
  const uint8_t* row(int y) const { return bits_.data() + static_cast<size_t>(y) * stride(); }
  uint8_t* row(int y) { return bits_.data() + static_cast<size_t>(y) * stride(); }
  bool black(int x, int y) const { return (row(y)[x / 8] & (0x80 >> (x % 8))) == 0; }
  void setBlack(int x, int y, bool isBlack = true);
  // Paints the rectangle black (clipped to the picture).
  void fill(int x, int y, int w, int h);

  // Positions where the colour of row y changes, as the coder lists them: 0 (the
  // first white run, perhaps empty), then the start of every run, then the width.
  std::vector<uint32_t> changes(int y) const;

  bool operator==(const BilevelPicture&) const = default;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> bits_;
};
