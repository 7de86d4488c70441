#pragma once

#include <cstdint>

// What a PDF from outside may make us allocate, checked before poppler lays out a
// page or a raster is made.
struct PdfKitLimits {
  // Documents announcing more pages open as not valid.
  static constexpr int kMaxPages = 100000;
  // The picture decoders' figures: 16,384 pixels a side, 64 Mpixels.
  static constexpr int kMaxRasterSide = 16384;
  static constexpr int64_t kMaxRasterPixels = 64LL * 1024 * 1024;
  // poppler reads memory of an int's length.
  static constexpr int64_t kMaxBytes = 0x7fffffff;

  static bool acceptRaster(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxRasterSide && height <= kMaxRasterSide &&
           width * height <= kMaxRasterPixels;
  }
};
