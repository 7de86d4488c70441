#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "app/projector/data/BmpToJpg.h"
#include "app/projector/data/CFindImageDiff.h"
#include "platform/media/ImageDecoder.h"
#include "tests/app/projector/data/FrameData.h"

namespace {

// A top-down R, G, B, X screen of one grey, as the capture hands it over.
struct FrameScreen {
  uint32_t width, height;
  std::vector<uint8_t> pixels;
  FrameScreen(uint32_t w, uint32_t h) : width(w), height(h), pixels(size_t(w) * h * 4, 0x80) {}
  void set(uint32_t x, uint32_t y, uint8_t value) {
    uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    p[0] = p[1] = p[2] = value;
  }
};

// Screen coordinates (y from the top) of a pixel inside tile n.
std::pair<uint32_t, uint32_t> frameTilePixel(const CFindImageDiff& differ, int n) {
  const uint32_t c = n % 10, r = n / 10;
  const uint32_t x = differ.tileWidth() * c + 1;
  const uint32_t bottomRowOfBand = differ.height() - 1 - differ.tileHeight() * r;  // bands count from the bottom
  return {x, bottomRowOfBand - 1};
}

TEST(FrameBuilderTest, TheFirstFrameIsFullAndLaterFramesCarryTheChangedTilesInOrder) {
  FrameScreen screen(1125, 2436);
  CFindImageDiff differ(screen.width, screen.height, 80);
  EXPECT_EQ(differ.tileWidth(), 112u);
  EXPECT_EQ(differ.tileHeight(), 243u);

  ASSERT_EQ(differ.SetCurrentImageData(screen.pixels, 32), 0);
  EXPECT_TRUE(differ.IsDifferent());
  EXPECT_FALSE(differ.IsNeedSymbol());
  EXPECT_EQ(differ.GetSymbolBufSize(), 0u);

  // An unchanged image builds nothing.
  EXPECT_EQ(differ.SetCurrentImageData(screen.pixels, 32), -1);
  EXPECT_FALSE(differ.IsDifferent());

  // The top-left pixel alone: tile 90 at offset 0, an upright 112 × 249 picture.
  screen.set(0, 0, 0xFF);
  ASSERT_EQ(differ.SetCurrentImageData(screen.pixels, 32), 0);
  ASSERT_EQ(differ.table().size(), 1u);
  EXPECT_EQ(differ.table()[0].index, 90);
  EXPECT_EQ(differ.table()[0].offset, 0);
  const auto data = frameData(differ.GetJpgBuf(), differ.GetJpgBufSize(), differ.IsCompressOK());
  auto tile = ImageDecoder::decode(data);
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->pixels.width(), 112);
  EXPECT_EQ(tile->pixels.height(), 249);
  EXPECT_GT(tile->pixels.row(0)[0] & 0xFF, 0xE0u);   // the white pixel is in the first scan line
  EXPECT_LT(tile->pixels.row(200)[50] & 0xFF, 0xA0u);

  // The bottom-left pixel is tile 0, the bottom-right one tile 9 (117 wide).
  screen.set(0, screen.height - 1, 0x00);
  screen.set(screen.width - 1, screen.height - 1, 0x00);
  ASSERT_EQ(differ.SetCurrentImageData(screen.pixels, 32), 0);
  ASSERT_EQ(differ.table().size(), 2u);
  EXPECT_EQ(differ.table()[0].index, 0);
  EXPECT_EQ(differ.table()[1].index, 9);
}

TEST(FrameBuilderTest, TwoChangedTilesFollowEachOtherInTheDataAndTheTable) {
  FrameScreen screen(1125, 2436);
  CFindImageDiff differ(screen.width, screen.height, 80);
  ASSERT_EQ(differ.SetCurrentImageData(screen.pixels, 32), 0);
  for (int n : {42, 5}) {
    const auto [x, y] = frameTilePixel(differ, n);
    screen.set(x, y, 0x10);
  }
  ASSERT_EQ(differ.SetCurrentImageData(screen.pixels, 32), 0);
  ASSERT_EQ(differ.table().size(), 2u);
  const t_index first = differ.table()[0], second = differ.table()[1];
  EXPECT_EQ(first.index, 5);
  EXPECT_EQ(second.index, 42);
  EXPECT_EQ(first.offset, 0);
  EXPECT_EQ(second.offset, first.length);

  // The table on the wire: little-endian words, 12 bytes an entry.
  const auto wire = differ.GetSymbolBuf();
  ASSERT_EQ(wire.size(), 24u);
  EXPECT_EQ(wire[0], 5);
  EXPECT_EQ(wire[12], 42);
  EXPECT_EQ(wire[16] | wire[17] << 8, second.offset);
}

