#include <gtest/gtest.h>

#include "platform/media/ImageDecoder.h"
#include "platform/media/KitImage.h"
#include "tests/platform/media/MediaFixture.h"

using namespace media_test;

namespace {

// An image of `bpp` bits whose pixel bits follow a pattern, with a palette of its own.
KitImage patterned(int width, int height, int bpp) {
  KitImage image = KitImage::create(width, height, bpp);
  for (int y = 0; y < height; ++y) {
    for (size_t i = 0; i < KitImage::rowLengthFor(width, bpp); ++i) {
      image.row(y)[i] = static_cast<uint8_t>((y * 31 + i * 7) & 0xFF);
    }
  }
  if (bpp <= 8) {
    std::vector<KitImage::PaletteEntry> palette;
    for (int i = 0; i < (1 << bpp); ++i) palette.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)});
    image.setPalette(palette);
  }
  return image;
}

// Bits of the pixels, without the row padding.
void expectSamePixels(const KitImage& a, const KitImage& b) {
  ASSERT_TRUE(a.isValid() && b.isValid());
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  ASSERT_EQ(a.bitsPerPixel(), b.bitsPerPixel());
  EXPECT_EQ(a.palette(), b.palette());
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) ASSERT_EQ(a.pixelColor(x, y), b.pixelColor(x, y)) << x << "," << y;
  }
}

// The same file with its rows stored top-down (a negative height).
Bytes topDown(const Bytes& bmp, const KitImage& image) {
  Bytes out(bmp.begin(), bmp.end() - static_cast<std::ptrdiff_t>(image.bits().size()));
  const int32_t negative = -image.height();
  std::memcpy(&out[22], &negative, 4);
  for (int y = image.height() - 1; y >= 0; --y) out.insert(out.end(), image.row(y), image.row(y) + image.rowLength());
  return out;
}

}  // namespace

TEST(KitImage, BmpRoundTripsAtEveryDepthBothRowOrders) {
  for (int bpp : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bpp);
    const KitImage image = patterned(13, 7, bpp);
    const Bytes bmp = image.encodeBmp();
    expectSamePixels(KitImage::decode(bmp, KitImageType::Bmp), image);
    expectSamePixels(KitImage::decode(topDown(bmp, image)), image);
  }
}

// The picture shown, at every depth and at a width that ends inside a byte: rows
// top-down, paletted and 24-bit pixels opaque, 32-bit ones premultiplied, and a
// 32-bit picture whose alpha bytes are all 0 opaque.
TEST(KitImage, ToPixelsShowsEveryDepthTopDown) {
  struct Case {
    int bpp;
    bool alphaAllZero;
  };
  for (const Case& c : {Case{1, false}, Case{4, false}, Case{8, false}, Case{24, false}, Case{32, false},
                        Case{32, true}}) {
    SCOPED_TRACE(testing::Message() << c.bpp << (c.alphaAllZero ? " bits, alpha all 0" : " bits"));
    KitImage image = patterned(13, 7, c.bpp);
    if (c.alphaAllZero) {
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) image.row(y)[x * 4 + 3] = 0;
      }
    }
    const std::optional<PixelBuffer> pixels = image.toPixels();
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->width(), 13);
    ASSERT_EQ(pixels->height(), 7);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 13; ++x) {
        const uint32_t colour = image.pixelColor(x, 6 - y);
        const uint32_t shown =
            c.bpp == 32 && !c.alphaAllZero ? PixelBuffer::premultiplied(colour) : (colour | 0xFF000000u);
        ASSERT_EQ(pixels->row(y)[x], shown) << x << "," << y;
      }
    }
  }
}

TEST(KitImage, ReadsTheOlderHeaderAndBitFields) {
  // OS/2 core header (12 bytes): 2 × 1 pixels of 24 bits, a blue and a red one.
  const Bytes core = {'B', 'M', 32, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, 12, 0, 0, 0, 2, 0, 1, 0, 1, 0, 24, 0,
                      255, 0, 0, 0, 0, 255, 0, 0};
  KitImage image = KitImage::decode(core);
  ASSERT_TRUE(image.isValid());
  EXPECT_EQ(image.pixelColor(0, 0), kBlue);
  EXPECT_EQ(image.pixelColor(1, 0), kRed);

  // 32 bits with B, G, R, A bit fields after a 40-byte header.
  Bytes fields = patterned(3, 2, 32).encodeBmp();
  const uint32_t compression = 3, masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
  std::memcpy(&fields[30], &compression, 4);
  const auto* maskBytes = reinterpret_cast<const uint8_t*>(masks);
  fields.insert(fields.begin() + 54, maskBytes, maskBytes + 12);
  const uint32_t offset = 66;
  std::memcpy(&fields[10], &offset, 4);
  expectSamePixels(KitImage::decode(fields), patterned(3, 2, 32));
}

