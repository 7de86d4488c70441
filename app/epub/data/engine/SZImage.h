#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// The layout engine's bitmaps. The memory of each is at all times a complete BMP file
// image (file header, information header, palette, pixel rows bottom row first, each
// row padded to 4 bytes), so a finished page is handed on as the bytes of a BMP file.
//
// Row numbers of the pixel operations count stored rows: row 0 is the bottom row of
// the picture. Page coordinates (y from the top) become row = height − 1 − y;
// `DrawLine` converts itself.

// Blue, green, red, reserved; as a little-endian 32-bit number 0x00RRGGBB.
struct tagmyRGBQUAD {
  uint8_t rgbBlue = 0;
  uint8_t rgbGreen = 0;
  uint8_t rgbRed = 0;
  uint8_t rgbReserved = 0;
  bool operator==(const tagmyRGBQUAD&) const = default;
};

struct tagmyPOINT {
  int32_t x = 0;
  int32_t y = 0;
};

class SZImageBase {
 public:
  static constexpr uint32_t kFileHeaderSize = 14;
  static constexpr uint32_t kInfoHeaderSize = 40;
  static constexpr uint32_t kPixelsPerMetre = 3780;
  // The largest width × height × bits `Create` accepts.
  static constexpr uint64_t kMaxBits = 2048000007ULL;

  SZImageBase() = default;
  SZImageBase(const SZImageBase&) = delete;
  SZImageBase& operator=(const SZImageBase&) = delete;
  virtual ~SZImageBase();

  // Sizes the bitmap with the class's depth: 0 when width or height is not positive
  // (an earlier block stays); 1 at once, pixels kept, when the block already has this
  // size and depth; otherwise a fresh all-zero block with the grey palette (1), or no
  // block (0) when it cannot be made.
  virtual int Init(int width, int height) = 0;
  // The colour as 0x00RRGGBB (32 bits: the stored word). Coordinates outside the
  // picture are clamped, so reads beyond the edges repeat the edge pixels. 0 without
  // a block.
  virtual uint32_t GetOriPixel(int x, int y) const = 0;

  static tagmyRGBQUAD MakeRGBQuad(uint8_t red, uint8_t green, uint8_t blue) { return {blue, green, red, 0}; }
  static uint32_t ColorValue(tagmyRGBQUAD colour) {
    return uint32_t(colour.rgbRed) << 16 | uint32_t(colour.rgbGreen) << 8 | colour.rgbBlue;
  }

  // A bitmap of the class matching a depth of 1, 4, 8, 24 or 32 bits; nothing for
  // any other depth.
  static std::unique_ptr<SZImageBase> MakeImageOfDepth(int bits);
  // A BMP file read whole into a bitmap of its depth: "BM" with the file's real length
  // at offset 2, an uncompressed picture of 1, 4, 8 or 24 bits within the decoders'
  // pixel cap, and exactly as many bytes as a bitmap of that size holds. Nothing for
  // any other bytes.
  static std::unique_ptr<SZImageBase> FromBMPFile(std::span<const uint8_t> file);

  // Frees any earlier block, rounds the depth up to 1, 4, 8, 24 or 32 and makes an
  // all-zero block with headers and an all-zero palette. Nothing when width or height
  // is not positive or width × height × bits exceeds `kMaxBits`.
  uint8_t* Create(int width, int height, int bits);
  // Entry i of n gets the grey i × (255 / (n − 1)).
  void InitGrayPalette();
  // 0 without a block, without a palette or for an index beyond it; else 1.
  int SetGrayPalette(int index, tagmyRGBQUAD colour);
  tagmyRGBQUAD GetPaletteEntry(int index) const;

  // The start of stored row `row`; nothing outside the picture or without a block.
  uint8_t* GetBits(int row);
  const uint8_t* GetBits(int row) const;
  // Copies bytes into the pixel area from byte `offset`, cut at the image size;
  // returns how many were copied.
  size_t SetBits(const uint8_t* source, size_t offset, size_t length);

  // The length of the BMP file image (0 without a block) and the image itself.
  uint32_t GetSize() const;
  uint8_t* GetBMP() { return m_block.get(); }
  const uint8_t* GetBMP() const { return m_block.get(); }
  // 0 without a block.
  int GetBitCount() const { return m_block ? m_bitCount : 0; }
  void Destroy();

  // The header values.
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  uint32_t GetStride() const { return m_stride; }
  uint32_t GetImageSize() const { return m_imageSize; }
  uint32_t GetPaletteEntries() const { return m_clrUsed; }

 protected:
  // Init for a class of `bits` bits per pixel.
  int InitWithDepth(int width, int height, int bits);
  bool HasBlockOfDepth(int bits) const { return m_pixels != nullptr && m_bitCount == bits; }
  int ClampX(int x) const { return x < 0 ? 0 : (x >= m_width ? m_width - 1 : x); }
  int ClampY(int y) const { return y < 0 ? 0 : (y >= m_height ? m_height - 1 : y); }
  const uint8_t* RowAt(int row) const { return m_pixels + size_t(row) * m_stride; }
  uint8_t* RowAt(int row) { return m_pixels + size_t(row) * m_stride; }

