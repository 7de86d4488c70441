/*
 * Searches a grey picture for codes with two libraries and gathers their results in one list,
 * ZBar's first. Coloured pixels are turned into grey ones beforehand and take the same path. Each
 * reader picks its own types out of the asked list and returns early when there are none, so a
 * library scans only if it has something to look for. Nothing is kept between calls: scanner and
 * image are made anew for each search.
 */
#include "platform/media/BarcodeDetector.h"

// ZBar first: zxing-cpp defines a macro that clashes with a ZBar class name.
#include <zbar.h>
// Has to stand before the include: it makes text() return a UTF-8 std::string, which
// DetectedBarcode::text takes directly.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <memory>

#include "platform/media/PixelBuffer.h"

namespace BarcodeDetector {

namespace {

// ZBar hands out plain C handles; these deleters let unique_ptr free them on every return path.
struct DetectorScannerFree {
  void operator()(zbar::zbar_image_scanner_t* s) const { zbar::zbar_image_scanner_destroy(s); }
};
struct DetectorImageFree {
  void operator()(zbar::zbar_image_t* i) const { zbar::zbar_image_destroy(i); }
};

bool asks(const std::vector<BarcodeType>& types, BarcodeType type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// The ZBar symbology of a type; ZBAR_NONE for the types zxing-cpp reads.
zbar::zbar_symbol_type_t zbarSymbology(BarcodeType type) {
  switch (type) {
    case BarcodeType::UPCE: return zbar::ZBAR_UPCE;
    // ZBar knows a single Code 39 symbology, so both types switch on the same one; readWithZbar
    // tells them apart again from the text.
    case BarcodeType::Code39:
    case BarcodeType::Code39Mod43: return zbar::ZBAR_CODE39;
    case BarcodeType::EAN13: return zbar::ZBAR_EAN13;
    case BarcodeType::EAN8: return zbar::ZBAR_EAN8;
    case BarcodeType::Code93: return zbar::ZBAR_CODE93;
    case BarcodeType::Code128: return zbar::ZBAR_CODE128;
    case BarcodeType::QR: return zbar::ZBAR_QRCODE;
    case BarcodeType::PDF417:
    case BarcodeType::Aztec: return zbar::ZBAR_NONE;
  }
  return zbar::ZBAR_NONE;
}

// A character's value is its place in the alphabet, and the sum of all but the last, modulo 43,
// must be the place of the last. "A1B" passes: 10 + 1 = 11, which is B. "ZZR" wraps: 35 + 35 = 70,
// 70 % 43 = 27, which is R.
bool hasMod43Check(const std::string& text) {
  static constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
  // At least one character and its check are needed.
  if (text.size() < 2) return false;
  size_t sum = 0;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const size_t value = kAlphabet.find(text[i]);
    // A character outside the alphabet, such as a lowercase letter, means there is no valid check.
    if (value == std::string_view::npos) return false;
    sum += value;
  }
  return kAlphabet[sum % 43] == text.back();
}

void readWithZbar(const uint8_t* grey, int width, int height, const std::vector<BarcodeType>& types,
                  std::vector<DetectedBarcode>& found) {
  std::unique_ptr<zbar::zbar_image_scanner_t, DetectorScannerFree> scanner(zbar::zbar_image_scanner_create());
  std::unique_ptr<zbar::zbar_image_t, DetectorImageFree> image(zbar::zbar_image_create());
  if (!scanner || !image) return;
  // Only the asked symbologies: the others would read stray bars in photos.
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  bool any = false;
  for (BarcodeType type : types) {
    const auto symbology = zbarSymbology(type);
    // Must be skipped: ZBAR_NONE given as a symbology addresses all of them, so enabling it would
    // switch every one on.
    if (symbology == zbar::ZBAR_NONE) continue;
    zbar::zbar_image_scanner_set_config(scanner.get(), symbology, zbar::ZBAR_CFG_ENABLE, 1);
    any = true;
  }
  if (!any) return;
  // Y800 is one grey byte per pixel, the layout the caller's buffer has.
  zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
  // The picture stays the caller's: no cleanup handler.
  zbar::zbar_image_set_data(image.get(), grey, static_cast<unsigned long>(width) * static_cast<unsigned long>(height),
                            nullptr);
  // Zero means no symbol was found, a negative number that the scan failed; both leave the list as
  // it was.
  if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0) return;
  for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get()); symbol;
       symbol = zbar::zbar_symbol_next(symbol)) {
    const char* data = zbar::zbar_symbol_get_data(symbol);
    DetectedBarcode code;
    // Built with the explicit length, so a zero byte inside a QR code does not cut the text.
    code.text = data ? std::string(data, zbar::zbar_symbol_get_data_length(symbol)) : std::string();
    switch (zbar::zbar_symbol_get_type(symbol)) {
      case zbar::ZBAR_UPCE: code.type = BarcodeType::UPCE; break;
      case zbar::ZBAR_EAN13: code.type = BarcodeType::EAN13; break;
      case zbar::ZBAR_EAN8: code.type = BarcodeType::EAN8; break;
      case zbar::ZBAR_CODE93: code.type = BarcodeType::Code93; break;
      case zbar::ZBAR_CODE128: code.type = BarcodeType::Code128; break;
      case zbar::ZBAR_QRCODE: code.type = BarcodeType::QR; break;
      case zbar::ZBAR_CODE39:
        // Plain Code 39 goes first: with both types asked, a symbol is reported once, as Code39,
        // even if its check character fits.
        if (asks(types, BarcodeType::Code39)) {
          code.type = BarcodeType::Code39;
        } else if (hasMod43Check(code.text)) {
          code.type = BarcodeType::Code39Mod43;
        } else {
          // Only the checked kind was asked and the check fails, so the symbol is dropped; this
          // continues the loop over symbols.
          continue;
        }
        break;
      default: continue;
    }
    found.push_back(std::move(code));
  }
}

