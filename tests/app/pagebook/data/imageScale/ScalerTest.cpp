/*
 * Checks the image scalers against averages worked out by hand from tiny sources. A test builds a
 * source in memory, passes it to Init, which fixes the destination size and depth, then runs a
 * zoom and reads the result out of the BMP bytes that GetBMP returns. The helpers locate pixels
 * through the BMP's own header fields, so one check serves destinations with and without a
 * palette. Other tests stop before the zoom and look at headers, palette lookup, refused arguments
 * or size limits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/pagebook/data/imageScale/BWImageScalingAlgorithm.h"
#include "app/pagebook/data/imageScale/BWImageScalingAlgorithm2.h"
#include "app/pagebook/data/imageScale/Bit24ImageScalingAlgorithm.h"
#include "app/pagebook/data/imageScale/Bit8ImageScalingAlgorithm.h"

namespace {

// A bi-level source in the scaler's layout (rows padded to 32-bit words, bottom row
// first); `white` bits set.
struct BilevelSource {
  // A row of 3 pixels takes (3 + 31) / 32 * 4 = 4 bytes and one of 300 takes 40. The fill covers
  // the padding bits too.
  BilevelSource(int w, int h, bool white) : width(w), height(h), stride((w + 31) / 32 * 4) {
    bits.assign(static_cast<size_t>(stride) * h, white ? 0xFF : 0x00);
  }
  // The leftmost pixel is the highest bit of its byte: x = 3 gives mask 0x10 in byte 0. x and y
  // must lie inside the image.
  void set(int x, int y, bool on) {
    uint8_t& byte = bits[static_cast<size_t>(y) * stride + x / 8];
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (x % 8));
    byte = on ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
  }
  int width, height, stride;
  std::vector<uint8_t> bits;
};

// Assembles a little-endian word byte by byte, because BMP fields such as those at 2 and 10 are
// not 4-byte aligned. The top byte is widened to unsigned first, since shifting 128 or more by 24
// would overflow an int.
uint32_t bmpWord(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// The destination byte at column x (24-bit: its blue byte) of storage row y.
int destinationValue(const ImageScalingBase& scaler, int x, int y) {
  const uint8_t* bmp = scaler.GetBMP();
  // Byte 28 is the low byte of the BMP's bit count. Only depths 8 and 24 suit this helper, as at 1
  // or 4 bits several pixels share a byte.
  const int depth = bmp[28];
  const int rowLength = (scaler.GetDstWidth() * depth + 31) / 32 * 4;
  const uint8_t* row = bmp + bmpWord(bmp + 10) + static_cast<size_t>(y) * rowLength;
  return depth == 24 ? row[3 * x] : row[x];
}

TEST(BWImageScalingAlgorithm, WhitePageStaysWhite) {
  BilevelSource source(300, 300, true);
  for (bool box : {true, false}) {
    BWImageScalingAlgorithm scaler;
    ASSERT_EQ(scaler.Init(source.bits.data(), 300, 300, 1, 1, 200, 200, 0, 24), 1);
    ASSERT_EQ(scaler.DoZoom1(box), 1);
    const uint8_t* bmp = scaler.GetBMP();
    const size_t pixels = scaler.GetSize() - 54;
    // A row of 200 pixels at 24 bits fills exactly 600 bytes, so there is no padding and the loop
    // can demand 255 of every byte after the headers.
    ASSERT_EQ(pixels, 600u * 200u);
    for (size_t i = 0; i < pixels; ++i) ASSERT_EQ(bmp[54 + i], 255) << i;
  }
  BWImageScalingAlgorithm same;
  // An unchanged size passes Init here and is turned down by DoZoom1, while
  // BWImageScalingAlgorithm2 turns it down in Init.
  ASSERT_EQ(same.Init(source.bits.data(), 300, 300, 1, 1, 300, 300, 0, 24), 1);
  EXPECT_EQ(same.DoZoom1(true), 0);
  BWImageScalingAlgorithm2 second;
  EXPECT_EQ(second.Init(source.bits.data(), 300, 300, 1, 1, 300, 300, 0, 24), 0);
}

TEST(BWImageScalingAlgorithm, SizingModes) {
  BilevelSource source(1000, 1500, true);
  struct Case {
    int dstWidth, dstHeight, mode, width, height;
  };
  // Mode 1 keeps the width and derives the height, 400 * 1500 / 1000 = 600; mode 2 does the
  // reverse, 300 * 1000 / 1500 = 200. The 999 has no effect on the result. Mode 5 matches mode 1
  // for this source, and mode 0 takes both numbers as given.
  const Case cases[] = {{400, 999, 1, 400, 600}, {999, 300, 2, 200, 300}, {400, 999, 5, 400, 600},
                        {123, 456, 0, 123, 456}};
  for (const Case& c : cases) {
    BWImageScalingAlgorithm scaler;
    ASSERT_EQ(scaler.Init(source.bits.data(), 1000, 1500, 1, 1, c.dstWidth, c.dstHeight, c.mode, 8), 1);
    EXPECT_EQ(scaler.GetDstWidth(), c.width) << "mode " << c.mode;
    EXPECT_EQ(scaler.GetDstHeight(), c.height) << "mode " << c.mode;
  }
  struct Refused {
    const uint8_t* bits;
    int bitsPerPixel, dstWidth, dstHeight, mode;
  };
  // One rule is broken per row: null bits, a source depth other than 1, a zero width, a negative
  // height, a derived width of 0. The -1 is refused although mode 1 works the height out by
  // itself.
  const Refused refused[] = {{nullptr, 1, 10, 10, 0},
                             {source.bits.data(), 8, 10, 10, 0},
                             {source.bits.data(), 1, 0, 10, 0},
                             {source.bits.data(), 1, 10, -1, 1},
                             {source.bits.data(), 1, 1, 1, 2}};  // 1000 / 1500 rounds to width 0
  for (const Refused& r : refused) {
    BWImageScalingAlgorithm scaler;
    EXPECT_EQ(scaler.Init(r.bits, 1000, 1500, r.bitsPerPixel, 1, r.dstWidth, r.dstHeight, r.mode, 8), 0);
    EXPECT_EQ(scaler.GetBMP(), nullptr);
  }
}

TEST(BWImageScalingAlgorithm, DestinationHeadersAndPalettes) {
  BilevelSource source(64, 64, true);
  struct Case {
    int requested, depth, entries, step;
  };
  // The requested depth is raised to the next supported one, 0 to 1 and 3 to 4, and 32 comes down
  // to 24. Grey steps are 255 / (entries - 1), so 16 entries step by 17; at 24 bits there is no
  // palette and the entry loop does not run.
  for (const Case& c : {Case{0, 1, 2, 255}, Case{1, 1, 2, 255}, Case{3, 4, 16, 17}, Case{8, 8, 256, 1},
                        Case{32, 24, 0, 0}}) {
    BWImageScalingAlgorithm scaler;
    ASSERT_EQ(scaler.Init(source.bits.data(), 64, 64, 1, 1, 30, 20, 0, c.requested), 1);
    const uint8_t* bmp = scaler.GetBMP();
    const uint32_t rowLength = (30 * c.depth + 31) / 32 * 4;
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(bmpWord(bmp + 2), scaler.GetSize());
    EXPECT_EQ(bmpWord(bmp + 10), 54u + 4 * c.entries);
    EXPECT_EQ(bmpWord(bmp + 14), 40u);
    EXPECT_EQ(bmpWord(bmp + 18), 30u);
    EXPECT_EQ(bmpWord(bmp + 22), 20u);
    EXPECT_EQ(bmp[28], c.depth);
    EXPECT_EQ(bmpWord(bmp + 34), rowLength * 20);
    EXPECT_EQ(bmpWord(bmp + 38), 3780u);
    EXPECT_EQ(bmpWord(bmp + 46), static_cast<uint32_t>(c.entries));
    EXPECT_EQ(scaler.GetSize(), 54 + 4 * c.entries + rowLength * 20);
    for (int i = 0; i < c.entries; ++i) {
      ASSERT_EQ(bmp[54 + 4 * i], c.step * i) << i;
      ASSERT_EQ(bmp[54 + 4 * i + 2], c.step * i) << i;
      ASSERT_EQ(bmp[54 + 4 * i + 3], 0) << i;
    }
  }
}

TEST(BWImageScalingAlgorithm, NearestPaletteEntry) {
  BilevelSource source(8, 8, true);
  BWImageScalingAlgorithm scaler;
  ASSERT_EQ(scaler.Init(source.bits.data(), 8, 8, 1, 1, 4, 4, 0, 1), 1);
  EXPECT_EQ(scaler.GetNearestIndex(128), 1);  // 127 from white against 128 from black
  EXPECT_EQ(scaler.GetNearestIndex(127), 0);
  EXPECT_EQ(scaler.GetNearestIndex(127), 0);  // remembered
  EXPECT_EQ(scaler.GetNearestIndex(255), 1);
  BWImageScalingAlgorithm sixteen;
  ASSERT_EQ(sixteen.Init(source.bits.data(), 8, 8, 1, 1, 4, 4, 0, 4), 1);
  EXPECT_EQ(sixteen.GetNearestIndex(25), 1);  // 17 is nearer than 34
  EXPECT_EQ(sixteen.GetNearestIndex(26), 2);  // 9 from 17 and 8 from 34
}

TEST(BWImageScalingAlgorithm, WhiteValue) {
  BilevelSource source(16, 16, false);
  source.set(3, 2, true);
  BWImageScalingAlgorithm ones, zeros;
  ASSERT_EQ(ones.Init(source.bits.data(), 16, 16, 1, 1, 8, 8, 0, 8), 1);
  // The fifth argument says which bit value counts as white, so the same bits read inverted here.
  ASSERT_EQ(zeros.Init(source.bits.data(), 16, 16, 1, 0, 8, 8, 0, 8), 1);
  EXPECT_EQ(ones.GetOriPixelGray(3, 2), 255);
  EXPECT_EQ(ones.GetOriPixelGray(4, 2), 0);
  EXPECT_EQ(zeros.GetOriPixelGray(3, 2), 0);
  EXPECT_EQ(zeros.GetOriPixelGray(4, 2), 255);
  EXPECT_EQ(zeros.GetOriPixelGray(-5, 900), zeros.GetOriPixelGray(0, 15));  // clamped to the edges
}

TEST(BWImageScalingAlgorithm, BoxesOfWholeAndPartialPixels) {
  // 3 × 3 to 2 × 2: each destination pixel covers 1.5 × 1.5 source pixels. Only
  // source (0, 0) is white.
  BilevelSource source(3, 3, false);
  source.set(0, 0, true);
  BWImageScalingAlgorithm box, area;
  ASSERT_EQ(box.Init(source.bits.data(), 3, 3, 1, 1, 2, 2, 0, 8), 1);
  ASSERT_EQ(area.Init(source.bits.data(), 3, 3, 1, 1, 2, 2, 0, 8), 1);
  // With true, whole source pixels are averaged, and destination (0, 0) gets just the white one.
  // With false, partly covered pixels count by area, so white is 1 part of 2.25 and 113.3 is cut
  // to 113.
  ASSERT_EQ(box.DoZoom1(true), 1);
  ASSERT_EQ(area.DoZoom1(false), 1);
  EXPECT_EQ(destinationValue(box, 0, 0), 255);  // whole pixels: (0, 0) alone
  EXPECT_EQ(destinationValue(area, 0, 0), 113);  // 255 × 1 / 2.25
  EXPECT_EQ(destinationValue(box, 1, 1), 0);

  // 4 × 4 to 2 × 2 checkerboard: both average two white of four.
  BilevelSource board(4, 4, false);
  for (int y = 0; y < 4; ++y) {
    // Odd rows start at x = 1, so a 2 × 2 block holds two white pixels and averages 510 / 4 =
    // 127.5, cut to 127.
    for (int x = (y % 2); x < 4; x += 2) board.set(x, y, true);
  }
  for (bool whole : {true, false}) {
    BWImageScalingAlgorithm scaler;
    ASSERT_EQ(scaler.Init(board.bits.data(), 4, 4, 1, 1, 2, 2, 0, 24), 1);
    ASSERT_EQ(scaler.DoZoom1(whole), 1);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 2; ++x) EXPECT_EQ(destinationValue(scaler, x, y), 127) << x << "," << y;
    }
  }
}

TEST(BWImageScalingAlgorithm, CreateChecksTheSizeInSixtyFourBits) {
  BWImageScalingAlgorithm scaler;
  EXPECT_EQ(scaler.Create(65536, 65536, 1), 0);  // 2^32 bits: wraps to 0 in 32 bits
  // 2^60 * 24 is 1.5 times 2^64, so not even a 64-bit product can hold this one.
  EXPECT_EQ(scaler.Create(1 << 30, 1 << 30, 24), 0);
  EXPECT_EQ(scaler.Create(2048000008, 1, 1), 0);
  EXPECT_EQ(scaler.Create(30000, 3000, 24), 0);  // 2,160,000,000 bits
  EXPECT_EQ(scaler.Create(0, 10, 8), 0);
  EXPECT_EQ(scaler.GetBMP(), nullptr);
  EXPECT_EQ(scaler.Create(10, 10, 8), 1);
  EXPECT_NE(scaler.GetBMP(), nullptr);
}

TEST(BWImageScalingAlgorithm2, FloatingPointZoomAndRows) {
  BilevelSource source(3, 3, false);
  source.set(0, 0, true);
  BWImageScalingAlgorithm2 box, area;
  ASSERT_EQ(box.Init(source.bits.data(), 3, 3, 1, 1, 2, 2, 0, 8), 1);
  ASSERT_EQ(area.Init(source.bits.data(), 3, 3, 1, 1, 2, 2, 0, 8), 1);
  ASSERT_EQ(box.DoZoom(true), 1);
  ASSERT_EQ(area.DoZoom(false), 1);
  EXPECT_EQ(destinationValue(box, 0, 0), 255);
  EXPECT_EQ(destinationValue(area, 0, 0), 113);
  // The pixels follow 54 header bytes and 256 palette entries of 4 bytes. Two 8-bit pixels pad to
  // a 4-byte row, so row 1 starts 4 bytes on, the image takes 8, and row 2 does not exist and
  // gives null.
  EXPECT_EQ(area.GetBits(), area.GetBMP() + 54 + 4 * 256);
  EXPECT_EQ(area.GetBits(1), area.GetBits() + 4);
  EXPECT_EQ(area.GetBits(2), nullptr);
  EXPECT_EQ(area.GetImageSize(), 8);

  BilevelSource white(300, 300, true);
  BWImageScalingAlgorithm2 page;
  ASSERT_EQ(page.Init(white.bits.data(), 300, 300, 1, 1, 200, 200, 0, 8), 1);
  ASSERT_EQ(page.DoZoom(false), 1);
  for (int y = 0; y < 200; y += 7) {
    for (int x = 0; x < 200; x += 7) ASSERT_EQ(destinationValue(page, x, y), 255);
  }
}

TEST(Bit8ImageScalingAlgorithm, AveragesGreyBytes) {
  // 4 × 4 grey (rows of 4 bytes, already word-aligned) to 2 × 2.
  const std::vector<uint8_t> grey = {10, 20, 200, 200, 30, 40, 200, 200, 0, 0, 90, 90, 0, 0, 90, 94};
  for (bool fixed : {true, false}) {
    Bit8ImageScalingAlgorithm scaler;
    ASSERT_EQ(scaler.Init(grey.data(), 4, 4, 2, 2, 0), 1);
    ASSERT_EQ(fixed ? scaler.DoZoom1(true) : scaler.DoZoom(true), 1);
    EXPECT_EQ(destinationValue(scaler, 0, 0), 25);
    EXPECT_EQ(destinationValue(scaler, 1, 0), 200);
    EXPECT_EQ(destinationValue(scaler, 0, 1), 0);
    EXPECT_EQ(destinationValue(scaler, 1, 1), 91);
  }
  Bit8ImageScalingAlgorithm larger;
  // A destination as wide as the source is refused even though the height halves.
  EXPECT_EQ(larger.Init(grey.data(), 4, 4, 4, 2, 0), 0);
}

TEST(Bit24ImageScalingAlgorithm, AveragesEachChannel) {
  // 2 × 2 blue-green-red pixels in rows of 8 bytes (6 and 2 of padding) to 1 × 1.
  const std::vector<uint8_t> colour = {10, 100, 200, 20, 110, 210, 0, 0, 30, 120, 220, 40, 130, 230, 0, 0};
  for (bool whole : {true, false}) {
    Bit24ImageScalingAlgorithm scaler;
    ASSERT_EQ(scaler.Init(colour.data(), 2, 2, 1, 1, 0), 1);
    ASSERT_EQ(scaler.DoZoom1(whole), 1);
    const uint8_t* bmp = scaler.GetBMP();
    ASSERT_EQ(bmp[28], 24);
    EXPECT_EQ(bmp[54], 25);
    EXPECT_EQ(bmp[55], 115);
    EXPECT_EQ(bmp[56], 215);
    Bit24ImageScalingAlgorithm floating;
    ASSERT_EQ(floating.Init(colour.data(), 2, 2, 1, 1, 0), 1);
    ASSERT_EQ(floating.DoZoom(whole), 1);
    EXPECT_EQ(floating.GetBMP()[55], 115);
  }
}

}  // namespace
