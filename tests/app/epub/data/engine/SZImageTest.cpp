/*
 * Checks the bitmap classes and the shrinking of pictures. An image holds one block laid out as a
 * complete BMP file (headers, palette, pixel rows), so the tests read header fields and pixels
 * straight from its bytes. Pixel and row access counts stored rows from the bottom, while DrawLine
 * and DrawCoverage count from the top of the page, which is why row numbers are turned round
 * between them. Small cases carry results worked out by hand; coverage drawing and shrinking are
 * compared with slow loops over random data from a fixed seed.
 */
#include "app/epub/data/engine/SZImage.h"
#include "app/epub/data/engine/PictureScaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <cstring>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

namespace {

// Puts the value together byte by byte because header fields such as the one at offset 2 are not
// aligned for a 32-bit read. The cast comes before the shift: a top byte of 128 or more shifted as
// an int would reach the sign bit.
uint32_t le32(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}
uint16_t le16(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }

const tagmyRGBQUAD kRed = SZImageBase::MakeRGBQuad(255, 0, 0);

TEST(SZImage, CreateWritesACompleteBmpFileImage) {
  SZImageBit24 image;
  const uint8_t* block = image.Create(3, 1, 24);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(image.GetStride(), 12u);  // 9 bytes rounded up to a multiple of 4
  EXPECT_EQ(image.GetImageSize(), 12u);
  // 14 bytes of file header, 40 of info header and 12 of pixels.
  EXPECT_EQ(image.GetSize(), 66u);
  EXPECT_EQ(std::memcmp(block, "BM", 2), 0);
  EXPECT_EQ(le32(block + 2), image.GetSize());
  EXPECT_EQ(le32(block + 6), 0u);
  EXPECT_EQ(le32(block + 10), 54u);  // pixel offset
  const uint8_t* info = block + 14;
  EXPECT_EQ(le32(info), 40u);
  EXPECT_EQ(le32(info + 4), 3u);
  EXPECT_EQ(le32(info + 8), 1u);
  EXPECT_EQ(le16(info + 12), 1);
  EXPECT_EQ(le16(info + 14), 24);
  EXPECT_EQ(le32(info + 16), 0u);
  EXPECT_EQ(le32(info + 20), 12u);
  // Pixels per metre, which is 96 per inch.
  EXPECT_EQ(le32(info + 24), 3780u);
  EXPECT_EQ(le32(info + 28), 3780u);
  EXPECT_EQ(le32(info + 32), 0u);
  EXPECT_EQ(image.GetBits(0), block + 54);
}

TEST(SZImage, CreateRoundsTheDepthAndSizesThePalette) {
  struct Case {
    int asked, bits;
    uint32_t palette;
  };
  // The depth goes up to the next of 1, 4, 8, 24 and 32, and a larger request ends at 32. Depths
  // up to 8 get a palette of two to the power of the depth.
  const Case cases[] = {{0, 1, 2},   {1, 1, 2},   {2, 4, 16},  {3, 4, 16},  {4, 4, 16}, {5, 8, 256},
                        {8, 8, 256}, {9, 24, 0},  {20, 24, 0}, {24, 24, 0}, {25, 32, 0}, {40, 32, 0}};
  for (const Case& c : cases) {
    SZImageBit24 image;
    const uint8_t* block = image.Create(1, 1, c.asked);
    ASSERT_NE(block, nullptr) << c.asked;
    EXPECT_EQ(image.GetBitCount(), c.bits) << c.asked;
    EXPECT_EQ(image.GetPaletteEntries(), c.palette) << c.asked;
    // Palette entries take 4 bytes and stand between headers and pixels: at 8 bits the pixels
    // begin at 54 + 1024 = 1078.
    EXPECT_EQ(le32(block + 10), 54 + 4 * c.palette) << c.asked;
    EXPECT_EQ(le32(block + 2), image.GetSize()) << c.asked;
  }
}

TEST(SZImage, CreateRefusesEmptyAndOversizedPictures) {
  SZImageBit24 image;
  EXPECT_EQ(image.Create(0, 10, 24), nullptr);
  EXPECT_EQ(image.Create(10, 0, 24), nullptr);
  EXPECT_EQ(image.Create(-3, 10, 24), nullptr);
  EXPECT_EQ(image.Create(65536, 65536, 1), nullptr);  // 4.3 billion bits
  // 900 million pixels are 1.8 billion bits at the depth asked for, but 3.6 billion at the 4 bits
  // really used, so the limit has to be checked on the rounded depth.
  EXPECT_EQ(image.Create(30000, 30000, 2), nullptr);  // 4 bits each: past the limit only after rounding
  // The bit count comes close to 2 to the power of 67, so a plain 64-bit product would overflow
  // before it could be compared.
  EXPECT_EQ(image.Create(INT_MAX, INT_MAX, 32), nullptr);
  // A refused picture leaves the object as it was, without a block.
  EXPECT_EQ(image.GetBMP(), nullptr);
  EXPECT_EQ(image.GetSize(), 0u);
  EXPECT_EQ(image.GetBitCount(), 0);
}

TEST(SZImage, InitKeepsTheBlockForTheSameSizeAndRefusesBadSizes) {
  SZImageBit24 image;
  ASSERT_EQ(image.Init(4, 4), 1);
  image.SetDesPixel(1, 1, kRed, 255);
  const uint8_t* block = image.GetBMP();
  EXPECT_EQ(image.Init(0, 10), 0);
  EXPECT_EQ(image.Init(10, -1), 0);
  EXPECT_EQ(image.GetBMP(), block);
  // The same size again keeps the block and its pixels, as the red pixel shows two lines on. A
  // caller who wants a blank page has to clear it.
  EXPECT_EQ(image.Init(4, 4), 1);
  EXPECT_EQ(image.GetBMP(), block);
  EXPECT_EQ(image.GetOriPixel(1, 1), 0xFF0000u);
  // Another size means a new block, which starts zeroed.
  ASSERT_EQ(image.Init(5, 4), 1);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(image.GetOriPixel(x, y), 0u);
  }
}

