/*
 * Feeds encoded pictures to CReadImageFile and checks the bitmap it puts into the caller's slot,
 * along with the size and depth that the reader keeps. A result of 0 means success and -1 a
 * refusal. Rows are stored bottom first, so the top row of a picture is found at height - 1. BMP
 * input keeps its depth and palette, while the PNG and JPEG pictures here come out with 24 bits,
 * or 32 when a pixel is not opaque. The last test covers decoding at a reduced size and reading
 * the size alone.
 */
#include "app/epub/data/engine/CReadImageFile.h"
#include "app/epub/data/engine/SZImage.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/media/ImageEncoder.h"
#include "platform/media/KitImage.h"
#include "platform/media/PixelBuffer.h"

namespace {

// A 3 × 2 kit picture of the given depth whose pixels all differ.
KitImage sample(int bits) {
  KitImage image = KitImage::create(3, 2, bits);
  if (bits <= 8) {
    std::vector<KitImage::PaletteEntry> palette(size_t(1) << bits);
    // The first two parts may wrap past 255, for example 37 * 7 = 259 becomes 3, but 255 - i is
    // different for each index, so no two entries are equal.
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = {uint8_t(i * 7), uint8_t(i * 3), uint8_t(255 - i)};
    image.setPalette(palette);
  }
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < 3; ++x) {
      const int index = row * 3 + x;
      uint8_t* p = image.row(row);
      switch (bits) {
        // The leftmost pixel is in the highest bit. One bit holds only two values, so the rows
        // become 0, 1, 0 and 1, 0, 1.
        case 1: p[0] |= uint8_t((index % 2) << (7 - x)); break;
        // Two pixels share a byte, the left one in the high half: pixel 2 goes to the high half of
        // byte 1.
        case 4: p[x / 2] |= uint8_t(index << (x % 2 == 0 ? 4 : 0)); break;
        case 8: p[x] = uint8_t(index * 20); break;
        default:
          p[x * 3] = uint8_t(10 + index), p[x * 3 + 1] = uint8_t(100 + index), p[x * 3 + 2] = uint8_t(200 + index);
      }
    }
  }
  return image;
}

TEST(CReadImageFile, BmpPicturesKeepTheirDepthAndPalette) {
  for (const int bits : {1, 4, 8, 24}) {
    const KitImage kit = sample(bits);
    const std::vector<uint8_t> bmp = kit.encodeBmp();
    CReadImageFile reader;
    // The slot starts with a 24-bit image, so the depth check below proves that ReadImage replaces
    // what is there.
    std::unique_ptr<SZImageBase> slot = std::make_unique<SZImageBit24>();
    ASSERT_EQ(reader.ReadImage(bmp, slot, false), 0) << bits;
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetBitCount(), bits);
    EXPECT_EQ(reader.GetWidth(), 3);
    EXPECT_EQ(reader.GetHeight(), 2);
    EXPECT_EQ(reader.GetBitCount(), bits);
    for (int row = 0; row < 2; ++row) {
      for (int x = 0; x < 3; ++x) {
        // The mask drops the top byte, so only the three colour bytes are compared.
        EXPECT_EQ(slot->GetOriPixel(x, row), kit.pixelColor(x, row) & 0xFFFFFF) << bits << " " << x << "," << row;
      }
    }
  }
}

TEST(CReadImageFile, PngJpegAndGifComeOutInTheBitmapsRowOrder) {
  auto pixels = PixelBuffer::create(4, 3);
  ASSERT_TRUE(pixels.has_value());
  for (int y = 0; y < 3; ++y) {
    // Only the top row is red, which makes a flipped picture easy to see.
    for (int x = 0; x < 4; ++x) pixels->row(y)[x] = 0xFF000000u | (y == 0 ? 0xFF0000u : 0x0000FFu);
  }
  CReadImageFile reader;
  std::unique_ptr<SZImageBase> slot;
  ASSERT_EQ(reader.ReadImage(ImageEncoder::png(pixels->view()), slot, false), 0);
  ASSERT_EQ(slot->GetBitCount(), 24);  // opaque
  // The picture is 3 rows high, so its top row, 0, is read at y = 2.
  EXPECT_EQ(slot->GetOriPixel(1, 2), 0xFF0000u);  // the top row is stored last
  EXPECT_EQ(slot->GetOriPixel(1, 0), 0x0000FFu);

  auto red = PixelBuffer::create(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) red->row(y)[x] = 0xFFFF0000u;
  }
  ASSERT_EQ(reader.ReadImage(ImageEncoder::jpeg(red->view(), 1.0), slot, false), 0);
  EXPECT_EQ(slot->GetWidth(), 16);
  EXPECT_GT(slot->GetOriPixel(3, 3) >> 16, 0xF0u);  // red, give or take the coding
  EXPECT_LT(slot->GetOriPixel(3, 3) & 0xFFFF, 0x1010u);

  // One pixel that is not opaque is enough to turn the whole result from 24 to 32 bits.
  pixels->row(0)[0] = 0x80800000u;  // half-transparent: 32 bits, blue green red alpha
  ASSERT_EQ(reader.ReadImage(ImageEncoder::png(pixels->view()), slot, false), 0);
  ASSERT_EQ(slot->GetBitCount(), 32);
  EXPECT_EQ(slot->GetOriPixel(0, 2) >> 24, 0x80u);

  // The smallest GIF: one white pixel from a two-colour palette.
  const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1,    0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF,
                                    0,   0,   0,   ',', 0,   0,   0,    0, 1, 0, 1,    0, 0, 2,    2,    0x44,
                                    1,   0,   ';'};
  ASSERT_EQ(reader.ReadImage(gif, slot, false), 0);
  EXPECT_EQ(reader.GetWidth(), 1);
  EXPECT_EQ(slot->GetOriPixel(0, 0), 0xFFFFFFu);
}

