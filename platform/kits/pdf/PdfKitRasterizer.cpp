/*
 * Draws a page with poppler into a tightly packed bitmap of 3 bytes a pixel, or works out the
 * pixel size of one of its boxes. Both calls take the document's mutex, fetch the page and build a
 * Layout from its boxes, the total turn and the scale. poppler draws the crop box; for the media
 * box that picture is pasted onto white paper at the crop box's offset. startDocument() comes
 * first: without a valid document both calls return nothing.
 */
#include "platform/kits/pdf/PdfKitRasterizer.h"

#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/kits/pdf/PdfKitLimits.h"
#include "platform/kits/pdf/internal/PdfKitDocumentImpl.h"

namespace pdf_kit_rasterizer {

constexpr uint8_t kPaper = 0xFF;

// What one page turns into: its boxes, the turn it is drawn with and the scale.
struct Layout {
  PdfKitRect media, crop;
  int turn = 0;  // total clockwise rotation
  double kx = 1, ky = 1;

  bool turned() const { return turn % 180 != 0; }
  // Pixels of a box as poppler's output device rounds them.
  PdfKitRasterizer::Size pixels(const PdfKitRect& box) const {
    // A quarter turn swaps the sides: a 600 by 800 box at 144 dpi (scale 2) gives 1600 by 1200. A
    // box too large gives 0 by 0, which acceptRaster() refuses.
    const double w = kx * (turned() ? box.height : box.width);
    const double h = ky * (turned() ? box.width : box.height);
    // Far beyond any limit: kept out of the integer conversion.
    if (!(w < 1e9) || !(h < 1e9)) return {0, 0};
    return {static_cast<int64_t>(w + 0.5), static_cast<int64_t>(h + 0.5)};
  }
  // Where the crop box's top-left corner lies in the turned media box, in pixels.
  std::pair<int64_t, int64_t> cropOffset() const {
    // PDF's y runs up while the rows run down. For media 0, 0, 600, 800 and crop 50, 100, 400, 500
    // at scale 1 the offset is 50, 200 unturned and 100, 50 after a clockwise quarter turn.
    double x = 0, y = 0;
    switch (turn) {
      case 0: x = crop.x - media.x; y = (media.y + media.height) - (crop.y + crop.height); break;
      case 90: x = crop.y - media.y; y = crop.x - media.x; break;
      case 180: x = (media.x + media.width) - (crop.x + crop.width); y = crop.y - media.y; break;
      default: x = (media.y + media.height) - (crop.y + crop.height); y = (media.x + media.width) - (crop.x + crop.width);
    }
    return {std::llround(x * kx), std::llround(y * ky)};
  }
};

std::optional<Layout> layout(const poppler::page& page, double hDpi, double vDpi, int rotate) {
  if (!std::isfinite(hDpi) || !std::isfinite(vDpi) || hDpi <= 0 || vDpi <= 0 || rotate % 90 != 0) return std::nullopt;
  const PdfKitPageGeometry geometry = pdf_kit_internal::geometryOf(page);
  Layout l;
  l.media = geometry.media;
  l.crop = geometry.crop;
  // The remainder of a negative number is not positive in C++, so 360 is added: 0 and -90 give
  // 270, while 270 and 180 give 90.
  l.turn = ((geometry.rotation + rotate) % 360 + 360) % 360;
  l.kx = hDpi / 72;
  l.ky = vDpi / 72;
  return l;
}

// Takes only the caller's turn: poppler adds the page's own rotation itself, while Layout::turn
// holds the sum.
poppler::rotation_enum popplerRotation(int rotate) {
  switch ((rotate % 360 + 360) % 360) {
    case 90: return poppler::rotate_90;
    case 180: return poppler::rotate_180;
    case 270: return poppler::rotate_270;
    default: return poppler::rotate_0;
  }
}

// Copies poppler's rows (padded to 4 bytes) into `out` at (x, y), clipped to it.
void paste(const poppler::image& image, PdfKitBitmap& out, int64_t x, int64_t y) {
  // At x = -2 the copy starts at column 0 of out and column 2 of the image.
  const int64_t left = std::max<int64_t>(0, x), top = std::max<int64_t>(0, y);
  const int64_t right = std::min<int64_t>(out.width, x + image.width());
  const int64_t bottom = std::min<int64_t>(out.height, y + image.height());
  if (left >= right || top >= bottom) return;
  const size_t bytes = static_cast<size_t>(right - left) * 3;
  for (int64_t row = top; row < bottom; ++row) {
    const char* from = image.const_data() + (row - y) * image.bytes_per_row() + (left - x) * 3;
    std::memcpy(out.pixels.data() + row * out.rowLength + left * 3, from, bytes);
  }
}

}  // namespace pdf_kit_rasterizer

