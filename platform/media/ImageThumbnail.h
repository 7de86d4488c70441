#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Small JPEG previews of pictures.
class ImageThumbnail {
 public:
  static constexpr double kQuality = 0.8;

  // A JPEG of the picture shown upright, its longer side at most `maxSide` pixels
  // (pictures already within it keep their size). JPEGs are decoded with libjpeg's
  // scaled decoding at the smallest eighth that is still large enough. Empty when
  // the bytes are no picture we read.
  static std::vector<uint8_t> jpegThumbnail(std::span<const uint8_t> bytes, int maxSide);
};
