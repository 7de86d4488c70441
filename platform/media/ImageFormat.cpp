/*
 * Tells a picture's kind by comparing its leading bytes with fixed signatures, then names that
 * kind as a MIME type.
 */
#include "platform/media/ImageFormat.h"

#include <cstring>

std::optional<ImageFormat> ImageFormat::sniff(std::span<const uint8_t> b) {
  auto startsWith = [&](std::initializer_list<uint8_t> prefix) {
    // The length is tested first, so memcmp does not read past a short or empty buffer.
    return b.size() >= prefix.size() && std::memcmp(b.data(), prefix.begin(), prefix.size()) == 0;
  };
  if (startsWith({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return ImageFormat(Png);
  if (startsWith({0xFF, 0xD8, 0xFF})) return ImageFormat(Jpeg);
  if (startsWith({'G', 'I', 'F', '8'})) return ImageFormat(Gif);
  // Two letters alone would match ordinary text easily, so a minimum length is asked for as well.
  if (startsWith({'B', 'M'}) && b.size() >= 26) return ImageFormat(Bmp);
  if (startsWith({'I', 'I', 42, 0}) || startsWith({'M', 'M', 0, 42})) return ImageFormat(Tiff);
  return std::nullopt;
}

std::string_view ImageFormat::mimeType() const {
  switch (type_) {
    case Png: return "image/png";
    case Jpeg: return "image/jpeg";
    case Gif: return "image/gif";
    case Bmp: return "image/bmp";
    case Tiff: return "image/tiff";
  }
  return "application/octet-stream";
}
