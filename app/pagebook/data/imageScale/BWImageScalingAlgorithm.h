#pragma once

#include <cstdint>

#include "app/pagebook/data/imageScale/ImageScalingBase.h"

// Shrinks a decoded bi-level page to a grey picture by area: every destination pixel
// gets the average brightness of the source area it covers, so thin strokes turn
// grey instead of vanishing. The result is a whole BMP file in memory.
class BWImageScalingAlgorithm : public ImageScalingBase {
 public:
  // `bits`: the page, bottom row first, rows padded to 32-bit words; `white` the bit
  // value of white pixels. The output depth is 1, 4, 8 or 24 bits (Create). 1 or 0.
  int Init(const uint8_t* bits, int32_t width, int32_t height, int32_t bitsPerPixel, int32_t white,
           int32_t dstWidth, int32_t dstHeight, int32_t mode, int32_t outputBits);
  // The fixed-point zoom: `box` averages whole pixels, otherwise partial pixels count by
  // the share they cover. 0 unless the destination is smaller in both directions.
  int DoZoom1(bool box);
  // 255 when the pixel (clamped to the page) is white, else 0.
  int32_t GetOriPixelGray(int32_t x, int32_t y) const { return bilevelGray(x, y, m_nWhite); }

 private:
  int32_t m_nWhite = 1;
};
