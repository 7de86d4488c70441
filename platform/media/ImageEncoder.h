#pragma once

#include <cstdint>
#include <vector>

#include "platform/media/PixelBuffer.h"

// PNG and JPEG files from 32-bit pixels (BMP files come from KitImage::encodeBmp).
// Empty when nothing can be written.
class ImageEncoder {
 public:
  // Small is zlib's default effort with libpng's choice of row filters, for pictures
  // that are kept; Fast is zlib's lowest level with one cheap filter, for pictures
  // written to be looked at once (a few times larger, several times faster).
  enum class PngCompression { Small, Fast };
  static std::vector<uint8_t> png(PixelView pixels, PngCompression compression = PngCompression::Small);
  // Quality 0 to 1 (1.0 is libjpeg's 100); transparency comes out over black.
  static std::vector<uint8_t> jpeg(PixelView pixels, double quality);
};
