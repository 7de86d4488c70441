/*
 * Builds pictures with known content, so that tests can check decoded pixels without picture files
 * on disk. A buffer from filled goes to ImageEncoder or tiffOf, while withExifOrientation splices
 * a tag into a finished JPEG and gifOf starts from palette indexes. None of them reports an error,
 * so callers must pass sizes and data that fit together.
 */
#pragma once

// Pictures made in memory for the media tests.

#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/media/ImageEncoder.h"
#include "platform/media/PixelBuffer.h"

namespace media_test {

using Bytes = std::vector<uint8_t>;

inline PixelBuffer filled(int width, int height, const std::function<uint32_t(int x, int y)>& color) {
  // The result is dereferenced unchecked, so the size must be one a buffer can be made for. The
  // loops set every pixel, which the uninitialized memory needs.
  PixelBuffer pixels = *PixelBuffer::createUninitialized(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.row(y)[x] = color(x, y);
  }
  return pixels;
}

// Pixels are 0xAARRGGBB; these are opaque, so premultiplying leaves them unchanged.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// A JPEG with an EXIF block (big-endian, one IFD entry) giving `orientation`.
inline Bytes withExifOrientation(const Bytes& jpeg, uint8_t orientation) {
  // The length 34 counts itself (2), the Exif mark (6), the TIFF header (8), the entry count (2),
  // one entry (12) and the next-IFD offset (4), but not the FF E1 marker.
  const Bytes app1 = {0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8,
                      0, 1, 1, 0x12, 0, 3, 0, 0, 0, 1, 0, orientation, 0, 0, 0, 0, 0, 0};
  // The first two bytes are the start-of-image marker, which must stay in front of the new
  // segment.
  Bytes tagged(jpeg.begin(), jpeg.begin() + 2);
  tagged.insert(tagged.end(), app1.begin(), app1.end());
  tagged.insert(tagged.end(), jpeg.begin() + 2, jpeg.end());
  return tagged;
}

// An uncompressed 8-bit RGB TIFF, little-endian, one strip.
inline Bytes tiffOf(const PixelBuffer& pixels) {
  const uint32_t w = pixels.width(), h = pixels.height(), stripBytes = w * h * 3;
  Bytes out = {'I', 'I', 42, 0, 8, 0, 0, 0};
  auto put16 = [&](uint32_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); };
  auto put32 = [&](uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
  // With 10 entries the directory ends at 8 + 2 + 120 + 4 = 134; the three bit depths take 6 bytes
  // there and the strip starts at 140. A new entry must raise the count, and the writes below must
  // keep this order.
  const uint32_t entries = 10, ifdEnd = 8 + 2 + entries * 12 + 4, bitsAt = ifdEnd, stripAt = ifdEnd + 6;
  put16(entries);
  auto entry = [&](uint32_t tag, uint32_t type, uint32_t count, uint32_t value) {
    put16(tag), put16(type), put32(count);
    if (type == 3 && count == 1) put16(value), put16(0);
    else put32(value);
  };
  entry(256, 4, 1, w);               // width
  entry(257, 4, 1, h);               // height
  entry(258, 3, 3, bitsAt);          // 8, 8, 8 bits
  entry(259, 3, 1, 1);               // no compression
  entry(262, 3, 1, 2);               // RGB
  entry(273, 4, 1, stripAt);         // strip offset
  entry(277, 3, 1, 3);               // samples per pixel
  entry(278, 4, 1, h);               // rows per strip
  entry(279, 4, 1, stripBytes);      // strip length
  entry(284, 3, 1, 1);               // chunky
  put32(0);
  put16(8), put16(8), put16(8);
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      uint32_t c = pixels.row(y)[x];
      out.insert(out.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    }
  }
  return out;
}

// A GIF through giflib: every frame covers the whole screen with palette indexes.
struct GifFrameSpec {
  std::vector<uint8_t> indexes;  // width × height
  int delayCentiseconds = 0;
  int transparentIndex = -1;
  // For 8 rows that order is 0, 4, 2, 6, 1, 3, 5, 7; the lines are written just as given.
  bool interlaced = false;  // then `indexes` holds the rows in the interlaced order
};

inline Bytes gifOf(int width, int height, const std::vector<GifColorType>& colors,
                   const std::vector<GifFrameSpec>& frames) {
  Bytes out;
  auto write = [](GifFileType* gif, const GifByteType* data, int length) {
    auto* sink = static_cast<Bytes*>(gif->UserData);
    sink->insert(sink->end(), data, data + length);
    return length;
  };
  int error = 0;
  GifFileType* gif = EGifOpen(&out, write, &error);
  // giflib makes a map only for a power-of-two number of colours.
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
  // The version goes out with the screen descriptor, so it must be set before that.
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, width, height, 8, 0, map);
  for (const auto& frame : frames) {
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, frame.delayCentiseconds, frame.transparentIndex};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    EGifPutImageDesc(gif, 0, 0, width, height, frame.interlaced, nullptr);
    for (int y = 0; y < height; ++y) {
      EGifPutLine(gif, const_cast<GifByteType*>(frame.indexes.data() + static_cast<size_t>(y) * width), width);
    }
  }
  // Closing writes the GIF trailer, so the bytes are complete only after this.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

}  // namespace media_test