TEST(SZImage, InitFillsTheGreyPalette) {
  SZImageBit1 one;
  SZImageBit4 four;
  SZImageBit8 eight;
  ASSERT_EQ(one.Init(1, 1), 1);
  ASSERT_EQ(four.Init(1, 1), 1);
  ASSERT_EQ(eight.Init(1, 1), 1);
  EXPECT_EQ(one.GetPaletteEntry(1), SZImageBase::MakeRGBQuad(255, 255, 255));
  EXPECT_EQ(four.GetPaletteEntry(3), SZImageBase::MakeRGBQuad(51, 51, 51));  // steps of 17
  EXPECT_EQ(four.GetPaletteEntry(15), SZImageBase::MakeRGBQuad(255, 255, 255));
  EXPECT_EQ(eight.GetPaletteEntry(200), SZImageBase::MakeRGBQuad(200, 200, 200));

  // Replaces one entry with whatever colour is given, grey or not; the index must lie within the
  // palette, 0 to 15 here.
  EXPECT_EQ(four.SetGrayPalette(15, kRed), 1);
  EXPECT_EQ(four.GetPaletteEntry(15), kRed);
  EXPECT_EQ(four.SetGrayPalette(16, kRed), 0);
  EXPECT_EQ(four.SetGrayPalette(-1, kRed), 0);
  SZImageBit24 noPalette;
  EXPECT_EQ(noPalette.SetGrayPalette(0, kRed), 0);  // no block
  ASSERT_EQ(noPalette.Init(1, 1), 1);
  EXPECT_EQ(noPalette.SetGrayPalette(0, kRed), 0);  // no palette
}

