/*
 * Makes a JPEG preview in stages: the bytes are recognised as a picture or a PDF, decoded to
 * pixels no larger than convenient, reduced to the exact target, turned upright and encoded. PDF
 * pages and pictures both arrive as a DecodedImage, so the later stages treat them alike. A stage
 * that fails ends the work with an empty result.
 */
#include "platform/media/ImageThumbnail.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/kits/pdf/PdfKitDocument.h"
#include "platform/kits/pdf/PdfKitLimits.h"
#include "platform/kits/pdf/PdfKitRasterizer.h"
#include "platform/media/ImageDecoder.h"
#include "platform/media/ImageEncoder.h"
#include "platform/media/ImageResampler.h"
#include "platform/media/internal/JpegCodec.h"

namespace image_thumbnail {

// The PDF kit's rasters fit the decoders' pixel buffers.
static_assert(PdfKitLimits::kMaxRasterSide == ImageLimits::kMaxDimension &&
              PdfKitLimits::kMaxRasterPixels == ImageLimits::kMaxPixels);

// poppler accepts a header within the first kilobyte.
bool isPdf(std::span<const uint8_t> bytes) {
  constexpr std::string_view kHeader = "%PDF-";
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<size_t>(bytes.size(), 1024));
  return head.find(kHeader) != std::string_view::npos;
}

// The first page at the size that fits `maxSide`, never above 72 pixels per inch.
std::optional<DecodedImage> firstPdfPage(std::span<const uint8_t> bytes, int maxSide) {
  PdfKitRasterizer rasterizer;
  rasterizer.startDocument(PdfKitDocument::openCopy(bytes));
  auto natural = rasterizer.bitmapSize(1, 72, 72);
  if (!natural || natural->width <= 0 || natural->height <= 0) return std::nullopt;
  // The size at 72 dpi serves as the measure: a page of 612 by 792 with maxSide 198 gives a factor
  // of 0.25, so 18 dpi. The 1.0 keeps small pages from being enlarged.
  const double dpi = 72 * std::min(1.0, double(maxSide) / double(std::max(natural->width, natural->height)));
  auto bitmap = rasterizer.displayPage(1, dpi, dpi);
  if (!bitmap) return std::nullopt;
  auto pixels = PixelBuffer::createUninitialized(bitmap->width, bitmap->height);
  if (!pixels) return std::nullopt;
  for (int y = 0; y < bitmap->height; ++y) {
    const uint8_t* from = bitmap->row(y);
    uint32_t* to = pixels->row(y);
    for (int x = 0; x < bitmap->width; ++x, from += 3) {
      // The raster holds three bytes per pixel, red first; the top byte is set to full alpha.
      to[x] = 0xFF000000u | uint32_t(from[0]) << 16 | uint32_t(from[1]) << 8 | from[2];
    }
  }
  // The format is a filler here: jpegThumbnail reads the pixels and the orientation alone.
  return DecodedImage{std::move(*pixels), ImageOrientation::Up, ImageFormat(ImageFormat::Png)};
}

std::optional<DecodedImage> decodeAtLeast(std::span<const uint8_t> bytes, int maxSide) {
  auto format = ImageFormat::sniff(bytes);
  if (!format) return std::nullopt;
  if (format->type() != ImageFormat::Jpeg) return ImageDecoder::decode(bytes);
  auto size = JpegCodec::probe(bytes);
  // The limits are applied to the full size in the header, before decoding, even if the scaled
  // result would be small.
  if (!size || !ImageLimits::accept(*size)) return std::nullopt;
  // The smallest n / 8 whose longer side still reaches maxSide.
  const int64_t longer = std::max(size->width, size->height);
  // Rounds up so the result is not smaller than needed. With a longer side of 4000, maxSide 500
  // gives 1 (500 pixels) and maxSide 600 gives 2 (1000 pixels, reduced further later). The upper
  // bound of 8 is full size.
  const int scale = static_cast<int>(std::clamp<int64_t>((int64_t(maxSide) * 8 + longer - 1) / longer, 1, 8));
  auto pixels = JpegCodec::decode(bytes, scale);
  if (!pixels) return std::nullopt;
  return DecodedImage{std::move(*pixels), JpegCodec::orientation(bytes), *format};
}

}  // namespace image_thumbnail

std::vector<uint8_t> ImageThumbnail::jpegThumbnail(std::span<const uint8_t> bytes, int maxSide) {
  if (maxSide <= 0) return {};
  // A picture signature wins: the PDF header is looked for only when sniffing finds nothing.
  const bool pdf = !ImageFormat::sniff(bytes) && image_thumbnail::isPdf(bytes);
  auto decoded = pdf ? image_thumbnail::firstPdfPage(bytes, maxSide) : image_thumbnail::decodeAtLeast(bytes, maxSide);
  if (!decoded) return {};
  PixelBuffer pixels = std::move(decoded->pixels);
  // The target is measured on the upright picture, then turned back to the stored one.
  const bool swap = orientationSwapsSides(decoded->orientation);
  const int uprightWidth = swap ? pixels.height() : pixels.width();
  const int uprightHeight = swap ? pixels.width() : pixels.height();
  const double scale = std::min(1.0, double(maxSide) / std::max(uprightWidth, uprightHeight));
  // Rounding could bring the short side of a narrow picture to 0: 10000 by 10 at maxSide 100 gives
  // 0.1, which is raised to 1.
  const int width = std::max(1, static_cast<int>(std::lround(uprightWidth * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(uprightHeight * scale)));
  if (width != uprightWidth || height != uprightHeight) {
    // The pixels are still in stored order, so the sides are swapped back for a quarter turn.
    // Scaling before turning leaves fewer pixels to move.
    auto scaled = ImageResampler::resample(pixels.view(), swap ? height : width, swap ? width : height);
    if (!scaled) return {};
    pixels = std::move(*scaled);
  }
  auto upright = uprightPixels(std::move(pixels), decoded->orientation);
  return upright ? ImageEncoder::jpeg(upright->view(), kQuality) : std::vector<uint8_t>{};
}
