#include "platform/media/PixelBuffer.h"

#include <algorithm>
#include <cstring>

#include "platform/media/ImageLimits.h"

std::optional<PixelBuffer> PixelBuffer::createUninitialized(int width, int height) {
  if (!ImageLimits::accept({width, height})) return std::nullopt;
  return PixelBuffer(width, height, std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(width) * height));
}

std::optional<PixelBuffer> PixelBuffer::create(int width, int height) {
  auto buffer = createUninitialized(width, height);
  if (buffer) std::memset(buffer->data(), 0, static_cast<size_t>(width) * height * sizeof(uint32_t));
  return buffer;
}

PixelBuffer PixelBuffer::clone() const {
  if (empty()) return {};
  const size_t count = static_cast<size_t>(width_) * height_;
  auto copy = std::make_unique_for_overwrite<uint32_t[]>(count);
  std::memcpy(copy.get(), pixels_.get(), count * sizeof(uint32_t));
  return PixelBuffer(width_, height_, std::move(copy));
}

bool PixelBuffer::hasAlpha() const {
  const size_t count = static_cast<size_t>(width_) * height_;
  for (size_t i = 0; i < count; ++i) {
    if ((pixels_[i] >> 24) != 0xFF) return true;
  }
  return false;
}

uint32_t PixelBuffer::unpremultiplied(uint32_t px) {
  const uint32_t a = px >> 24;
  if (a == 0xFF) return px;
  if (a == 0) return 0;
  auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((px >> 16) & 0xFF) << 16) | (un((px >> 8) & 0xFF) << 8) | un(px & 0xFF);
}

uint32_t PixelBuffer::premultiplied(uint32_t px) {
  const uint32_t a = px >> 24;
  if (a == 0xFF) return px;
  auto mul = [a](uint32_t c) {
    uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
  };
  return (a << 24) | (mul((px >> 16) & 0xFF) << 16) | (mul((px >> 8) & 0xFF) << 8) | mul(px & 0xFF);
}
