/*
 * Runs the barcode detector for QR codes only, on grey bytes or a pixel view, and keeps just the
 * text of each code, in the detector's order and with repeated texts left in.
 */
#include "platform/media/QRCodeReader.h"

#include "platform/media/BarcodeDetector.h"
#include "platform/media/PixelBuffer.h"

namespace QRCodeReader {

namespace {

std::vector<std::string> qrTexts(const std::vector<DetectedBarcode>& codes) {
  std::vector<std::string> texts;
  for (const auto& code : codes) texts.push_back(code.text);
  return texts;
}

}  // namespace

std::vector<std::string> decodedTexts(const uint8_t* grey, int width, int height) {
  return qrTexts(BarcodeDetector::detect(grey, width, height, {BarcodeType::QR}));
}

std::vector<std::string> decodedTexts(const PixelView& pixels) {
  return qrTexts(BarcodeDetector::detect(pixels, {BarcodeType::QR}));
}

}  // namespace QRCodeReader
