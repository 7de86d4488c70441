#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Small JPEG previews of pictures and of PDF files (their first page).
class ImageThumbnail {
 public:
  static constexpr double kQuality = 0.8;

  // A JPEG of the picture shown upright, its longer side at most `maxSide` pixels
  // (pictures already within it keep their size). JPEGs are decoded with libjpeg's
  // scaled decoding at the smallest eighth that is still large enough. A PDF ("%PDF-"
  // within the first 1,024 bytes) gives its first page on white paper, drawn by the PDF
  // kit at the size that fits (pages within it are drawn at 72 pixels per inch).
  // Empty when the bytes are no picture or PDF we read.
  static std::vector<uint8_t> jpegThumbnail(std::span<const uint8_t> bytes, int maxSide);
};
