#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media/ImageFormat.h"
#include "platform/media/ImageLimits.h"
#include "platform/media/ImageOrientation.h"
#include "platform/media/PixelBuffer.h"

struct DecodedImage {
  PixelBuffer pixels;  // as stored
  ImageOrientation orientation = ImageOrientation::Up;  // how to show them upright
  ImageFormat format = ImageFormat(ImageFormat::Png);
};

struct ImageFrame {
  PixelBuffer pixels;  // the whole picture as this frame leaves it
  double delay = 0;    // seconds shown before the next frame
};

// The one decoder entry for every picture: PNG, JPEG, GIF, BMP and TIFF, told apart by
// their first bytes. Every format checks the announced size against ImageLimits
// before it allocates pixels.
class ImageDecoder {
 public:
  // The size the header announces, read without decoding; nothing when the bytes are
  // no picture we read or the header is cut.
  static std::optional<PixelSize> pixelSize(std::span<const uint8_t> bytes);
  // The size of the picture shown upright (a JPEG whose EXIF orientation turns it a
  // quarter has its sides swapped), as decode() and KitImage give it.
  static std::optional<PixelSize> uprightPixelSize(std::span<const uint8_t> bytes);
  // The picture (the first frame of an animation); nothing when it does not decode or
  // is too large.
  static std::optional<DecodedImage> decode(std::span<const uint8_t> bytes);
  // The same, where a smaller picture serves: a JPEG is decoded at the smallest n/8 of
  // its size (libjpeg's scaled decoding) whose upright sides still reach `atLeast`;
  // other formats whole.
  static std::optional<DecodedImage> decodeAtLeast(std::span<const uint8_t> bytes, PixelSize atLeast);
  // Every frame of an animated GIF with its delay (frames past a cut in the file are
  // dropped); one frame for any other picture; empty when it does not decode.
  static std::vector<ImageFrame> decodeFrames(std::span<const uint8_t> bytes);
};
