#include "platform/media/PixelBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

#include "platform/media/ImageLimits.h"

namespace pixel_buffer {
constexpr size_t kHugePage = size_t(2) << 20;
}

void PixelBuffer::Free::operator()(uint32_t* p) const { std::free(p); }

PixelBuffer::Storage PixelBuffer::allocate(size_t count) {
  using pixel_buffer::kHugePage;
  const size_t bytes = count * sizeof(uint32_t);
  if (bytes < 2 * kHugePage) return Storage(static_cast<uint32_t*>(std::malloc(bytes)));
  const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* p = std::aligned_alloc(kHugePage, rounded);
  if (p) ::madvise(p, rounded, MADV_HUGEPAGE);  // a hint; without it the pages are small
  return Storage(static_cast<uint32_t*>(p));
}

std::optional<PixelBuffer> PixelBuffer::createUninitialized(int width, int height) {
  if (!ImageLimits::accept({width, height})) return std::nullopt;
  Storage pixels = allocate(static_cast<size_t>(width) * height);
  if (!pixels) return std::nullopt;
  return PixelBuffer(width, height, std::move(pixels));
}

std::optional<PixelBuffer> PixelBuffer::create(int width, int height) {
  auto buffer = createUninitialized(width, height);
  if (buffer) std::memset(buffer->data(), 0, static_cast<size_t>(width) * height * sizeof(uint32_t));
  return buffer;
}

PixelBuffer PixelBuffer::clone() const {
  if (empty()) return {};
  const size_t count = static_cast<size_t>(width_) * height_;
  Storage copy = allocate(count);
  if (!copy) return {};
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
