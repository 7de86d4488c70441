#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

// Read-only access to 32-bit pixels held elsewhere (a PixelBuffer, a drawing surface).
struct PixelView {
  const uint32_t* data = nullptr;
  int width = 0, height = 0;
  size_t stride = 0;  // in pixels
  const uint32_t* row(int y) const { return data + static_cast<size_t>(y) * stride; }
};

namespace pixel_buffer_detail {
// Gives a PixelBuffer's pixels back: a mapping of its own (its length) or the heap's.
struct Free {
  size_t mapped = 0;
  void operator()(uint32_t* p) const;
};
}  // namespace pixel_buffer_detail

// A decoded picture: premultiplied ARGB in native 32-bit words (0xAARRGGBB, which is
// B, G, R, A in memory on this little-endian machine, the layout Cairo and pixman
// use), rows top-down without padding. Move-only; sizes within ImageLimits.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  // Transparent pixels; nothing when the size is outside ImageLimits.
  static std::optional<PixelBuffer> create(int width, int height);
  // For decoders that write every pixel themselves.
  static std::optional<PixelBuffer> createUninitialized(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return !pixels_; }
  uint32_t* data() { return pixels_.get(); }
  const uint32_t* data() const { return pixels_.get(); }
  uint32_t* row(int y) { return pixels_.get() + static_cast<size_t>(y) * width_; }
  const uint32_t* row(int y) const { return pixels_.get() + static_cast<size_t>(y) * width_; }
  PixelView view() const { return {pixels_.get(), width_, height_, static_cast<size_t>(width_)}; }
  PixelBuffer clone() const;
  // Whether any pixel is less than opaque.
  bool hasAlpha() const;

  // Straight (not premultiplied) colour of a premultiplied pixel, and back.
  static uint32_t unpremultiplied(uint32_t argb);
  static uint32_t premultiplied(uint32_t argb);

 private:
  using Free = pixel_buffer_detail::Free;
  using Storage = std::unique_ptr<uint32_t[], Free>;
  // Buffers from 1 MiB are mappings of their own, given back to the system when
  // released; from 4 MiB aligned to and advised for huge pages.
  static Storage allocate(size_t count);

  PixelBuffer(int width, int height, Storage pixels) : width_(width), height_(height), pixels_(std::move(pixels)) {}
  int width_ = 0, height_ = 0;
  Storage pixels_;
};
