#pragma once

#include <optional>

#include "platform/media/PixelBuffer.h"

// Filtered scaling with pixman: bilinear, and for reductions below one half a box
// filter over the source pixels each target pixel covers (as Cairo's "good" filter).
class ImageResampler {
 public:
  static std::optional<PixelBuffer> resample(PixelView source, int width, int height);
};
