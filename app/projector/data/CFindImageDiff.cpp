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
  // Band by band (bands count from the bottom), so that a band's rows are read from
  // memory once while they are at hand: each row compared with the last frame's, the
  // tiles of a changed row compared, the row taken over as the last frame's; then the
  // band's changed tiles encoded where they lie in the source (JPEG's converter takes
  // R, G, B, X rows as they are, with the same colours as from a 24-bit copy).
  const size_t sourceStride = static_cast<size_t>(width_) * 4;
  const uint32_t tw = tileWidth();
  const uint32_t th = tileHeight();
  const auto columnStart = [tw](int c) { return tw * static_cast<uint32_t>(c); };
  const auto columnEnd = [this, tw](int c) { return c == kGrid - 1 ? width_ : tw * static_cast<uint32_t>(c + 1); };
  for (int band = 0; band < kGrid; ++band) {
    const uint32_t y0 = th * band;
    const uint32_t y1 = band == kGrid - 1 ? height_ : y0 + th;
    if (y1 == y0) continue;
    // The band's rows, top-down: from the one of y1 - 1 to the one of y0.
    const uint32_t top = height_ - y1, bottom = height_ - y0;
    bool differs[kGrid] = {};
    for (uint32_t r = top; r < bottom; ++r) {
      uint8_t* last = previousSource_.data() + r * sourceStride;
      const uint8_t* now = source.data() + r * sourceStride;
      if (std::memcmp(last, now, sourceStride) == 0) continue;
      for (int c = 0; c < kGrid; ++c) {
        const uint32_t x0 = columnStart(c), x1 = columnEnd(c);
        if (!differs[c] && x1 > x0) differs[c] = colorsDiffer(last + size_t(x0) * 4, now + size_t(x0) * 4, x1 - x0);
      }
      std::memcpy(last, now, sourceStride);
    }
    for (int c = 0; c < kGrid; ++c) {
      if (!differs[c]) continue;
      const uint32_t x0 = columnStart(c), x1 = columnEnd(c);
      t_UnitImgInfo info;
      info.index = static_cast<uint16_t>(band * kGrid + c);
      info.jpg = rgbxRegionToJpg(source.data() + top * sourceStride + size_t(x0) * 4, sourceStride, x1 - x0, y1 - y0,
                                 quality_);
      if (!info.jpg.empty()) changed.push_back(std::move(info));
    }
  }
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
