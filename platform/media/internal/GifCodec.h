#pragma once

// Private to platform/media: GIF through giflib, behind a bounds-checked walk over the
// file's blocks that finds the frames that are complete before anything is allocated.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media/ImageDecoder.h"

class GifCodec {
 public:
  // The logical screen's size.
  static std::optional<PixelSize> probe(std::span<const uint8_t> bytes);
  // Up to `maxFrames` complete frames, composed on the logical screen (transparency
  // and the disposal methods applied). Frames together stay within ImageLimits'
  // pixel count (at least one frame is kept). Empty when no frame is complete.
  static std::vector<ImageFrame> decode(std::span<const uint8_t> bytes, size_t maxFrames);
  // How many frames the file holds whole, walking its blocks without decoding.
  static size_t completeFrames(std::span<const uint8_t> bytes);
};
