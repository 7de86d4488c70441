#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PixelView;

// The machine-readable codes a camera picture is searched for.
enum class BarcodeType { UPCE, Code39, Code39Mod43, EAN13, EAN8, Code93, Code128, PDF417, QR, Aztec };

struct DetectedBarcode {
  BarcodeType type = BarcodeType::QR;
  std::string text;
  bool operator==(const DetectedBarcode&) const = default;
};

// Finds codes of the asked types in a picture: ZBar reads the linear codes and QR
// codes, zxing-cpp PDF417 and Aztec. A Code 39 symbol is reported as Code39 when
// that type is asked, else as Code39Mod43 when that is asked and its last
// character is the modulo-43 check of the others. Any thread.
namespace BarcodeDetector {

// The ten types, in the order above.
std::vector<BarcodeType> allTypes();
// Grey pixels, one byte each, rows top-down without padding.
std::vector<DetectedBarcode> detect(const uint8_t* grey, int width, int height, const std::vector<BarcodeType>& types);
std::vector<DetectedBarcode> detect(const PixelView& pixels, const std::vector<BarcodeType>& types);
// The luma of premultiplied ARGB pixels composited over white.
std::vector<uint8_t> greyPixels(const PixelView& pixels);

}  // namespace BarcodeDetector
