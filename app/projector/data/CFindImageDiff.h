#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// One entry of a frame's tile table: tile number, offset and length of its JPEG.
struct t_index {
  int32_t index = 0;
  int32_t offset = 0;
  int32_t length = 0;
};

// One changed tile as the comparison reports it.
struct t_UnitImgInfo {
  uint16_t index = 0;
  std::vector<uint8_t> jpg;
};

// The mirroring differ: keeps the previous and the current screen as 24-bit bitmaps
// (R, G, B; rows padded to 4 bytes; bottom-up) in a grid of 10 × 10 tiles and builds a
// frame from each new image: the whole screen as one JPEG the first time (and after
// `requestFullFrame`), afterwards the changed tiles' JPEGs with their table; the data
// part zlib-compressed when that makes it smaller. Not thread-safe.
class CFindImageDiff {
 public:
  static constexpr int kGrid = 10;

  CFindImageDiff(uint32_t width, uint32_t height, int quality);

  // A new image: with 32 bits per pixel top-down packed R, G, B, X pixels (width × 4 per
  // row); otherwise already in the bitmap's layout. 0 when a frame was built, -1 when the
  // image equals the previous one or does not have the differ's size.
  int SetCurrentImageData(std::span<const uint8_t> source, int bitsPerPixel);
  // The next image becomes a full frame again (a new link starts from one).
  void requestFullFrame() { needFullFrame_ = true; }

  bool IsDifferent() const { return !output_.empty(); }
  bool IsNeedSymbol() const { return !table_.empty(); }
  const uint8_t* GetJpgBuf() const { return output_.data(); }
  uint32_t GetJpgBufSize() const { return static_cast<uint32_t>(output_.size()); }
  // The table as it goes on the wire (12 little-endian bytes per entry).
  std::vector<uint8_t> GetSymbolBuf() const;
  uint32_t GetSymbolBufSize() const { return static_cast<uint32_t>(table_.size() * 12); }
  uint32_t IsCompressOK() const { return compressed_; }
  const std::vector<t_index>& table() const { return table_; }

  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  uint32_t tileWidth() const { return width_ / kGrid; }
  uint32_t tileHeight() const { return height_ / kGrid; }

  // Replaces the data by its one-shot zlib form (default level) when that is shorter;
  // false, data unchanged, otherwise.
  static bool compressIfSmaller(std::vector<uint8_t>& data);

  // Fills `changed` with the tiles that differ between the bitmaps, in tile order.
  int compareImageDifferent(const uint8_t* previous, const uint8_t* current, std::vector<t_UnitImgInfo>& changed) const;

 private:
  // 32-bit pixels: compared with the last ones (previousSource_) row by row, and only
  // the changed rows tile by tile; the changed tiles are encoded alone, from the source.
  void compareSourceTiles(std::span<const uint8_t> source, std::vector<t_UnitImgInfo>& changed);
  void compareTiles(const uint8_t* previous, const uint8_t* current, std::vector<t_UnitImgInfo>& changed) const;

  int quality_;
  uint32_t width_, height_;
  size_t stride_, imageSize_;
  std::vector<uint8_t> previous_, current_;  // 24-bit bitmaps
  std::vector<uint8_t> previousSource_;      // the last 32-bit pixels
  std::vector<uint8_t> output_;
  uint32_t compressed_ = 0;
  std::vector<t_index> table_;
  bool needFullFrame_ = true;
};
