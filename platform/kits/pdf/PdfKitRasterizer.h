#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/kits/pdf/PdfKitDocument.h"

// A page drawn by the rasteriser: RGB with 8 bits per channel, rows top-down, each
// row `rowLength` = 3 × width bytes (padded to 1 byte, that is not at all).
struct PdfKitBitmap {
  int width = 0, height = 0;
  size_t rowLength = 0;
  std::vector<uint8_t> pixels;
  const uint8_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * rowLength; }
};

// The PDF kit's rasterising output device: RGB, 8 bits per channel, rows padded to
// 1 byte, white paper, rows top-down, anti-aliasing on (vector and text). It is
// started on a document and then draws its pages.
class PdfKitRasterizer {
 public:
  PdfKitRasterizer() = default;

  void startDocument(std::shared_ptr<const PdfKitDocument> document);
  const std::shared_ptr<const PdfKitDocument>& document() const { return document_; }

  // Draws a page (from 1) at `hDpi` × `vDpi` pixels per inch, turned clockwise by
  // `rotate` degrees (a multiple of 90) on top of the page's own rotation. With the
  // crop box the bitmap is the crop box; with the media box it is the media box, and
  // what lies outside the crop box stays paper. Nothing when no valid document was
  // started, the page is not in it, the rotation is no multiple of 90, or the bitmap
  // would pass PdfKitLimits (checked before anything is drawn).
  std::optional<PdfKitBitmap> displayPage(int page, double hDpi, double vDpi, int rotate = 0,
                                          PdfKitBox box = PdfKitBox::Crop) const;

  // The bitmap size displayPage would make, checked against nothing.
  struct Size {
    int64_t width = 0, height = 0;
  };
  std::optional<Size> bitmapSize(int page, double hDpi, double vDpi, int rotate = 0,
                                 PdfKitBox box = PdfKitBox::Crop) const;

 private:
  std::shared_ptr<const PdfKitDocument> document_;
};
