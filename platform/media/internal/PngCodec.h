#pragma once

// Private to platform/media: PNG through libpng.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media/ImageLimits.h"
#include "platform/media/PixelBuffer.h"

class PngCodec {
 public:
  // From the IHDR chunk, which comes first.
  static std::optional<PixelSize> probe(std::span<const uint8_t> bytes);
  static std::optional<PixelBuffer> decode(std::span<const uint8_t> bytes);
  // 8-bit RGBA; empty on failure. `fast`: zlib's level 1 and the "up" filter alone.
  static std::vector<uint8_t> encode(PixelView pixels, bool fast = false);
};