TEST(KitImage, DecodesByTypeOrDetected) {
  const auto pixels = filled(6, 4, [](int x, int) { return x < 3 ? kRed : kBlue; });
  const Bytes png = ImageEncoder::png(pixels.view());
  KitImage image = KitImage::decode(png, KitImageType::Png);
  ASSERT_TRUE(image.isValid());
  EXPECT_EQ(image.bitsPerPixel(), 24);
  EXPECT_EQ(image.rowLength(), 20u);  // 18 bytes padded to whole words
  EXPECT_EQ(image.pixelColor(0, 3), kRed);  // stored bottom row first: top row is row 3
  EXPECT_TRUE(KitImage::decode(png).isValid());
  EXPECT_FALSE(KitImage::decode(png, KitImageType::Jpeg).isValid());
  EXPECT_FALSE(KitImage::decode(Bytes{'B', 'M', 0, 0}).isValid());

  auto alpha = KitImage::decode(ImageEncoder::png(filled(2, 2, [](int, int) { return 0x80800000u; }).view()));
  ASSERT_EQ(alpha.bitsPerPixel(), 32);
  EXPECT_EQ(alpha.pixelColor(0, 0), 0x80FF0000u);  // straight colour in the kit
}

TEST(KitImage, OneBitPageScanRoundTripsWithoutCopy) {
  const int width = 2481, height = 3508;
  const size_t rowLength = KitImage::rowLengthFor(width, 1);  // 312 bytes
  std::vector<uint8_t> scan(rowLength * height, 0xFF);
  for (int y = 0; y < height; ++y) scan[static_cast<size_t>(y) * rowLength + (y % 300)] = static_cast<uint8_t>(y);
  const std::vector<uint8_t> expected = scan;
  const uint8_t* storage = scan.data();
  KitImage page = KitImage::createFromArray(std::move(scan), width, height, 1, rowLength, true);
  ASSERT_TRUE(page.isValid());
  EXPECT_EQ(page.bits().data(), storage);  // taken over, not copied
  EXPECT_EQ(page.paletteEntry(0), (KitImage::PaletteEntry{0, 0, 0}));
  EXPECT_EQ(page.paletteEntry(1), (KitImage::PaletteEntry{255, 255, 255}));

  KitImage back = KitImage::decode(page.encodeBmp(), KitImageType::Bmp);
  ASSERT_TRUE(back.isValid());
  EXPECT_EQ(back.bitsPerPixel(), 1);
  EXPECT_EQ(back.width(), width);
  ASSERT_EQ(back.rowLength(), rowLength);
  const size_t pixelBytes = (width + 7) / 8;  // the row's last byte is padding
  for (int y = 0; y < height; ++y) {
    ASSERT_EQ(std::memcmp(back.row(y), expected.data() + static_cast<size_t>(y) * rowLength, pixelBytes), 0) << y;
  }
}

TEST(KitImage, CreateFromArrayCopiesOtherLayoutsAndChecksItsArguments) {
  // 24-bit rows of 7 × 3 bytes with 3 bytes of slack, top row first.
  std::vector<uint8_t> rows(2 * 24);
  for (size_t i = 0; i < 21; ++i) rows[i] = 0x11, rows[24 + i] = 0x22;
  KitImage image = KitImage::createFromArray(std::span<const uint8_t>(rows), 7, 2, 24, 24, false);
  ASSERT_TRUE(image.isValid());
  EXPECT_EQ(image.rowLength(), 24u);
  EXPECT_EQ(image.row(0)[0], 0x22);  // the bottom row is stored first
  EXPECT_EQ(image.row(1)[0], 0x11);

  const struct {
    size_t bufferSize;
    int width, height, bpp;
    size_t rowLength;
  } bad[] = {
      {48, 7, 2, 24, 20},                 // rows shorter than the pixels
      {47, 7, 2, 24, 24},                 // buffer short by one byte
      {48, 7, 2, 16, 24},                 // a depth the kit does not hold
      {48, 0, 2, 24, 24},                 // empty
      {48, 40000, 40000, 1, 5000},        // over the pixel limit
      {48, 7, -2, 24, 24},
  };
  for (const auto& b : bad) {
    EXPECT_FALSE(KitImage::createFromArray(std::vector<uint8_t>(b.bufferSize), b.width, b.height, b.bpp, b.rowLength,
                                           true)
                     .isValid())
        << b.width << " " << b.bpp << " " << b.rowLength;
  }
}

