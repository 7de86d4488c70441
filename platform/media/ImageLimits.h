#pragma once

#include <cstdint>

// A picture's size in pixels as a header announces it (64-bit, so that no product
// overflows before it is checked).
struct PixelSize {
  int64_t width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The one rule every decoder applies before it allocates a pixel.
class ImageLimits {
 public:
  static constexpr int kMaxDimension = 16384;
  static constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;

  static bool accept(PixelSize size) {
    return size.width > 0 && size.height > 0 && size.width <= kMaxDimension && size.height <= kMaxDimension &&
           size.width * size.height <= kMaxPixels;
  }
};