TEST(SZImage, PalettedPixelsAndClampingAtTheEdges) {
  SZImageBit1 one;
  ASSERT_EQ(one.Init(10, 2), 1);
  one.GetBits(0)[0] = 0b10000001;  // pixels 0 and 7 of row 0, the leftmost the high bit
  // Ten pixels of one bit need two bytes. Pixel 8 is the high bit of the second, so pixel 9 is the
  // next one down.
  one.GetBits(0)[1] = 0b01000000;  // pixel 9
  EXPECT_EQ(one.GetOriPixelIndex(0, 0), 1);
  EXPECT_EQ(one.GetOriPixelIndex(1, 0), 0);
  EXPECT_EQ(one.GetOriPixelIndex(7, 0), 1);
  EXPECT_EQ(one.GetOriPixelIndex(9, 0), 1);
  EXPECT_EQ(one.GetOriPixelIndex(50, -4), 1);  // clamped to (9, 0)
  EXPECT_EQ(one.GetOriPixel(0, 0), 0xFFFFFFu);

  SZImageBit4 four;
  ASSERT_EQ(four.Init(3, 1), 1);
  four.GetBits(0)[0] = 0xA5;
  EXPECT_EQ(four.GetOriPixelIndex(0, 0), 0xA);
  EXPECT_EQ(four.GetOriPixelIndex(1, 0), 0x5);
  // The right-hand pixel is the low half of the byte: index 5, grey 5 × 17 = 85.
  EXPECT_EQ(four.GetOriPixel(1, 0), 0x555555u);

  SZImageBit8 eight;
  ASSERT_EQ(eight.Init(2, 2), 1);
  eight.GetBits(1)[1] = 77;
  // Clamped to (1, 1), the index just written; 77 is 0x4D.
  EXPECT_EQ(eight.GetOriPixel(9, 9), 0x4D4D4Du);

  SZImageBit24 image;
  ASSERT_EQ(image.Init(4, 3), 1);
  const int last = image.GetHeight() - 1;
  image.SetDesPixel(0, last, SZImageBase::MakeRGBQuad(1, 2, 3), 255);
  EXPECT_EQ(image.GetOriPixel(-5, image.GetHeight() + 3), 0x010203u);
  EXPECT_EQ(image.GetOriPixel(0, last), 0x010203u);

  SZImageBit32 wide;
  ASSERT_EQ(wide.Init(2, 1), 1);
  const uint8_t bgra[4] = {0x10, 0x20, 0x30, 0x40};
  // Byte offset 4 in a row of 4 byte pixels is pixel 1. Reading it returns the four bytes in
  // little-endian order with the fourth on top, unlike the 24-bit class, which leaves the top byte
  // 0.
  wide.SetBits(bgra, 4, 4);
  EXPECT_EQ(wide.GetOriPixel(1, 0), 0x40302010u);
  EXPECT_EQ(wide.GetOriPixel(7, 0), 0x40302010u);
}

TEST(SZImage, SetDesPixelBlends) {
  SZImageBit24 image;
  ASSERT_EQ(image.Init(2, 2), 1);
  const tagmyRGBQUAD white = SZImageBase::MakeRGBQuad(255, 255, 255);
  EXPECT_EQ(image.SetDesPixel(0, 0, white, 128), 1);
  EXPECT_EQ(image.GetOriPixel(0, 0), 0x808080u);  // 128 × 255 / 255 over 0
  EXPECT_EQ(image.SetDesPixel(0, 0, kRed, 0), 1);
  EXPECT_EQ(image.GetOriPixel(0, 0), 0x808080u);  // alpha 0 leaves it
  EXPECT_EQ(image.SetDesPixel(0, 0, kRed, 255), 1);
  EXPECT_EQ(image.GetOriPixel(0, 0), 0xFF0000u);
  image.SetDesPixel(1, 0, SZImageBase::MakeRGBQuad(200, 100, 0), 255);
  image.SetDesPixel(1, 0, SZImageBase::MakeRGBQuad(0, 0, 255), 51);  // a fifth of the way
  // Old and new are mixed as (new × 51 + old × 204) / 255: red 200 becomes 160, green 100 becomes
  // 80 and blue 0 becomes 51.
  EXPECT_EQ(image.GetOriPixel(1, 0), 0xA05033u);

  // With blending off the alpha value is ignored, so even 0 writes the colour.
  image.SetAlphaBlending(false);
  EXPECT_EQ(image.SetDesPixel(1, 1, kRed, 0), 1);  // written as it is
  EXPECT_EQ(image.GetOriPixel(1, 1), 0xFF0000u);

  // Writing outside the picture is refused, whereas reading there is clamped to the edge.
  EXPECT_EQ(image.SetDesPixel(-1, 0, kRed, 255), 0);
  EXPECT_EQ(image.SetDesPixel(0, 2, kRed, 255), 0);
  EXPECT_EQ(image.SetDesPixel(2, 0, kRed, 255), 0);
  SZImageBit24 empty;
  EXPECT_EQ(empty.SetDesPixel(0, 0, kRed, 255), 0);
  EXPECT_TRUE(empty.GetAlphaBlending());
}