TEST(KitImage, MixPlacesAPictureAtAPosition) {
  KitImage page = KitImage::create(400, 500, 24);
  KitImage picture = KitImage::fromPixels(filled(30, 20, [](int x, int) { return x == 0 ? kRed : kGreen; }));
  ASSERT_EQ(picture.bitsPerPixel(), 24);
  ASSERT_TRUE(page.mix(picture, 100, 200));
  EXPECT_EQ(page.pixelColor(99, 200), 0xFF000000u);
  EXPECT_EQ(page.pixelColor(100, 200), kRed);
  EXPECT_EQ(page.pixelColor(101, 219), kGreen);
  EXPECT_EQ(page.pixelColor(129, 219), kGreen);
  EXPECT_EQ(page.pixelColor(130, 219), 0xFF000000u);
  EXPECT_EQ(page.pixelColor(101, 220), 0xFF000000u);

  // A paletted picture is turned into the page's colours; what falls outside is cut.
  KitImage grey = KitImage::create(10, 10, 8);
  std::memset(grey.row(0), 255, grey.bits().size());
  ASSERT_TRUE(page.mix(grey, 395, -5));
  EXPECT_EQ(page.pixelColor(399, 4), kWhite);
  EXPECT_EQ(page.pixelColor(394, 4), 0xFF000000u);
  EXPECT_FALSE(grey.mix(page, 0, 0));  // only 24- and 32-bit images take a mix
}

TEST(KitImage, ResampleFastKeepsIndexesAndGoodFilters) {
  KitImage bits = KitImage::create(8, 2, 1);
  bits.row(0)[0] = 0xF0;  // left half of the bottom row white
  KitImage wide = bits.resample(16, 4, KitResampleMode::Fast);
  ASSERT_EQ(wide.bitsPerPixel(), 1);
  EXPECT_EQ(wide.row(0)[0], 0xFF);
  EXPECT_EQ(wide.row(1)[0], 0xFF);
  EXPECT_EQ(wide.row(0)[1], 0x00);
  EXPECT_EQ(wide.row(2)[0], 0x00);

  KitImage halves = KitImage::fromPixels(filled(100, 10, [](int x, int) { return x < 50 ? kWhite : 0xFF000000u; }));
  for (auto [width, height] : {std::pair{10, 1}, std::pair{300, 30}}) {
    KitImage good = halves.resample(width, height, KitResampleMode::Good);
    ASSERT_EQ(good.width(), width);
    ASSERT_EQ(good.bitsPerPixel(), 24);
    EXPECT_EQ(good.pixelColor(0, 0), kWhite);
    EXPECT_EQ(good.pixelColor(width - 1, 0), 0xFF000000u);
    const uint32_t edge = good.pixelColor(width / 2, 0) & 0xFF;  // the edge is blended
    EXPECT_GT(edge, 0u);
    EXPECT_LT(edge, 255u);
  }
  EXPECT_FALSE(bits.resample(0, 4, KitResampleMode::Fast).isValid());
}

TEST(KitImage, BmpHeadersAreCheckedBeforeAllocating) {
  const Bytes good = patterned(16, 16, 8).encodeBmp();
  auto withInt32 = [&](size_t at, int32_t value) {
    Bytes b = good;
    std::memcpy(&b[at], &value, 4);
    return b;
  };
  // 40,000 × 40,000 claimed by a file of a few hundred bytes: refused before any pixel.
  Bytes huge = withInt32(18, 40000);
  std::memcpy(&huge[22], &huge[18], 4);
  EXPECT_EQ(ImageDecoder::pixelSize(huge), (PixelSize{40000, 40000}));
  EXPECT_FALSE(KitImage::decode(huge).isValid());
  EXPECT_FALSE(ImageDecoder::decode(huge));

  const Bytes cases[] = {
      withInt32(18, 17),                         // rows run past the end of the file
      withInt32(10, 1 << 30),                    // pixel offset past the end
      withInt32(14, 1000),                       // header size past the end
      withInt32(22, INT32_MIN),                  // height that cannot be negated in 32 bits
      withInt32(30, 1),                          // run-length compression: not read
      Bytes(good.begin(), good.end() - 1),       // cut by one byte
      Bytes(good.begin(), good.begin() + 30),    // cut inside the header
  };
  for (const auto& bytes : cases) EXPECT_FALSE(KitImage::decode(bytes).isValid());

  // A palette count beyond 2^depth is held to 256 entries.
  KitImage image = KitImage::decode(withInt32(46, 100000));
  ASSERT_TRUE(image.isValid());
  EXPECT_EQ(image.paletteSize(), 256);
}
