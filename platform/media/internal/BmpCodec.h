#pragma once

// Private to platform/media: our own BMP reader and writer. Every offset and length
// from the file is checked against the bytes before it is used.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media/ImageLimits.h"
#include "platform/media/KitImage.h"

class BmpCodec {
 public:
  static std::optional<PixelSize> probe(std::span<const uint8_t> bytes);
  // 1, 4, 8, 24 and 32 bits without compression (32 bits also with the usual
  // B, G, R, A bit fields), rows bottom-up or top-down; not valid otherwise.
  static KitImage decode(std::span<const uint8_t> bytes);
  static std::vector<uint8_t> encode(const KitImage& image);
};
