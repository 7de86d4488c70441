/*
 * Turns successive screen frames into either one JPEG of the whole picture or the JPEGs of the
 * grid tiles that changed. SetCurrentImageData drives it: fillCurrent brings the source into a
 * bottom-up 24-bit bitmap and notes the changed rows, compareTiles encodes the tiles that differ,
 * and the result is joined and perhaps deflated. previous_ holds the last frame, while current_ is
 * valid only in the rows marked in rowChanged_. A return of 0 means there is output to send, -1
 * that there is none.
 */
#include "app/projector/CFindImageDiff.h"

#include <zlib.h>

#include <cstring>

#include "app/projector/BmpToJpg.h"

CFindImageDiff::CFindImageDiff(uint32_t width, uint32_t height, int quality)
    : quality_(quality),
      width_(width),
      height_(height),
      stride_(bmpRowStride(width)),
      imageSize_(stride_ * height),
      previous_(imageSize_),
      current_(imageSize_) {}

std::vector<uint8_t> CFindImageDiff::GetSymbolBuf() const {
  std::vector<uint8_t> bytes;
  bytes.reserve(table_.size() * 12);
  const auto put = [&bytes](int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    // Lowest byte first, whatever the machine's byte order: 258 becomes 2, 1, 0, 0. An entry takes
    // 12 bytes.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
  };
  for (const t_index& entry : table_) {
    put(entry.index);
    put(entry.offset);
    put(entry.length);
  }
  return bytes;
}

bool CFindImageDiff::fillCurrent(std::span<const uint8_t> source, int bitsPerPixel) {
  rowChanged_.assign(height_, 1);
  if (bitsPerPixel != 32) {
    std::memcpy(current_.data(), source.data(), imageSize_);
    // With the kept source emptied, the next 32-bit frame fails the size test below and is copied
    // in full.
    previousSource_.clear();
    return true;
  }
  const size_t sourceStride = static_cast<size_t>(width_) * 4;
  const bool everyRow = needFullFrame_ || previousSource_.size() != source.size();
  if (everyRow) previousSource_.resize(source.size());
  bool any = everyRow;
  for (uint32_t r = 0; r < height_; ++r) {
    const uint8_t* from = source.data() + r * sourceStride;
    // The source is top-down and the bitmap bottom-up: with a height of 4, source row 0 becomes
    // bitmap row 3.
    const uint32_t row = height_ - 1 - r;
    uint8_t* kept = previousSource_.data() + r * sourceStride;
    if (!everyRow && std::memcmp(kept, from, sourceStride) == 0) {
      // The row in current_ is left as it was and may be older than the last frame, so readers
      // must take it from previous_.
      rowChanged_[row] = 0;
      continue;
    }
    std::memcpy(kept, from, sourceStride);  // row by row, while the row is in the cache
    any = true;
    uint8_t* to = current_.data() + row * stride_;
    // Four bytes in, three out: the last pixel of a row is written alone so that no
    // store reaches past the row's pixels.
    uint32_t x = 0;
    // The fourth byte lands on the next pixel's first byte and is overwritten by the next step.
    for (; x + 1 < width_; ++x, from += 4, to += 3) std::memcpy(to, from, 4);
    if (x < width_) std::memcpy(to, from, 3);
  }
  return any;
}

