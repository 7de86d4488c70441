#pragma once

// Private to platform/media: the first page of a TIFF through libtiff, read from memory.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/media/ImageLimits.h"
#include "platform/media/PixelBuffer.h"

class TiffCodec {
 public:
  static std::optional<PixelSize> probe(std::span<const uint8_t> bytes);
  static std::optional<PixelBuffer> decode(std::span<const uint8_t> bytes);
};
