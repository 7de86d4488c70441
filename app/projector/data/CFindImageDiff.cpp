#include "app/projector/data/CFindImageDiff.h"

#include <zlib.h>

#include <cstring>

#include "app/projector/data/BmpToJpg.h"

CFindImageDiff::CFindImageDiff(uint32_t width, uint32_t height, int quality)
    : quality_(quality),
      width_(width),
      height_(height),
      stride_(bmpRowStride(width)),
      imageSize_(stride_ * height) {}

std::vector<uint8_t> CFindImageDiff::GetSymbolBuf() const {
  std::vector<uint8_t> bytes;
  bytes.reserve(table_.size() * 12);
  const auto put = [&bytes](int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
  };
  for (const t_index& entry : table_) {
    put(entry.index);
    put(entry.offset);
    put(entry.length);
  }
  return bytes;
}

int CFindImageDiff::SetCurrentImageData(std::span<const uint8_t> source, int bitsPerPixel) {
  const size_t expected = bitsPerPixel == 32 ? static_cast<size_t>(width_) * height_ * 4 : imageSize_;
  table_.clear();
  compressed_ = 0;
  output_.clear();
  if (width_ == 0 || height_ == 0 || source.size() != expected) return -1;

  std::vector<t_UnitImgInfo> changed;
  bool full = needFullFrame_;
  if (bitsPerPixel == 32) {
    full = full || previousSource_.size() != source.size();
    if (full) {
      output_ = rgbxToJpg(source.data(), source.size(), width_, height_, quality_);
      if (output_.empty()) return -1;
      previousSource_.assign(source.begin(), source.end());
      previous_.clear();
      current_.clear();
    } else {
      compareSourceTiles(source, changed);
    }
  } else {
    // 24-bit bottom-up bitmaps: compared whole with the last one.
    full = full || !previousSource_.empty() || previous_.size() != imageSize_;
    previous_.resize(imageSize_);
    current_.assign(source.begin(), source.end());
    if (full) {
      output_ = bmpToJpg(current_.data(), imageSize_, width_, height_, quality_, true);
      if (output_.empty()) return -1;
    } else {
      compareTiles(previous_.data(), current_.data(), changed);
    }
    previous_.swap(current_);
    previousSource_.clear();
  }
  if (full) {
    needFullFrame_ = false;
  } else {
    if (changed.empty()) return -1;
    size_t total = 0;
    for (const auto& tile : changed) total += tile.jpg.size();
    output_.reserve(total);
    for (const auto& tile : changed) {
      table_.push_back({tile.index, static_cast<int32_t>(output_.size()), static_cast<int32_t>(tile.jpg.size())});
      output_.insert(output_.end(), tile.jpg.begin(), tile.jpg.end());
    }
  }
  compressed_ = compressIfSmaller(output_) ? 1 : 0;
  return 0;
}

namespace {

// Whether two runs of R, G, B, X pixels differ in R, G or B.
bool colorsDiffer(const uint8_t* a, const uint8_t* b, size_t pixels) {
  if (std::memcmp(a, b, pixels * 4) == 0) return false;
  for (size_t i = 0; i < pixels; ++i, a += 4, b += 4)
    if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) return true;
  return false;
}

// Tile `n` of `width` x `height` as a 24-bit bottom-up bitmap whose rows `copyRow(row,
// into)` fills (row 0 the bottom one), added to `changed` as JPEG.
template <class CopyRow>
void addTile(int n, uint32_t width, uint32_t height, int quality, CopyRow copyRow,
             std::vector<t_UnitImgInfo>& changed) {
  const size_t stride = bmpRowStride(width);
  std::vector<uint8_t> tile(stride * height);
  for (uint32_t row = 0; row < height; ++row) copyRow(row, tile.data() + row * stride);
  t_UnitImgInfo info;
  info.index = static_cast<uint16_t>(n);
  info.jpg = bmpToJpg(tile.data(), tile.size(), width, height, quality, true);
  if (!info.jpg.empty()) changed.push_back(std::move(info));
}

}  // namespace