void readWithZxing(const uint8_t* grey, int width, int height, const std::vector<BarcodeType>& types,
                   std::vector<DetectedBarcode>& found) {
  ZXing::BarcodeFormats formats;
  if (asks(types, BarcodeType::PDF417)) formats |= ZXing::BarcodeFormat::PDF417;
  if (asks(types, BarcodeType::Aztec)) formats |= ZXing::BarcodeFormat::Aztec;
  // An empty set would mean every format to zxing-cpp, not none.
  if (formats.empty()) return;
  const ZXing::ImageView view(grey, width, height, ZXing::ImageFormat::Lum);
  for (const auto& result : ZXing::ReadBarcodes(view, ZXing::DecodeHints().setFormats(formats))) {
    if (!result.isValid()) continue;
    // Only two formats can be enabled here, so whatever is not PDF417 is Aztec.
    const BarcodeType type = result.format() == ZXing::BarcodeFormat::PDF417 ? BarcodeType::PDF417 : BarcodeType::Aztec;
    found.push_back({type, result.text()});
  }
}

}  // namespace

std::vector<BarcodeType> allTypes() {
  return {BarcodeType::UPCE,    BarcodeType::Code39,  BarcodeType::Code39Mod43, BarcodeType::EAN13,
          BarcodeType::EAN8,    BarcodeType::Code93,  BarcodeType::Code128,     BarcodeType::PDF417,
          BarcodeType::QR,      BarcodeType::Aztec};
}

std::vector<DetectedBarcode> detect(const uint8_t* grey, int width, int height, const std::vector<BarcodeType>& types) {
  std::vector<DetectedBarcode> found;
  if (!grey || width <= 0 || height <= 0 || types.empty()) return found;
  readWithZbar(grey, width, height, types, found);
  readWithZxing(grey, width, height, types, found);
  return found;
}

std::vector<DetectedBarcode> detect(const PixelView& pixels, const std::vector<BarcodeType>& types) {
  if (!pixels.data || pixels.width <= 0 || pixels.height <= 0) return {};
  // Grey rows are packed one after another, so the width alone describes the buffer to both
  // readers.
  const auto grey = greyPixels(pixels);
  return detect(grey.data(), pixels.width, pixels.height, types);
}

std::vector<uint8_t> greyPixels(const PixelView& pixels) {
  if (!pixels.data || pixels.width <= 0 || pixels.height <= 0) return {};
  std::vector<uint8_t> grey(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height));
  for (int y = 0; y < pixels.height; ++y) {
    const uint32_t* row = pixels.row(y);
    for (int x = 0; x < pixels.width; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      // Premultiplied: composite over white, then the luma of the result.
      const uint32_t r = ((p >> 16) & 0xff) + (255 - a), g = ((p >> 8) & 0xff) + (255 - a), b = (p & 0xff) + (255 - a);
      // Premultiplied channels do not exceed alpha, so adding 255 - a stays within 255. The
      // weights add up to 1000, which keeps greys unchanged: black at alpha 128 gives 127 in each
      // channel and a luma of 127, and a fully transparent pixel gives 255.
      grey[static_cast<size_t>(y) * static_cast<size_t>(pixels.width) + static_cast<size_t>(x)] =
          static_cast<uint8_t>((r * 299 + g * 587 + b * 114) / 1000);
    }
  }
  return grey;
}

}  // namespace BarcodeDetector