TEST(SZImage, DrawLineDrawsOnlyStraightLinesInPageCoordinates) {
  SZImageBit24 image;
  EXPECT_EQ(image.DrawLine({0, 0}, {3, 0}, kRed), -1);
  ASSERT_EQ(image.Init(20, 10), 1);
  const int h = image.GetHeight();
  // Both ends belong to the line, so 0 to 4 makes five pixels. The result is 1 for a horizontal or
  // vertical line, 2 for a single point, 0 for a slanted line, which draws nothing, and -1 without
  // a block.
  EXPECT_EQ(image.DrawLine({10, 0}, {10, 4}, kRed), 1);
  for (int row = 0; row < h; ++row) {
    const bool drawn = row >= h - 5;  // stored rows h − 1 to h − 5
    EXPECT_EQ(image.GetOriPixel(10, row), drawn ? 0xFF0000u : 0u) << row;
    EXPECT_EQ(image.GetOriPixel(9, row), 0u) << row;
  }

  SZImageBit24 diagonal;
  ASSERT_EQ(diagonal.Init(20, 10), 1);
  EXPECT_EQ(diagonal.DrawLine({0, 0}, {3, 3}, kRed), 0);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(diagonal.GetOriPixel(x, y), 0u);
  }
  EXPECT_EQ(diagonal.DrawLine({5, 2}, {5, 2}, kRed), 2);
  // Both pictures are 10 high, so h serves here too.
  EXPECT_EQ(diagonal.GetOriPixel(5, h - 1 - 2), 0xFF0000u);
  // Ends far beyond the picture are cut: a whole row at once, nothing for a row outside.
  EXPECT_EQ(diagonal.DrawLine({INT_MAX, 9}, {INT_MIN, 9}, kRed), 1);
  for (int x = 0; x < 20; ++x) EXPECT_EQ(diagonal.GetOriPixel(x, 0), 0xFF0000u);
  EXPECT_EQ(diagonal.DrawLine({0, INT_MIN}, {5, INT_MIN}, kRed), 1);
  // The distance between these ends does not fit in an int, so they must be cut to the picture
  // before a length is taken from them.
  EXPECT_EQ(diagonal.DrawLine({7, INT_MIN}, {7, INT_MAX}, kRed), 1);
  for (int row = 0; row < h; ++row) EXPECT_EQ(diagonal.GetOriPixel(7, row), 0xFF0000u);
}

TEST(SZImage, DrawCoverageEqualsSetDesPixelForEveryPixel) {
  std::mt19937 random(7);
  const auto byte = [&] {
    const unsigned k = random() % 4;  // runs of 0 and 255 as in glyphs, and values between
    return uint8_t(k == 0 ? 0 : k == 1 ? 255 : random() % 256);
  };
  struct Case {
    int x, y, width, rows, pitch;
  };
  // On a picture of 64 × 40 these lie inside, stick out at the left, top, right or bottom, or miss
  // it altogether at x = -100 and y = 50. The fourth has a pitch wider than its glyph, so bytes at
  // the row ends must be skipped.
  const Case cases[] = {
      {3, 2, 29, 30, 29},    {0, 0, 16, 4, 16},    {5, 5, 1, 1, 1},      {7, 1, 17, 3, 20},   {-5, -4, 31, 12, 32},
      {40, 30, 40, 20, 40},  {25, 0, 47, 2, 47},   {-100, 3, 10, 2, 10}, {0, 50, 5, 5, 5},    {10, -3, 33, 50, 33},
  };
  for (const bool blending : {true, false}) {
    for (const Case& c : cases) {
      SZImageBit24 expected, drawn;
      ASSERT_EQ(expected.Init(64, 40), 1);
      ASSERT_EQ(drawn.Init(64, 40), 1);
      // Both pictures start with the same random bytes, so a blend that reads the wrong old pixel
      // shows up.
      for (uint32_t i = 0; i < expected.GetImageSize(); ++i) expected.GetBits(0)[i] = drawn.GetBits(0)[i] = byte();
      expected.SetAlphaBlending(blending);
      drawn.SetAlphaBlending(blending);
      std::vector<uint8_t> coverage(size_t(c.rows) * size_t(c.pitch));
      for (uint8_t& a : coverage) a = byte();
      // The order in which the three arguments draw their numbers is up to the compiler. That is
      // harmless, since both pictures use the resulting colour.
      const tagmyRGBQUAD colour = SZImageBase::MakeRGBQuad(byte(), byte(), byte());
      int written = 0;
      for (int r = 0; r < c.rows; ++r) {
        for (int col = 0; col < c.width; ++col) {
          // SetDesPixel answers 1 inside the picture even at coverage 0, so the count DrawCoverage
          // must return is that of the pixels inside, not of those changed.
          written += expected.SetDesPixel(c.x + col, expected.GetHeight() - 1 - (c.y + r), colour,
                                          coverage[size_t(r) * size_t(c.pitch) + size_t(col)]);
        }
      }
      EXPECT_EQ(drawn.DrawCoverage(c.x, c.y, colour, coverage.data(), c.width, c.rows, c.pitch), written);
      // Compares the headers as well, which a write before the first row would damage.
      EXPECT_EQ(std::memcmp(drawn.GetBMP(), expected.GetBMP(), expected.GetSize()), 0)
          << c.x << "," << c.y << " " << c.width << "×" << c.rows << (blending ? "" : " unblended");
    }
  }
  SZImageBit24 empty;
  const uint8_t one = 255;
  EXPECT_EQ(empty.DrawCoverage(0, 0, kRed, &one, 1, 1, 1), 0);
}

