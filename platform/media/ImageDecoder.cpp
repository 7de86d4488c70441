/*
 * Sniffs the format from the bytes and passes them to the codec for it. Size queries use the
 * codecs' probe, the others their decode. Only JPEG brings an orientation here; decode and
 * decodeAtLeast return it beside the stored pixels, while decodeFrames applies it. Bytes of no
 * known format end in an empty result.
 */
#include "platform/media/ImageDecoder.h"

#include "platform/media/KitImage.h"
#include "platform/media/internal/BmpCodec.h"
#include "platform/media/internal/GifCodec.h"
#include "platform/media/internal/JpegCodec.h"
#include "platform/media/internal/PngCodec.h"
#include "platform/media/internal/TiffCodec.h"

std::optional<PixelSize> ImageDecoder::pixelSize(std::span<const uint8_t> bytes) {
  auto format = ImageFormat::sniff(bytes);
  if (!format) return std::nullopt;
  switch (format->type()) {
    case ImageFormat::Png: return PngCodec::probe(bytes);
    case ImageFormat::Jpeg: return JpegCodec::probe(bytes);
    case ImageFormat::Gif: return GifCodec::probe(bytes);
    case ImageFormat::Bmp: return BmpCodec::probe(bytes);
    case ImageFormat::Tiff: return TiffCodec::probe(bytes);
  }
  return std::nullopt;
}

std::optional<PixelSize> ImageDecoder::uprightPixelSize(std::span<const uint8_t> bytes) {
  std::optional<PixelSize> size = pixelSize(bytes);
  const auto format = ImageFormat::sniff(bytes);
  // A JPEG stored as 4000×3000 with a quarter turn is reported as 3000×4000.
  if (size && format && format->type() == ImageFormat::Jpeg && orientationSwapsSides(JpegCodec::orientation(bytes))) {
    std::swap(size->width, size->height);
  }
  return size;
}

std::optional<DecodedImage> ImageDecoder::decodeAtLeast(std::span<const uint8_t> bytes, PixelSize atLeast) {
  const auto format = ImageFormat::sniff(bytes);
  if (!format || format->type() != ImageFormat::Jpeg) return decode(bytes);
  const std::optional<PixelSize> size = JpegCodec::probe(bytes);
  // The full size is checked, so a picture over the limits is refused even if its scaled version
  // would fit.
  if (!size || !ImageLimits::accept(*size)) return std::nullopt;
  const ImageOrientation orientation = JpegCodec::orientation(bytes);
  // Stored sides: the wanted upright ones turned back.
  const bool swap = orientationSwapsSides(orientation);
  const int64_t wantWidth = swap ? atLeast.height : atLeast.width;
  const int64_t wantHeight = swap ? atLeast.width : atLeast.height;
  // Counts eighths upward until both sides are large enough. For a 4000×3000 picture and 1000×1000
  // wanted, 2/8 gives 1000×750, too low, and 3/8 gives 1500×1125, which is taken. At 8 the loop
  // ends with the full size, even if the picture is smaller than wanted.
  int scale = 1;
  // libjpeg's scaled size is the full size × n / 8, rounded up.
  while (scale < 8 && ((size->width * scale + 7) / 8 < wantWidth || (size->height * scale + 7) / 8 < wantHeight)) {
    ++scale;
  }
  auto pixels = JpegCodec::decode(bytes, scale);
  if (!pixels) return std::nullopt;
  return DecodedImage{std::move(*pixels), orientation, *format};
}

std::optional<DecodedImage> ImageDecoder::decode(std::span<const uint8_t> bytes) {
  auto format = ImageFormat::sniff(bytes);
  if (!format) return std::nullopt;
  std::optional<PixelBuffer> pixels;
  ImageOrientation orientation = ImageOrientation::Up;
  switch (format->type()) {
    case ImageFormat::Png: pixels = PngCodec::decode(bytes); break;
    case ImageFormat::Jpeg:
      pixels = JpegCodec::decode(bytes);
      orientation = JpegCodec::orientation(bytes);
      break;
    case ImageFormat::Gif: {
      // One frame is enough for a still picture; an empty list leaves pixels unset, and the call
      // returns nothing.
      auto frames = GifCodec::decode(bytes, 1);
      if (!frames.empty()) pixels = std::move(frames.front().pixels);
      break;
    }
    case ImageFormat::Bmp: pixels = BmpCodec::decode(bytes).toPixels(); break;
    case ImageFormat::Tiff: pixels = TiffCodec::decode(bytes); break;
  }
  if (!pixels) return std::nullopt;
  return DecodedImage{std::move(*pixels), orientation, *format};
}

// Unlike decode, gives pixels already turned upright, since ImageFrame has no field for an
// orientation.
std::vector<ImageFrame> ImageDecoder::decodeFrames(std::span<const uint8_t> bytes) {
  auto format = ImageFormat::sniff(bytes);
  if (format && format->type() == ImageFormat::Gif) return GifCodec::decode(bytes, SIZE_MAX);
  std::vector<ImageFrame> frames;
  if (auto decoded = decode(bytes)) {
    // If turning fails, the list stays empty, just as when decoding fails.
    if (auto upright = uprightPixels(std::move(decoded->pixels), decoded->orientation)) {
      frames.push_back({std::move(*upright), 0});
    }
  }
  return frames;
}
