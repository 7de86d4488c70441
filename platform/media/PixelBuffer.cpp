#include "platform/media/PixelBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/media/ImageLimits.h"

namespace pixel_buffer {
constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kMappedFrom = size_t(1) << 20;
}

void pixel_buffer_detail::Free::operator()(uint32_t* p) const {
  if (mapped != 0) {
    ::munmap(p, mapped);
  } else {
    std::free(p);
  }
}

PixelBuffer::Storage PixelBuffer::allocate(size_t count) {
  using pixel_buffer::kHugePage;
  const size_t bytes = count * sizeof(uint32_t);
  if (bytes < pixel_buffer::kMappedFrom) return Storage(static_cast<uint32_t*>(std::malloc(bytes)));
  // A mapping of its own: released on any thread, it goes back to the system at once.
  // From the heap a decoded page freed on a worker after the idle trim stayed resident
  // in that worker's heap, and each large block freed raised the allocator's own
  // threshold for giving memory back.
  const long page = ::sysconf(_SC_PAGESIZE);
  const size_t small = page > 0 ? static_cast<size_t>(page) : 4096;
  if (bytes < 2 * kHugePage) {
    const size_t length = (bytes + small - 1) / small * small;
    void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return Storage();
    return Storage(static_cast<uint32_t*>(p), Free{length});
  }
  // Aligned to huge pages (mapped one huge page longer, the ends cut off) and advised
  // for them: a page-sized picture then costs a few dozen page faults, not thousands.
  const size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return Storage();
  auto* start = static_cast<char*>(mapped);
  auto* aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) / kHugePage * kHugePage);
  if (aligned > start) ::munmap(start, static_cast<size_t>(aligned - start));
  const size_t tail = static_cast<size_t>(start + length + kHugePage - (aligned + length));
  if (tail > 0) ::munmap(aligned + length, tail);
  ::madvise(aligned, length, MADV_HUGEPAGE);  // a hint; without it the pages are small
  return Storage(reinterpret_cast<uint32_t*>(aligned), Free{length});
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