int CFindImageDiff::SetCurrentImageData(std::span<const uint8_t> source, int bitsPerPixel) {
  const size_t expected = bitsPerPixel == 32 ? static_cast<size_t>(width_) * height_ * 4 : imageSize_;
  table_.clear();
  compressed_ = 0;
  output_.clear();
  if (width_ == 0 || height_ == 0 || source.size() != expected) return -1;
  if (!fillCurrent(source, bitsPerPixel)) return -1;

  if (needFullFrame_) {
    // A full frame leaves table_ empty. If encoding fails, needFullFrame_ stays set and the next
    // call tries a full frame again.
    output_ = bmpToJpg(current_.data(), imageSize_, width_, height_, quality_, true);
    if (output_.empty()) return -1;
    needFullFrame_ = false;
    previous_.swap(current_);
  } else {
    std::vector<t_UnitImgInfo> changed;
    // The comparison has to come before the copy below, which overwrites the old rows it compares
    // with.
    compareTiles(previous_.data(), current_.data(), rowChanged_.data(), changed);
    // The changed rows become the last frame's; the others already are.
    for (uint32_t y = 0; y < height_; ++y)
      if (rowChanged_[y]) std::memcpy(previous_.data() + y * stride_, current_.data() + y * stride_, stride_);
    // Rows can be marked and yet no tile differ, for instance when just the fourth byte of some
    // pixels changed.
    if (changed.empty()) return -1;
    size_t total = 0;
    for (const auto& tile : changed) total += tile.jpg.size();
    output_.reserve(total);
    for (const auto& tile : changed) {
      // Tiles of 900 and 700 bytes get offsets 0 and 900. Offsets count in the joined data before
      // compression, so a receiver has to inflate it first when compressed_ is 1.
      table_.push_back({tile.index, static_cast<int32_t>(output_.size()), static_cast<int32_t>(tile.jpg.size())});
      output_.insert(output_.end(), tile.jpg.begin(), tile.jpg.end());
    }
  }
  compressed_ = compressIfSmaller(output_) ? 1 : 0;
  return 0;
}

bool CFindImageDiff::compressIfSmaller(std::vector<uint8_t>& data) {
  // A buffer exactly as long as the data: compression is kept only when it saves bytes.
  std::vector<uint8_t> packed(data.size());
  uLongf packedSize = packed.size();
  // compress fails when the result does not fit, and data is then left untouched. On success it
  // sets packedSize to the length really used.
  if (data.empty() || compress(packed.data(), &packedSize, data.data(), data.size()) != Z_OK) return false;
  packed.resize(packedSize);
  data.swap(packed);
  return true;
}

int CFindImageDiff::compareImageDifferent(const uint8_t* previous, const uint8_t* current,
                                          std::vector<t_UnitImgInfo>& changed) const {
  // Without a row map every row is compared and read from `current`, so both bitmaps must be
  // complete.
  compareTiles(previous, current, nullptr, changed);
  return 0;
}

// rowChanged (by bitmap row, or null for every row): the rows that can differ; the
// others are read from `previous`.
void CFindImageDiff::compareTiles(const uint8_t* previous, const uint8_t* current, const uint8_t* rowChanged,
                                  std::vector<t_UnitImgInfo>& changed) const {
  const uint32_t tw = tileWidth();
  const uint32_t th = tileHeight();
  for (int n = 0; n < kGrid * kGrid; ++n) {
    const uint32_t c = n % kGrid;
    const uint32_t r = n / kGrid;
    const uint32_t x0 = tw * c;
    // The last column and the last row of tiles also take the pixels left over by the division.
    // Tile 0 lies at the bottom left, since bitmap rows count upwards.
    const uint32_t x1 = c == kGrid - 1 ? width_ : x0 + tw;
    const uint32_t y0 = th * r;
    const uint32_t y1 = r == kGrid - 1 ? height_ : y0 + th;
    if (y1 == y0 || x1 == x0) continue;
    // Just the pixel bytes are compared, so row padding never makes a tile differ.
    const size_t rowBytes = static_cast<size_t>(x1 - x0) * 3;
    bool differs = false;
    for (uint32_t y = y0; y < y1 && !differs; ++y) {
      if (rowChanged && !rowChanged[y]) continue;
      const size_t at = y * stride_ + static_cast<size_t>(x0) * 3;
      differs = std::memcmp(previous + at, current + at, rowBytes) != 0;
    }
    if (!differs) continue;
    const uint32_t tileW = x1 - x0;
    const uint32_t tileH = y1 - y0;
    const size_t tileStride = bmpRowStride(tileW);
    std::vector<uint8_t> tile(tileStride * tileH);
    for (uint32_t y = y0; y < y1; ++y) {
      // A tile can mix both frames: its unmarked rows are equal in the two, but current_ may hold
      // stale bytes there.
      const uint8_t* from = (rowChanged && !rowChanged[y]) ? previous : current;
      std::memcpy(tile.data() + (y - y0) * tileStride, from + y * stride_ + static_cast<size_t>(x0) * 3, rowBytes);
    }
    t_UnitImgInfo info;
    info.index = static_cast<uint16_t>(n);
    info.jpg = bmpToJpg(tile.data(), tile.size(), tileW, tileH, quality_, true);
    if (!info.jpg.empty()) changed.push_back(std::move(info));
  }
}
