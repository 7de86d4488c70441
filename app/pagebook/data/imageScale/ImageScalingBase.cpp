#include "app/pagebook/data/imageScale/ImageScalingBase.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace image_scaling_base_detail {

void put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* p, uint32_t v) {
  put16(p, v & 0xFFFF);
  put16(p + 2, v >> 16);
}

constexpr int32_t kFileHeader = 14;
constexpr int32_t kInfoHeader = 40;
constexpr uint32_t kPixelsPerMetre = 3780;

}  // namespace image_scaling_base_detail

int ImageScalingBase::Create(int32_t width, int32_t height, int32_t bits) {
  using namespace image_scaling_base_detail;
  m_pDst.reset();
  m_nDstSize = 0;
  if (width <= 0 || height <= 0) return 0;
  const int32_t depth = bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24;
  const int32_t entries = depth == 24 ? 0 : 1 << depth;
  // In 64 bits: width × height fits, and is compared against the limit per bit of depth.
  const int64_t pixels = static_cast<int64_t>(width) * height;
  if (pixels > kMaxDestinationBits / depth) return 0;
  const int64_t rowLength = (static_cast<int64_t>(width) * depth + 31) / 32 * 4;
  const int64_t pixelBytes = rowLength * height;
  const int64_t offset = kFileHeader + kInfoHeader + 4LL * entries;
  const int64_t size = offset + pixelBytes;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[static_cast<size_t>(size)]());
  if (!block) return 0;
  uint8_t* p = block.get();
  put16(p, 0x4D42);  // "BM"
  put32(p + 2, static_cast<uint32_t>(size));
  put32(p + 10, static_cast<uint32_t>(offset));
  put32(p + 14, kInfoHeader);
  put32(p + 18, static_cast<uint32_t>(width));
  put32(p + 22, static_cast<uint32_t>(height));
  put16(p + 26, 1);
  put16(p + 28, static_cast<uint32_t>(depth));
  put32(p + 34, static_cast<uint32_t>(pixelBytes));
  put32(p + 38, kPixelsPerMetre);
  put32(p + 42, kPixelsPerMetre);
  put32(p + 46, static_cast<uint32_t>(entries));
  m_pDst = std::move(block);
  m_nDstSize = size;
  m_nPixelOffset = offset;
  m_nDstRowLength = static_cast<int32_t>(rowLength);
  m_nPalette = entries;
  m_nOutBits = depth;
  m_nLastGrey = -1;
  return 1;
}

void ImageScalingBase::SetGrayPalette() {
  if (!m_pDst || m_nPalette < 2) return;
  uint8_t* palette = m_pDst.get() + image_scaling_base_detail::kFileHeader + image_scaling_base_detail::kInfoHeader;
  const int32_t step = 255 / (m_nPalette - 1);
  for (int32_t i = 0; i < m_nPalette; ++i) {
    const uint8_t grey = static_cast<uint8_t>(step * i);
    palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = grey;
    palette[4 * i + 3] = 0;
  }
  m_nLastGrey = -1;
}

int ImageScalingBase::GetNearestIndex(int32_t grey) {
  if (grey == m_nLastGrey) return m_nLastIndex;
  const uint8_t* palette =
      m_pDst ? m_pDst.get() + image_scaling_base_detail::kFileHeader + image_scaling_base_detail::kInfoHeader : nullptr;
  int32_t best = 0, bestDistance = std::numeric_limits<int32_t>::max();
  for (int32_t i = 0; palette && i < m_nPalette; ++i) {
    const int32_t distance = std::abs(palette[4 * i] - grey);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
      if (distance == 0) break;
    }
  }
  m_nLastGrey = grey;
  m_nLastIndex = best;
  return best;
}

int ImageScalingBase::SetDesPixelIndex(int32_t x, int32_t y, int32_t grey) {
  if (!m_pDst || x < 0 || y < 0 || x >= m_nDstWidth || y >= m_nDstHeight) return 0;
  uint8_t* row = dstRow(y);
  if (m_nOutBits == 24) {
    row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = static_cast<uint8_t>(grey);
    return 1;
  }
  const int32_t index = GetNearestIndex(grey);
  if (m_nOutBits == 8) {
    row[x] = static_cast<uint8_t>(index);
  } else if (m_nOutBits == 4) {
    uint8_t& byte = row[x / 2];
    byte = (x % 2 == 0) ? static_cast<uint8_t>((byte & 0x0F) | (index << 4)) : static_cast<uint8_t>((byte & 0xF0) | index);
  } else {
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (x % 8));
    row[x / 8] = index ? static_cast<uint8_t>(row[x / 8] | mask) : static_cast<uint8_t>(row[x / 8] & ~mask);
  }
  return 1;
}

int ImageScalingBase::setSource(const uint8_t* bits, int32_t width, int32_t height, int32_t bitsPerPixel) {
  if (!bits || width <= 0 || height <= 0) return 0;
  m_pSrcBits = bits;
  m_nSrcWidth = width;
  m_nSrcHeight = height;
  m_nSrcBitCount = bitsPerPixel;
  m_nSrcRowLength = static_cast<int32_t>((static_cast<int64_t>(width) * bitsPerPixel + 31) / 32 * 4);
  return 1;
}

int ImageScalingBase::applyMode(int32_t dstWidth, int32_t dstHeight, int32_t mode) {
  if (dstWidth <= 0 || dstHeight <= 0) return 0;
  if (mode > 2) mode = 1;
  m_nMode = mode;
  // Sizes from the proportions, in floating point, truncated.
  const auto truncated = [](double v) -> int32_t {
    return v >= 1 && v < std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(v) : 0;
  };
  if (mode == 2) {
    dstWidth = truncated(m_nSrcWidth / (static_cast<double>(m_nSrcHeight) / dstHeight));
  } else if (mode == 1) {
    dstHeight = truncated(m_nSrcHeight / (static_cast<double>(m_nSrcWidth) / dstWidth));
  }
  if (dstWidth <= 0 || dstHeight <= 0) return 0;
  m_nDstWidth = dstWidth;
  m_nDstHeight = dstHeight;
  return 1;
}

int ImageScalingBase::finishInit(int32_t outputBits) {
  if (!Create(m_nDstWidth, m_nDstHeight, outputBits)) return 0;
  SetGrayPalette();
  m_nLastGrey = -1;
  m_nLastIndex = 0;
  return 1;
}

std::vector<ImageScalingBase::FixedSpan> ImageScalingBase::fixedSpans(int64_t step, int32_t count) {
  std::vector<FixedSpan> spans(static_cast<size_t>(count));
  const int64_t half = step / 2;
  const auto overlap = [](int64_t from, int64_t to, int64_t pixel) {
    const int64_t v = std::min(to, pixel * kUnit + kUnit / 2) - std::max(pixel * kUnit - kUnit / 2, from);
    return std::max<int64_t>(v, 0);
  };
  for (int32_t k = 0; k < count; ++k) {
    FixedSpan& s = spans[k];
    const int64_t centre = (step * (2 * k + 1) - kUnit) / 2;
    const int64_t from = centre - half, to = centre + half;
    s.first = (from + 50004) / kUnit;
    s.end = (to + 50030) / kUnit;
    s.g = s.first;
    s.e = s.end;
    s.headOverlap = overlap(from, to, s.g);
    s.tailOverlap = overlap(from, to, s.e);
    s.coverage = s.headOverlap + s.tailOverlap + kUnit * std::max<int64_t>(0, s.e - s.g - 1);
  }
  return spans;
}