TEST(CReadImageFile, InformationOnlyAndRefusals) {
  const std::vector<uint8_t> bmp = sample(8).encodeBmp();
  CReadImageFile reader;
  std::unique_ptr<SZImageBase> slot;
  // With the last argument true, only the size and depth are read: the slot stays null, but the
  // getters are filled.
  EXPECT_EQ(reader.ReadImage(bmp, slot, true), 0);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(reader.GetBitCount(), 8);

  EXPECT_EQ(reader.ReadImage({}, slot, false), -1);
  // The data starts with the two BMP letters but ends inside the header, so the signature alone
  // must not be accepted.
  const std::vector<uint8_t> garbage = {'B', 'M', 1, 2, 3, 4, 5};
  EXPECT_EQ(reader.ReadImage(garbage, slot, false), -1);
  // The two BMP headers normally take 54 bytes, so the cut falls 6 bytes into the palette, before
  // any pixel data.
  std::vector<uint8_t> cut(bmp.begin(), bmp.begin() + 60);
  EXPECT_EQ(reader.ReadImage(cut, slot, false), -1);
  EXPECT_EQ(slot, nullptr);

  // A BMP header announcing 30,000 × 30,000 pixels is refused before any pixel is made.
  std::vector<uint8_t> huge = bmp;
  // Width is stored at byte 18 and height at byte 22, low byte first: 0x30 + 0x75 * 256 = 48 +
  // 29952 = 30000.
  for (const size_t at : {size_t(18), size_t(22)}) {
    huge[at] = 0x30, huge[at + 1] = 0x75, huge[at + 2] = 0, huge[at + 3] = 0;
  }
  EXPECT_EQ(reader.ReadImage(huge, slot, false), -1);
  EXPECT_EQ(slot, nullptr);
}

}  // namespace

namespace read_image_to_draw_test {

// A JPEG to be drawn smaller is decoded at the smallest eighth of its size that still
// covers the drawn size, rows in the bitmap's order; other pictures come out whole.
// The size alone is read from the header.
TEST(CReadImageFile, PicturesToDrawAreDecodedNoLargerThanNeeded) {
  auto pixels = PixelBuffer::create(400, 300);
  ASSERT_TRUE(pixels.has_value());
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 400; ++x) pixels->row(y)[x] = 0xFF000000u | (y < 150 ? 0xFF0000u : 0x0000FFu);
  }
  const std::vector<uint8_t> jpeg = ImageEncoder::jpeg(pixels->view(), 1.0);
  struct Case {
    int width, height;       // drawn at
    int decodedWidth, decodedHeight;
  };
  // For 120 wide, two eighths of 400 give only 100, so three eighths are used: 150 by 112.5,
  // rounded up to 113. A picture drawn at 800 by 600 is still decoded at 400 by 300, never
  // enlarged.
  for (const Case& c : {Case{100, 75, 100, 75}, Case{120, 60, 150, 113}, Case{400, 300, 400, 300},
                        Case{800, 600, 400, 300}}) {
    CReadImageFile reader;
    std::unique_ptr<SZImageBase> slot;
    ASSERT_EQ(reader.ReadImageToDraw(jpeg, slot, c.width, c.height), 0);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->GetBitCount(), 24);
    EXPECT_EQ(reader.GetWidth(), c.decodedWidth) << c.width;
    EXPECT_EQ(reader.GetHeight(), c.decodedHeight) << c.width;
    EXPECT_EQ(slot->GetWidth(), c.decodedWidth);
    // The sample is taken near the top edge, far from the border between the colours, and the
    // limits leave room for JPEG losses.
    const uint32_t top = slot->GetOriPixel(5, slot->GetHeight() - 5);  // the top rows are stored last
    EXPECT_GT(top >> 16 & 0xFF, 200u);
    EXPECT_LT(top & 0xFF, 60u);
  }
  CReadImageFile reader;
  ASSERT_EQ(reader.ReadSize(jpeg), 0);
  EXPECT_EQ(reader.GetWidth(), 400);
  EXPECT_EQ(reader.GetHeight(), 300);
  const std::vector<uint8_t> png = ImageEncoder::png(pixels->view());
  std::unique_ptr<SZImageBase> slot;
  // A PNG is not reduced while decoding, so the reader still reports 400 although 100 was asked
  // for.
  ASSERT_EQ(reader.ReadImageToDraw(png, slot, 100, 75), 0);
  EXPECT_EQ(reader.GetWidth(), 400);
  EXPECT_EQ(reader.ReadSize(std::vector<uint8_t>{'n', 'o', 'n', 'e'}), -1);
}

}  // namespace read_image_to_draw_test