// Only the rows whose pixels changed are converted again: a tile changed in one frame,
// another in the next, and both put back, carry the pixels of the frame they belong to.
TEST(FrameBuilderTest, OnlyChangedRowsAreConvertedAndTilesCarryTheCurrentPixels) {
  FrameScreen screen(1125, 2436);
  const FrameScreen first = screen;
  CFindImageDiff differ(screen.width, screen.height, 80);
  ASSERT_EQ(differ.SetCurrentImageData(screen.pixels, 32), 0);
  const auto [x90, y90] = frameTilePixel(differ, 90);
  const auto [x5, y5] = frameTilePixel(differ, 5);
  screen.set(x90, y90, 0xFF);
  ASSERT_EQ(differ.SetCurrentImageData(screen.pixels, 32), 0);
  ASSERT_EQ(differ.table().size(), 1u);
  EXPECT_EQ(differ.table()[0].index, 90);
  screen.set(x5, y5, 0x00);
  ASSERT_EQ(differ.SetCurrentImageData(screen.pixels, 32), 0);
  ASSERT_EQ(differ.table().size(), 1u);
  EXPECT_EQ(differ.table()[0].index, 5);

  // A change in the fourth byte of a pixel alone changes no tile.
  screen.pixels[3] ^= 0xFF;
  EXPECT_EQ(differ.SetCurrentImageData(screen.pixels, 32), -1);

  ASSERT_EQ(differ.SetCurrentImageData(first.pixels, 32), 0);
  ASSERT_EQ(differ.table().size(), 2u);
  EXPECT_EQ(differ.table()[0].index, 5);
  EXPECT_EQ(differ.table()[1].index, 90);
  const auto data = frameData(differ.GetJpgBuf(), differ.GetJpgBufSize(), differ.IsCompressOK());
  for (const t_index& entry : differ.table()) {
    auto tile = ImageDecoder::decode({data.begin() + entry.offset, data.begin() + entry.offset + entry.length});
    ASSERT_TRUE(tile);
    for (int y = 0; y < tile->pixels.height(); y += 7)
      for (int x = 0; x < tile->pixels.width(); x += 7) {
        const uint32_t grey = tile->pixels.row(y)[x] & 0xFF;
        ASSERT_NEAR(static_cast<int>(grey), 0x80, 12) << "tile " << entry.index << " at " << x << ", " << y;
      }
  }
  EXPECT_EQ(differ.SetCurrentImageData(first.pixels, 32), -1);
}

TEST(FrameBuilderTest, NarrowAndLowScreensHaveOnlyTheirLastColumnOrBand) {
  FrameScreen narrow(8, 100);
  CFindImageDiff differ(narrow.width, narrow.height, 80);
  ASSERT_EQ(differ.SetCurrentImageData(narrow.pixels, 32), 0);
  narrow.set(0, 99, 0);
  ASSERT_EQ(differ.SetCurrentImageData(narrow.pixels, 32), 0);
  ASSERT_EQ(differ.table().size(), 1u);
  EXPECT_EQ(differ.table()[0].index, 9);  // column 9 spans the whole width

  FrameScreen low(100, 6);
  CFindImageDiff lowDiffer(low.width, low.height, 80);
  ASSERT_EQ(lowDiffer.SetCurrentImageData(low.pixels, 32), 0);
  low.set(0, 5, 0);
  ASSERT_EQ(lowDiffer.SetCurrentImageData(low.pixels, 32), 0);
  ASSERT_EQ(lowDiffer.table().size(), 1u);
  EXPECT_EQ(lowDiffer.table()[0].index, 90);  // only band 9 exists

  // An image of another size builds nothing and reads nothing beyond it.
  EXPECT_EQ(differ.SetCurrentImageData(low.pixels, 32), -1);
}