void PdfKitRasterizer::startDocument(std::shared_ptr<const PdfKitDocument> document) {
  document_ = std::move(document);
}

std::optional<PdfKitRasterizer::Size> PdfKitRasterizer::bitmapSize(int page, double hDpi, double vDpi, int rotate,
                                                                   PdfKitBox box) const {
  if (!document_ || !document_->isValid()) return std::nullopt;
  auto& impl = document_->impl();
  // page() changes the shared page files and the last page asked even when only a size is wanted,
  // hence the lock.
  std::lock_guard lock(impl.mutex);
  auto p = impl.page(page);
  if (!p) return std::nullopt;
  auto l = pdf_kit_rasterizer::layout(*p, hDpi, vDpi, rotate);
  if (!l) return std::nullopt;
  return l->pixels(box == PdfKitBox::Media ? l->media : l->crop);
}

std::optional<PdfKitBitmap> PdfKitRasterizer::displayPage(int page, double hDpi, double vDpi, int rotate,
                                                          PdfKitBox box) const {
  if (!document_ || !document_->isValid()) return std::nullopt;
  auto& impl = document_->impl();
  std::lock_guard lock(impl.mutex);
  auto p = impl.page(page);
  if (!p) return std::nullopt;
  auto l = pdf_kit_rasterizer::layout(*p, hDpi, vDpi, rotate);
  if (!l) return std::nullopt;
  const Size crop = l->pixels(l->crop);
  const Size whole = box == PdfKitBox::Media ? l->pixels(l->media) : crop;
  // Checked before drawing, so a huge page costs no raster memory. The crop box counts even when
  // the media box is wanted, as it is what poppler draws.
  if (!PdfKitLimits::acceptRaster(crop.width, crop.height) ||
      !PdfKitLimits::acceptRaster(whole.width, whole.height)) {
    return std::nullopt;
  }

  poppler::page_renderer renderer;
  renderer.set_paper_color(0xFFFFFFFF);
  renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
  // paste() counts on 3 bytes a pixel, which this format gives.
  renderer.set_image_format(poppler::image::format_rgb24);
  const poppler::image image =
      renderer.render_page(p.get(), hDpi, vDpi, -1, -1, -1, -1, pdf_kit_rasterizer::popplerRotation(rotate));
  if (!image.is_valid() || image.width() <= 0 || image.height() <= 0) return std::nullopt;

  PdfKitBitmap bitmap;
  // For the crop box poppler's own size is taken, so the paste at 0, 0 fills the bitmap however
  // poppler rounded.
  bitmap.width = box == PdfKitBox::Media ? static_cast<int>(whole.width) : image.width();
  bitmap.height = box == PdfKitBox::Media ? static_cast<int>(whole.height) : image.height();
  bitmap.rowLength = static_cast<size_t>(bitmap.width) * 3;
  if (box == PdfKitBox::Media) {
    bitmap.pixels.assign(bitmap.rowLength * bitmap.height, pdf_kit_rasterizer::kPaper);
    const auto [x, y] = l->cropOffset();
    pdf_kit_rasterizer::paste(image, bitmap, x, y);
  } else {
    bitmap.pixels.resize(bitmap.rowLength * bitmap.height);
    pdf_kit_rasterizer::paste(image, bitmap, 0, 0);
  }
  return bitmap;
}