void CFindImageDiff::compareSourceTiles(std::span<const uint8_t> source, std::vector<t_UnitImgInfo>& changed) {
  // The rows (top-down) whose bytes changed; only they are compared tile by tile.
  const size_t sourceStride = static_cast<size_t>(width_) * 4;
  rowChanged_.assign(height_, 0);
  bool any = false;
  for (uint32_t r = 0; r < height_; ++r) {
    const size_t at = r * sourceStride;
    if (std::memcmp(previousSource_.data() + at, source.data() + at, sourceStride) != 0) rowChanged_[r] = any = true;
  }
  if (!any) return;
  const uint32_t tw = tileWidth();
  const uint32_t th = tileHeight();
  for (int n = 0; n < kGrid * kGrid; ++n) {
    const uint32_t c = n % kGrid;
    const uint32_t band = n / kGrid;  // bands count from the bottom
    const uint32_t x0 = tw * c;
    const uint32_t x1 = c == kGrid - 1 ? width_ : x0 + tw;
    const uint32_t y0 = th * band;
    const uint32_t y1 = band == kGrid - 1 ? height_ : y0 + th;
    if (y1 == y0 || x1 == x0) continue;
    bool differs = false;
    for (uint32_t y = y0; y < y1 && !differs; ++y) {
      const uint32_t r = height_ - 1 - y;
      if (!rowChanged_[r]) continue;
      const size_t at = r * sourceStride + static_cast<size_t>(x0) * 4;
      differs = colorsDiffer(previousSource_.data() + at, source.data() + at, x1 - x0);
    }
    if (!differs) continue;
    const uint32_t tileW = x1 - x0;
    const auto copyRow = [&](uint32_t row, uint8_t* to) {
      const uint8_t* from = source.data() + (height_ - 1 - (y0 + row)) * sourceStride + static_cast<size_t>(x0) * 4;
      for (uint32_t x = 0; x < tileW; ++x, from += 4, to += 3) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
      }
    };
    addTile(n, tileW, y1 - y0, quality_, copyRow, changed);
  }
  // The changed rows become the last frame's.
  for (uint32_t r = 0; r < height_; ++r)
    if (rowChanged_[r]) std::memcpy(previousSource_.data() + r * sourceStride, source.data() + r * sourceStride, sourceStride);
}

bool CFindImageDiff::compressIfSmaller(std::vector<uint8_t>& data) {
  // A buffer exactly as long as the data: compression is kept only when it saves bytes.
  std::vector<uint8_t> packed(data.size());
  uLongf packedSize = packed.size();
  if (data.empty() || compress(packed.data(), &packedSize, data.data(), data.size()) != Z_OK) return false;
  packed.resize(packedSize);
  data.swap(packed);
  return true;
}

int CFindImageDiff::compareImageDifferent(const uint8_t* previous, const uint8_t* current,
                                          std::vector<t_UnitImgInfo>& changed) const {
  compareTiles(previous, current, changed);
  return 0;
}

void CFindImageDiff::compareTiles(const uint8_t* previous, const uint8_t* current,
                                  std::vector<t_UnitImgInfo>& changed) const {
  const uint32_t tw = tileWidth();
  const uint32_t th = tileHeight();
  for (int n = 0; n < kGrid * kGrid; ++n) {
    const uint32_t c = n % kGrid;
    const uint32_t r = n / kGrid;
    const uint32_t x0 = tw * c;
    const uint32_t x1 = c == kGrid - 1 ? width_ : x0 + tw;
    const uint32_t y0 = th * r;
    const uint32_t y1 = r == kGrid - 1 ? height_ : y0 + th;
    if (y1 == y0 || x1 == x0) continue;
    const size_t rowBytes = static_cast<size_t>(x1 - x0) * 3;
    bool differs = false;
    for (uint32_t y = y0; y < y1 && !differs; ++y) {
      const size_t at = y * stride_ + static_cast<size_t>(x0) * 3;
      differs = std::memcmp(previous + at, current + at, rowBytes) != 0;
    }
    if (!differs) continue;
    const auto copyRow = [&](uint32_t row, uint8_t* to) {
      std::memcpy(to, current + (y0 + row) * stride_ + static_cast<size_t>(x0) * 3, rowBytes);
    };
    addTile(n, x1 - x0, y1 - y0, quality_, copyRow, changed);
  }
}