// A changed tile's JPEG is the one of its 24-bit bottom-up bitmap, byte for byte, on
// every column and band (rows padded to 4 bytes, the last column and band wider).
TEST(FrameBuilderTest, ChangedTilesAreTheJpegsOfTheirBitmaps) {
  FrameScreen screen(233, 157);
  std::mt19937 random(11);
  for (auto& byte : screen.pixels) byte = static_cast<uint8_t>(random());
  CFindImageDiff differ(screen.width, screen.height, 80);
  ASSERT_EQ(differ.SetCurrentImageData(screen.pixels, 32), 0);
  for (size_t i = 0; i < screen.pixels.size(); i += 4) screen.pixels[i] ^= 0x40;
  ASSERT_EQ(differ.SetCurrentImageData(screen.pixels, 32), 0);
  ASSERT_EQ(differ.table().size(), 100u);
  const auto data = frameData(differ.GetJpgBuf(), differ.GetJpgBufSize(), differ.IsCompressOK());
  const uint32_t tw = differ.tileWidth(), th = differ.tileHeight();
  for (const t_index& entry : differ.table()) {
    const uint32_t c = entry.index % 10, band = entry.index / 10;
    const uint32_t x0 = tw * c, x1 = c == 9 ? screen.width : x0 + tw;
    const uint32_t y0 = th * band, y1 = band == 9 ? screen.height : y0 + th;
    const size_t stride = bmpRowStride(x1 - x0);
    std::vector<uint8_t> bitmap(stride * (y1 - y0), 0);
    for (uint32_t y = y0; y < y1; ++y)
      for (uint32_t x = x0; x < x1; ++x)
        for (int k = 0; k < 3; ++k) {
          const size_t from = (size_t(screen.height - 1 - y) * screen.width + x) * 4 + k;  // top-down
          bitmap[(y - y0) * stride + (x - x0) * 3 + k] = screen.pixels[from];
        }
    const std::vector<uint8_t> tile(data.begin() + entry.offset, data.begin() + entry.offset + entry.length);
    EXPECT_EQ(tile, bmpToJpg(bitmap.data(), bitmap.size(), x1 - x0, y1 - y0, 80, true)) << "tile " << entry.index;
  }
}

TEST(FrameBuilderTest, DataThatZlibCannotShrinkStaysRaw) {
  std::mt19937 random(7);
  std::vector<uint8_t> noise(4096);
  for (auto& byte : noise) byte = static_cast<uint8_t>(random());
  const auto before = noise;
  EXPECT_FALSE(CFindImageDiff::compressIfSmaller(noise));
  EXPECT_EQ(noise, before);

  std::vector<uint8_t> flat(4096, 0x42);
  EXPECT_TRUE(CFindImageDiff::compressIfSmaller(flat));
  EXPECT_LT(flat.size(), 100u);
  EXPECT_EQ(flat[0], 0x78);  // a zlib stream
}

TEST(FrameBuilderTest, TheEncoderFlipsBottomUpBitmapsUpright) {
  // Two rows of 3 pixels (9 bytes, padded to 12): the bottom row stored first.
  std::vector<uint8_t> bitmap(24, 0);
  for (int i = 12; i < 21; ++i) bitmap[i] = 0xFF;  // buffer row 1: the top row
  const auto jpeg = bmpToJpg(bitmap.data(), bitmap.size(), 3, 2, 95, true);
  auto decoded = ImageDecoder::decode(jpeg);
  ASSERT_TRUE(decoded);
  EXPECT_GT(decoded->pixels.row(0)[1] & 0xFF, 0x80u);
  EXPECT_LT(decoded->pixels.row(1)[1] & 0xFF, 0x80u);
  EXPECT_TRUE(bmpToJpg(bitmap.data(), 10, 3, 2, 95, true).empty());  // shorter than its rows
}

}  // namespace