TEST(SZImage, RowAccessIsBoundedAndCopiesAreCut) {
  SZImageBit24 image;
  EXPECT_EQ(image.GetBits(0), nullptr);
  ASSERT_EQ(image.Init(2, 2), 1);  // stride 8, image size 16
  EXPECT_NE(image.GetBits(1), nullptr);
  EXPECT_EQ(image.GetBits(2), nullptr);
  EXPECT_EQ(image.GetBits(-1), nullptr);
  const std::vector<uint8_t> source(32, 0xAB);
  // Offset 12 of 16 leaves room for 4 of the 32 bytes. They land in row 1 from byte 4 on, as the
  // last two checks show; an offset at the very end writes nothing.
  EXPECT_EQ(image.SetBits(source.data(), 12, source.size()), 4u);
  EXPECT_EQ(image.SetBits(source.data(), 16, 1), 0u);
  EXPECT_EQ(image.GetBits(1)[4], 0xAB);
  EXPECT_EQ(image.GetBits(1)[3], 0x00);
}

TEST(SZImage, APixelClassNeverReadsABlockOfAnotherDepth) {
  SZImageBit24 image;
  ASSERT_NE(image.Create(3, 3, 8), nullptr);  // an 8-bit block in a 24-bit class
  EXPECT_EQ(image.GetOriPixel(2, 2), 0u);
  EXPECT_EQ(image.SetDesPixel(2, 2, kRed, 255), 0);
  // The size is unchanged, but the depth is not that of the class, so the block is not kept as it
  // would be for a matching one.
  ASSERT_EQ(image.Init(3, 3), 1);  // makes a block of its own depth
  EXPECT_EQ(image.GetBitCount(), 24);
  EXPECT_EQ(image.SetDesPixel(2, 2, kRed, 255), 1);
}

