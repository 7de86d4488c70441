#include "platform/media/QRCodeReader.h"

#include <zbar.h>

#include <memory>

#include "platform/media/PixelBuffer.h"

namespace QRCodeReader {

namespace {

struct ZbarScannerFree {
  void operator()(zbar::zbar_image_scanner_t* s) const { zbar::zbar_image_scanner_destroy(s); }
};
struct ZbarImageFree {
  void operator()(zbar::zbar_image_t* i) const { zbar::zbar_image_destroy(i); }
};

}  // namespace

std::vector<std::string> decodedTexts(const uint8_t* grey, int width, int height) {
  std::vector<std::string> texts;
  if (!grey || width <= 0 || height <= 0) return texts;
  std::unique_ptr<zbar::zbar_image_scanner_t, ZbarScannerFree> scanner(zbar::zbar_image_scanner_create());
  if (!scanner) return texts;
  // QR codes only: the other symbologies would read stray bars in photos.
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  std::unique_ptr<zbar::zbar_image_t, ZbarImageFree> image(zbar::zbar_image_create());
  if (!image) return texts;
  zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
  // The picture stays the caller's: no cleanup handler.
  zbar::zbar_image_set_data(image.get(), grey, static_cast<unsigned long>(width) * static_cast<unsigned long>(height),
                            nullptr);
  if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0) return texts;
  for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get()); symbol;
       symbol = zbar::zbar_symbol_next(symbol)) {
    if (zbar::zbar_symbol_get_type(symbol) != zbar::ZBAR_QRCODE) continue;
    const char* data = zbar::zbar_symbol_get_data(symbol);
    texts.emplace_back(data ? std::string(data, zbar::zbar_symbol_get_data_length(symbol)) : std::string());
  }
  return texts;
}

std::vector<std::string> decodedTexts(const PixelView& pixels) {
  if (!pixels.data || pixels.width <= 0 || pixels.height <= 0) return {};
  std::vector<uint8_t> grey(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height));
  for (int y = 0; y < pixels.height; ++y) {
    const uint32_t* row = pixels.row(y);
    for (int x = 0; x < pixels.width; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      // Premultiplied: composite over white, then the luma of the result.
      const uint32_t r = ((p >> 16) & 0xff) + (255 - a), g = ((p >> 8) & 0xff) + (255 - a), b = (p & 0xff) + (255 - a);
      grey[static_cast<size_t>(y) * static_cast<size_t>(pixels.width) + static_cast<size_t>(x)] =
          static_cast<uint8_t>((r * 299 + g * 587 + b * 114) / 1000);
    }
  }
  return decodedTexts(grey.data(), pixels.width, pixels.height);
}

}  // namespace QRCodeReader
