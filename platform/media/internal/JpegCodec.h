#pragma once

// Private to platform/media: JPEG through libjpeg-turbo.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media/ImageLimits.h"
#include "platform/media/ImageOrientation.h"
#include "platform/media/PixelBuffer.h"

class JpegCodec {
 public:
  static std::optional<PixelSize> probe(std::span<const uint8_t> bytes);
  // Decoded at scaleNum / 8 of the full size (libjpeg's scaled decoding, 1 to 8);
  // the EXIF orientation is not applied (see orientation()).
  static std::optional<PixelBuffer> decode(std::span<const uint8_t> bytes, int scaleNum = 8);
  // Read from the EXIF block with every offset checked; Up when there is none.
  static ImageOrientation orientation(std::span<const uint8_t> bytes);
  // Quality 0 to 1; transparency comes out over black. Empty on failure.
  static std::vector<uint8_t> encode(PixelView pixels, double quality);
};
