/*
 * Copies a Cairo surface into a tightly packed byte vector, changing the channel order of each
 * native 32-bit pixel and leaving the premultiplication in place.
 */
#include "platform/ui/UIImageBitmap.h"

#include <cairo.h>

#include "platform/ui/UIImage.h"
#include "platform/ui/internal/CairoContext.h"

std::vector<uint8_t> UIImageRGBA8Bitmap(const UIImage& image) {
  cairo_surface_t* surface = image.impl().surface;
  const int width = image.pixelWidth();
  const int height = image.pixelHeight();
  if (!surface || width <= 0 || height <= 0) return {};
  // Pending drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows may be padded, so the source steps by stride while the output runs on without gaps.
  const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
  std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  uint8_t* to = out.data();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      // 0x80402010 becomes the bytes 40 20 10 80.
      const uint32_t px = row[x];  // premultiplied 0xAARRGGBB, as Cairo keeps it
      *to++ = static_cast<uint8_t>(px >> 16);
      *to++ = static_cast<uint8_t>(px >> 8);
      *to++ = static_cast<uint8_t>(px);
      *to++ = static_cast<uint8_t>(px >> 24);
    }
  }
  return out;
}
