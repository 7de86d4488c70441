#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The kind of a picture, told by its first bytes and never by a file name.
class ImageFormat {
 public:
  enum Type { Png, Jpeg, Gif, Bmp, Tiff };

  explicit ImageFormat(Type type) : type_(type) {}
  // PNG signature, JPEG start of image, "GIF8", "BM", or a TIFF byte-order mark with 42;
  // nothing for anything else.
  static std::optional<ImageFormat> sniff(std::span<const uint8_t> bytes);

  Type type() const { return type_; }
  // "image/png", "image/jpeg", "image/gif", "image/bmp", "image/tiff".
  std::string_view mimeType() const;
  bool operator==(const ImageFormat&) const = default;

 private:
  Type type_;
};
