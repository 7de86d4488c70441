#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/media/PixelBuffer.h"

enum class KitImageType { Detect, Bmp, Jpeg, Png, Gif, Tiff };
enum class KitResampleMode { Fast, Good };  // nearest pixel; pixman's filtering

// The image kit's picture, laid out as a device-independent bitmap: 1, 4, 8, 24 or 32
// bits per pixel, rows stored bottom row first, each row padded to whole 32-bit words;
// 24-bit pixels are blue, green, red, 32-bit ones blue, green, red, alpha (not
// premultiplied); 1, 4 and 8 bits index a palette. A default-made image is not valid.
class KitImage {
 public:
  struct PaletteEntry {
    uint8_t blue = 0, green = 0, red = 0;
    bool operator==(const PaletteEntry&) const = default;
  };

  KitImage() = default;
  // A blank image (all bits 0); paletted depths get the grey ramp (0 black, last white).
  // Not valid when the size is outside ImageLimits or the depth is not one of the five.
  static KitImage create(int width, int height, int bitsPerPixel);
  // Decodes with the type's decoder (the bytes must be of that type) or, with Detect,
  // the one their first bytes name. BMP keeps its depth and palette; other formats give
  // 24 bits, or 32 when the picture has transparency, shown upright.
  static KitImage decode(std::span<const uint8_t> bytes, KitImageType type = KitImageType::Detect);
  // Rows of `rowLength` bytes (at least width × depth bits), bottom row first when
  // `bottomUp`. The buffer is taken over without a copy when its rows already have the
  // stored length and order; otherwise they are copied.
  static KitImage createFromArray(std::vector<uint8_t>&& buffer, int width, int height, int bitsPerPixel,
                                  size_t rowLength, bool bottomUp);
  static KitImage createFromArray(std::span<const uint8_t> buffer, int width, int height, int bitsPerPixel,
                                  size_t rowLength, bool bottomUp);
  static KitImage fromPixels(const PixelBuffer& pixels);

  bool isValid() const { return width_ > 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  int bitsPerPixel() const { return bitsPerPixel_; }
  // Bytes of one stored row, a multiple of 4.
  size_t rowLength() const { return rowLength_; }
  static size_t rowLengthFor(int width, int bitsPerPixel);
  // Stored row `i`, counted from the bottom of the picture.
  const uint8_t* row(int i) const { return bits_.data() + static_cast<size_t>(i) * rowLength_; }
  uint8_t* row(int i) { return bits_.data() + static_cast<size_t>(i) * rowLength_; }
  std::span<const uint8_t> bits() const { return bits_; }

  const std::vector<PaletteEntry>& palette() const { return palette_; }
  int paletteSize() const { return static_cast<int>(palette_.size()); }
  PaletteEntry paletteEntry(int index) const;
  // Entries beyond 2^depth are dropped; missing ones are black.
  void setPalette(std::vector<PaletteEntry> palette);
  // The colour of a pixel (x from the left, y counted as rows are stored), alpha in
  // the top byte, not premultiplied; 0 outside the picture.
  uint32_t pixelColor(int x, int y) const;

  // A BMP file: bottom-up rows of the image's depth, with its palette for 1, 4 and 8 bits.
  std::vector<uint8_t> encodeBmp() const;
  // The picture shown top-down in premultiplied 32-bit pixels.
  std::optional<PixelBuffer> toPixels() const;
  // A copy at another size. Fast keeps the depth and palette; Good filters the colours
  // and gives 24 bits (32 when the image has 32).
  KitImage resample(int width, int height, KitResampleMode mode) const;
  // Copies `other` onto this image with its first stored row at stored row `y` and its
  // left edge at `x` (both may be negative; what falls outside is cut). This image must
  // have 24 or 32 bits; false otherwise.
  bool mix(const KitImage& other, int x, int y);

 private:
  KitImage(int width, int height, int bitsPerPixel, std::vector<uint8_t> bits);
  static bool supportedDepth(int bitsPerPixel);

  int width_ = 0, height_ = 0, bitsPerPixel_ = 0;
  size_t rowLength_ = 0;
  std::vector<uint8_t> bits_;
  std::vector<PaletteEntry> palette_;
};
