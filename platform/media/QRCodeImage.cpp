/*
 * Encodes text with libqrencode and scales the module grid, quiet zone included, to a square of
 * exactly the requested side. The short overload passes a default Style to the other, which
 * rejects bad arguments, failed encoding and too small a side before painting.
 */
#include "platform/media/QRCodeImage.h"

#include <qrencode.h>

#include <memory>

#include "platform/media/PixelBuffer.h"

namespace QRCodeImage {

namespace {

struct QRcodeFree {
  void operator()(QRcode* code) const { QRcode_free(code); }
};
QRecLevel qrLevelOf(Style::Level level) {
  switch (level) {
    case Style::Level::L: return QR_ECLEVEL_L;
    case Style::Level::Q: return QR_ECLEVEL_Q;
    case Style::Level::H: return QR_ECLEVEL_H;
    default: return QR_ECLEVEL_M;
  }
}

}  // namespace

std::optional<PixelBuffer> pictureForText(const std::string& text, int side) { return pictureForText(text, side, Style{}); }

std::optional<PixelBuffer> pictureForText(const std::string& text, int side, const Style& style) {
  if (text.empty() || side <= 0 || style.quietModules < 0) return std::nullopt;
  // Version 0 lets the library pick the smallest symbol that fits; the final 1 keeps upper and
  // lower case distinct.
  const std::unique_ptr<QRcode, QRcodeFree> code(
      QRcode_encodeString(text.c_str(), 0, qrLevelOf(style.level), QR_MODE_8, 1));
  if (!code) return std::nullopt;
  const int quiet = style.quietModules;
  const uint32_t light = style.clearLight ? 0x00000000u : 0xffffffffu;
  const int modules = code->width;
  const int total = modules + 2 * quiet;
  if (side < total) return std::nullopt;
  auto picture = PixelBuffer::createUninitialized(side, side);
  if (!picture) return std::nullopt;
  for (int py = 0; py < side; ++py) {
    // Negative in the quiet zone. With 21 modules and a quiet zone of 4, total is 29; at side 100,
    // pixel 13 gives 3 - 4 = -1 and pixel 14 gives 4 - 4 = 0, the first module.
    const int my = py * total / side - quiet;
    uint32_t* row = picture->row(py);
    for (int px = 0; px < side; ++px) {
      const int mx = px * total / side - quiet;
      const bool dark = mx >= 0 && my >= 0 && mx < modules && my < modules && (code->data[my * modules + mx] & 1);
      row[px] = dark ? 0xff000000u : light;
    }
  }
  return picture;
}

}  // namespace QRCodeImage
