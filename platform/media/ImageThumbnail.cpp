#include "platform/media/ImageThumbnail.h"

#include <algorithm>
#include <cmath>

#include "platform/media/ImageDecoder.h"
#include "platform/media/ImageEncoder.h"
#include "platform/media/ImageResampler.h"
#include "platform/media/internal/JpegCodec.h"

namespace image_thumbnail {

std::optional<DecodedImage> decodeAtLeast(std::span<const uint8_t> bytes, int maxSide) {
  auto format = ImageFormat::sniff(bytes);
  if (!format) return std::nullopt;
  if (format->type() != ImageFormat::Jpeg) return ImageDecoder::decode(bytes);
  auto size = JpegCodec::probe(bytes);
  if (!size || !ImageLimits::accept(*size)) return std::nullopt;
  // The smallest n / 8 whose longer side still reaches maxSide.
  const int64_t longer = std::max(size->width, size->height);
  const int scale = static_cast<int>(std::clamp<int64_t>((int64_t(maxSide) * 8 + longer - 1) / longer, 1, 8));
  auto pixels = JpegCodec::decode(bytes, scale);
  if (!pixels) return std::nullopt;
  return DecodedImage{std::move(*pixels), JpegCodec::orientation(bytes), *format};
}

}  // namespace image_thumbnail

std::vector<uint8_t> ImageThumbnail::jpegThumbnail(std::span<const uint8_t> bytes, int maxSide) {
  if (maxSide <= 0) return {};
  auto decoded = image_thumbnail::decodeAtLeast(bytes, maxSide);
  if (!decoded) return {};
  PixelBuffer pixels = std::move(decoded->pixels);
  // The target is measured on the upright picture, then turned back to the stored one.
  const bool swap = orientationSwapsSides(decoded->orientation);
  const int uprightWidth = swap ? pixels.height() : pixels.width();
  const int uprightHeight = swap ? pixels.width() : pixels.height();
  const double scale = std::min(1.0, double(maxSide) / std::max(uprightWidth, uprightHeight));
  const int width = std::max(1, static_cast<int>(std::lround(uprightWidth * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(uprightHeight * scale)));
  if (width != uprightWidth || height != uprightHeight) {
    auto scaled = ImageResampler::resample(pixels.view(), swap ? height : width, swap ? width : height);
    if (!scaled) return {};
    pixels = std::move(*scaled);
  }
  auto upright = uprightPixels(std::move(pixels), decoded->orientation);
  return upright ? ImageEncoder::jpeg(upright->view(), kQuality) : std::vector<uint8_t>{};
}