TEST(SZImage, FromBMPFileReadsOnlyWholeUncompressedFiles) {
  SZImageBit8 source;
  ASSERT_EQ(source.Init(5, 3), 1);
  source.SetGrayPalette(9, kRed);
  // The last pixel of row 2 gets index 9, whose palette entry is red, so reading it back tests
  // palette and pixels together.
  source.GetBits(2)[4] = 9;
  const std::vector<uint8_t> file(source.GetBMP(), source.GetBMP() + source.GetSize());

  const auto read = SZImageBase::FromBMPFile(file);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetBitCount(), 8);
  EXPECT_EQ(read->GetOriPixel(4, 2), 0xFF0000u);
  EXPECT_EQ(std::memcmp(read->GetBMP(), file.data(), file.size()), 0);

  // The file with 32-bit values changed at some offsets.
  const auto refused = [&](std::initializer_list<std::pair<size_t, uint32_t>> changes) {
    std::vector<uint8_t> bytes = file;
    for (const auto& [at, value] : changes) {
      // Header fields are little-endian, so the lowest byte goes first.
      for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
    }
    return SZImageBase::FromBMPFile(bytes) == nullptr;
  };
  EXPECT_TRUE(refused({{2, uint32_t(file.size() + 1)}}));  // a length that is not the file's
  EXPECT_TRUE(refused({{30, 1}}));                         // compressed
  // A row of 9 pixels takes 12 bytes where 5 took 8, so the pixel data no longer has the length
  // the header implies.
  EXPECT_TRUE(refused({{18, 9}}));                         // another width: another size
  EXPECT_TRUE(refused({{18, 30000}, {22, 30000}}));        // beyond the pixel cap
  EXPECT_TRUE(refused({{22, uint32_t(-3)}}));              // top-down rows
  std::vector<uint8_t> cut(file.begin(), file.end() - 1);
  EXPECT_EQ(SZImageBase::FromBMPFile(cut), nullptr);
  // Shorter than the two headers, so the fields must not be read at all.
  EXPECT_EQ(SZImageBase::FromBMPFile(std::span<const uint8_t>(file.data(), 20)), nullptr);

  SZImageBit32 deep;
  ASSERT_EQ(deep.Init(1, 1), 1);
  // Even a well-formed file made by the 32-bit class is turned down.
  EXPECT_EQ(SZImageBase::FromBMPFile(std::span<const uint8_t>(deep.GetBMP(), deep.GetSize())), nullptr);
}

}  // namespace

namespace {

// Shrinking averages areas: every target pixel is the mean of the source pixels its
// box covers, each weighted by the share it covers, rounded to the nearest value.
// Worked out here pixel by pixel, in whole units of 1/(target width × target height).
TEST(SZImage, AShrunkPictureIsTheAreaAverageOfEveryBox) {
  std::mt19937 random(7);
  // The sizes cover uneven ratios, sides that hardly shrink (31 to 30, 40 to 39) and the mean of a
  // whole picture in one pixel.
  for (const auto [sourceWidth, sourceHeight, width, height] :
       {std::array<int, 4>{9, 7, 4, 3}, {31, 17, 30, 5}, {50, 40, 7, 39}, {13, 13, 1, 1}}) {
    SZImageBit24 source;
    ASSERT_EQ(source.Init(sourceWidth, sourceHeight), 1);
    for (int y = 0; y < sourceHeight; ++y) {
      for (int x = 0; x < sourceWidth * 3; ++x) source.GetBits(y)[x] = uint8_t(random());
    }
    const std::unique_ptr<SZImageBase> shrunk = ScalePicture(source, width, height);
    ASSERT_TRUE(shrunk);
    ASSERT_EQ(shrunk->GetWidth(), width);
    ASSERT_EQ(shrunk->GetHeight(), height);
    // Source pixel i covers [i × to, (i + 1) × to), target pixel j [j × from, (j + 1) × from).
    const auto overlap = [](int64_t i, int64_t j, int64_t from, int64_t to) {
      // Going from 9 to 4, source pixel 2 covers [8, 12) and the first two targets [0, 9) and [9,
      // 18): they share it 1 to 3. The outer max turns a gap between the two into 0.
      return std::max<int64_t>(0, std::min((i + 1) * to, (j + 1) * from) - std::max(i * to, j * from));
    };
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        for (int c = 0; c < 3; ++c) {
          uint64_t sum = 0;
          for (int j = 0; j < sourceHeight; ++j) {
            for (int i = 0; i < sourceWidth; ++i) {
              sum += uint64_t(source.GetBits(j)[i * 3 + c]) * uint64_t(overlap(i, x, sourceWidth, width)) *
                     uint64_t(overlap(j, y, sourceHeight, height));
            }
          }
          // The weights of one target pixel add up to source width × source height, so this factor
          // turns the sum into a mean. Adding 0.5 before the cast rounds to the nearest value.
          const double perWhole = 1.0 / (double(sourceWidth) * double(sourceHeight));
          EXPECT_EQ(shrunk->GetBits(y)[x * 3 + c], uint8_t(double(sum) * perWhole + 0.5))
              << sourceWidth << "×" << sourceHeight << " to " << width << "×" << height << " at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