  // Information header values, as written into the block.
  uint32_t m_infoSize = kInfoHeaderSize;
  int32_t m_width = 0;
  int32_t m_height = 0;
  uint16_t m_planes = 1;
  uint16_t m_bitCount = 0;
  uint32_t m_compression = 0;
  uint32_t m_imageSize = 0;
  int32_t m_xPelsPerMeter = kPixelsPerMetre;
  int32_t m_yPelsPerMeter = kPixelsPerMetre;
  uint32_t m_clrUsed = 0;
  uint32_t m_clrImportant = 0;

  std::unique_ptr<uint8_t[]> m_block;
  uint8_t* m_pixels = nullptr;
  uint32_t m_stride = 0;
  // The size of the last Init (or Create: the block's own size, so that clamping never
  // reaches past the block).
  int m_initWidth = 0;
  int m_initHeight = 0;
};

// 1 bit per pixel with a palette of 2.
class SZImageBit1 : public SZImageBase {
 public:
  int Init(int width, int height) override { return InitWithDepth(width, height, 1); }
  uint32_t GetOriPixel(int x, int y) const override;
  // The palette index of a pixel (clamped like GetOriPixel); 0 without a block.
  virtual int GetOriPixelIndex(int x, int y) const;

 protected:
  virtual int Depth() const { return 1; }
};

class SZImageBit4 : public SZImageBit1 {
 public:
  int Init(int width, int height) override { return InitWithDepth(width, height, 4); }
  int GetOriPixelIndex(int x, int y) const override;

 protected:
  int Depth() const override { return 4; }
};

class SZImageBit8 : public SZImageBit1 {
 public:
  int Init(int width, int height) override { return InitWithDepth(width, height, 8); }
  int GetOriPixelIndex(int x, int y) const override;

 protected:
  int Depth() const override { return 8; }
};

// Blue, green, red bytes: the page bitmap and the background.
class SZImageBit24 : public SZImageBase {
 public:
  int Init(int width, int height) override;
  uint32_t GetOriPixel(int x, int y) const override;

  void SetAlphaBlending(bool on) { m_blend = on; }
  bool GetAlphaBlending() const { return m_blend; }

  // Writes one pixel of stored row y: 0 outside the picture or without a block, else
  // 1. With blending on, alpha 0 leaves the pixel, 255 writes the colour and anything
  // between mixes each channel as (alpha × new + (255 − alpha) × old) / 255. Takes no
  // lock and allocates nothing: the renderer calls it for every pixel.
  int SetDesPixel(int x, int y, tagmyRGBQUAD colour, uint8_t alpha) {
    if (m_pixels == nullptr || m_bitCount != 24 || unsigned(x) >= unsigned(m_width) ||
        unsigned(y) >= unsigned(m_height)) {
      return 0;
    }
    uint8_t* p = m_pixels + size_t(y) * m_stride + size_t(x) * 3;
    if (!m_blend) alpha = 255;
    // One formula for every alpha, without branches: 0 gives the old channel and 255
    // the new one exactly.
    const unsigned a = alpha, rest = 255 - a;
    p[0] = Div255(a * colour.rgbBlue + rest * p[0]);
    p[1] = Div255(a * colour.rgbGreen + rest * p[1]);
    p[2] = Div255(a * colour.rgbRed + rest * p[2]);
    return 1;
  }

  // SetDesPixel for every pixel of a coverage map (8-bit alphas, `width` × `rows`,
  // rows `pitch` bytes apart, the top row first) with its top-left corner at page
  // point (x, y), y from the top as for DrawLine: a glyph drawn in one call, with the
  // picture's edges checked once per row. The same pixels as one SetDesPixel per
  // pixel; the number of pixels written.
  int DrawCoverage(int x, int y, tagmyRGBQUAD colour, const uint8_t* coverage, int width, int rows, int pitch);

  // A horizontal or vertical line between two points in page coordinates (y from the
  // top), both ends included, at alpha 255: 1 for a line, 2 for a single pixel (equal
  // points), 0 (nothing drawn) for any other pair, −1 without a block.
  int DrawLine(tagmyPOINT from, tagmyPOINT to, tagmyRGBQUAD colour);

  // x / 255, exact for every x up to 255 × 255.
  static uint8_t Div255(unsigned x) { return uint8_t((x + 1 + (x >> 8)) >> 8); }

 private:
  bool m_blend = true;
};

// Blue, green, red, alpha bytes; its blending switch is kept but never consulted.
class SZImageBit32 : public SZImageBase {
 public:
  int Init(int width, int height) override;
  uint32_t GetOriPixel(int x, int y) const override;

  void SetAlphaBlending(bool on) { m_blend = on; }
  bool GetAlphaBlending() const { return m_blend; }

 private:
  bool m_blend = true;
};
