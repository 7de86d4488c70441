#include "platform/media/QRCodeImage.h"

#include <qrencode.h>

#include <memory>

#include "platform/media/PixelBuffer.h"

namespace QRCodeImage {

namespace {

struct QRcodeFree {
  void operator()(QRcode* code) const { QRcode_free(code); }
};
constexpr int kQuietModules = 4;

}  // namespace

std::optional<PixelBuffer> pictureForText(const std::string& text, int side) {
  if (text.empty() || side <= 0) return std::nullopt;
  const std::unique_ptr<QRcode, QRcodeFree> code(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
  if (!code) return std::nullopt;
  const int modules = code->width;
  const int total = modules + 2 * kQuietModules;
  if (side < total) return std::nullopt;
  auto picture = PixelBuffer::createUninitialized(side, side);
  if (!picture) return std::nullopt;
  for (int py = 0; py < side; ++py) {
    const int my = py * total / side - kQuietModules;
    uint32_t* row = picture->row(py);
    for (int px = 0; px < side; ++px) {
      const int mx = px * total / side - kQuietModules;
      const bool dark = mx >= 0 && my >= 0 && mx < modules && my < modules && (code->data[my * modules + mx] & 1);
      row[px] = dark ? 0xff000000u : 0xffffffffu;
    }
  }
  return picture;
}

}  // namespace QRCodeImage
