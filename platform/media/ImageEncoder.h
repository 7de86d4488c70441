#pragma once

#include <cstdint>
#include <vector>

#include "platform/media/PixelBuffer.h"

// PNG and JPEG files from 32-bit pixels (BMP files come from KitImage::encodeBmp).
// Empty when nothing can be written.
class ImageEncoder {
 public:
  static std::vector<uint8_t> png(PixelView pixels);
  // Quality 0 to 1 (1.0 is libjpeg's 100); transparency comes out over black.
  static std::vector<uint8_t> jpeg(PixelView pixels, double quality);
};
