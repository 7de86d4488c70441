#pragma once

#include <optional>
#include <string>

class PixelBuffer;

// QR codes made from texts (libqrencode: error correction level M, the text's
// UTF-8 bytes in 8-bit mode). Any thread.
namespace QRCodeImage {

// A square picture `side` pixels wide: the code with a quiet zone of four modules,
// dark modules black on white, each pixel taking the module under its top-left
// corner. Nothing for an empty text, one too long for a QR code, or a side
// smaller than the modules and quiet zone.
std::optional<PixelBuffer> pictureForText(const std::string& text, int side);

// The same with another error correction level, quiet zone, and light modules
// left transparent when `clearLight` is set.
struct Style {
  enum class Level { L, M, Q, H };
  Level level = Level::M;
  int quietModules = 4;
  bool clearLight = false;
};
std::optional<PixelBuffer> pictureForText(const std::string& text, int side, const Style& style);

}  // namespace QRCodeImage
