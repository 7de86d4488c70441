/*
 * Checks how picture bytes are recognised, measured and decoded. Test pictures are made in memory,
 * encoded by the project's encoders or the fixture's helpers, and handed back to the decoder.
 * Lossless formats must return equal pixels, while JPEG is judged by its format, size and
 * approximate colours. Damaged or oversized input must give an empty result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/media/ImageDecoder.h"
#include "platform/media/ImageEncoder.h"
#include "platform/media/ImageFormat.h"
#include "platform/media/KitImage.h"
#include "tests/platform/media/MediaFixture.h"

using namespace media_test;

namespace {

Bytes smallBmp() { return KitImage::fromPixels(filled(3, 2, [](int, int) { return kGreen; })).encodeBmp(); }

}  // namespace

TEST(ImageFormat, FirstBytesNameTheFormatAndItsMimeType) {
  const auto pixels = filled(4, 4, [](int x, int) { return x < 2 ? kRed : kBlue; });
  const struct {
    Bytes bytes;
    const char* mime;
  } cases[] = {
      {ImageEncoder::jpeg(pixels.view(), 0.9), "image/jpeg"},
      {ImageEncoder::png(pixels.view()), "image/png"},
      {gifOf(2, 1, {{0, 0, 0}, {255, 255, 255}}, {{{0, 1}}}), "image/gif"},
      {smallBmp(), "image/bmp"},
      {tiffOf(pixels), "image/tiff"},
      {{'M', 'M', 0, 42, 0, 0, 0, 8}, "image/tiff"},  // big-endian TIFF
  };
  for (const auto& c : cases) {
    auto format = ImageFormat::sniff(c.bytes);
    // Must be an ASSERT, since the next line reads through the optional.
    ASSERT_TRUE(format) << c.mime;
    EXPECT_EQ(format->mimeType(), c.mime);
  }
  // The text contains the BMP and GIF signatures, but not at its start, the only place where they
  // count.
  const std::string text = "<html>BM GIF8</html>";
  EXPECT_FALSE(ImageFormat::sniff(Bytes(text.begin(), text.end())));
  EXPECT_FALSE(ImageFormat::sniff({}));
  EXPECT_FALSE(ImageFormat::sniff(Bytes{0xFF, 0xD8}));  // too short to be a JPEG
}

TEST(ImageDecoder, EveryFormatDecodesThroughTheOneEntry) {
  // Red top row, blue right column below it, white elsewhere. The pattern has no symmetry, so a
  // flipped or mirrored result shows up, for instance from BMP's usual bottom-up row order.
  const auto pixels = filled(5, 3, [](int x, int y) { return y == 0 ? kRed : x == 4 ? kBlue : kWhite; });
  const Bytes files[] = {ImageEncoder::png(pixels.view()),
                         ImageEncoder::png(pixels.view(), ImageEncoder::PngCompression::Fast),
                         KitImage::fromPixels(pixels).encodeBmp(), tiffOf(pixels)};
  for (const auto& bytes : files) {
    auto size = ImageDecoder::pixelSize(bytes);
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, (PixelSize{5, 3}));
    auto decoded = ImageDecoder::decode(bytes);
    ASSERT_TRUE(decoded) << ImageFormat::sniff(bytes)->mimeType();
    ASSERT_EQ(decoded->pixels.width(), 5);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) EXPECT_EQ(decoded->pixels.row(y)[x], pixels.row(y)[x]) << x << "," << y;
    }
  }
  // JPEG is lossy, so it is kept out of the exact comparison above and only its format and width
  // are checked.
  auto jpeg = ImageDecoder::decode(ImageEncoder::jpeg(pixels.view(), 1.0));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->format, ImageFormat(ImageFormat::Jpeg));
  EXPECT_EQ(jpeg->pixels.width(), 5);
}

TEST(ImageDecoder, PngKeepsTransparencyPremultiplied) {
  // Pixels are premultiplied and PNG stores straight alpha, so blue 0x80 at alpha 0x80 is written
  // as 255 and must be multiplied back to 0x80 when read. At alpha 0 no colour survives, hence the
  // plain 0.
  const auto pixels = filled(2, 1, [](int x, int) { return x ? 0x80000080u : 0u; });  // half-transparent blue
  auto decoded = ImageDecoder::decode(ImageEncoder::png(pixels.view()));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixels.row(0)[0], 0u);
  EXPECT_EQ(decoded->pixels.row(0)[1], 0x80000080u);
}

TEST(ImageDecoder, TheNameOfAFileDoesNotChooseTheDecoder) {
  const auto path = std::filesystem::temp_directory_path() / "Cover12.jpg";
  {
    const Bytes bmp = smallBmp();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), std::streamsize(bmp.size()));
  }
  std::ifstream in(path, std::ios::binary);
  const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::filesystem::remove(path);
  // The decoder is given only the bytes, so the .jpg ending cannot influence it.
  auto decoded = ImageDecoder::decode(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->format, ImageFormat(ImageFormat::Bmp));
  EXPECT_EQ(decoded->pixels.row(1)[2], kGreen);
}

TEST(ImageDecoder, JpegOrientationComesFromExifAndFramesAreUpright) {
  const auto pixels = filled(8, 4, [](int x, int) { return x < 4 ? kRed : kBlue; });
  const Bytes jpeg = ImageEncoder::jpeg(pixels.view(), 1.0);
  // The enum values equal the Exif tags 1 to 8, which makes the cast valid. A tag outside that
  // range, such as 9 below, counts as Up, the same as no tag.
  for (uint8_t tag = 1; tag <= 8; ++tag) {
    EXPECT_EQ(ImageDecoder::decode(withExifOrientation(jpeg, tag))->orientation, static_cast<ImageOrientation>(tag));
  }
  EXPECT_EQ(ImageDecoder::decode(withExifOrientation(jpeg, 9))->orientation, ImageOrientation::Up);
  EXPECT_EQ(ImageDecoder::decode(jpeg)->orientation, ImageOrientation::Up);

  // decode reports the orientation, whereas decodeFrames applies it, so 8 × 4 becomes 4 × 8. Row 1
  // then comes from the red left half and row 6 from the blue right half.
  auto frames = ImageDecoder::decodeFrames(withExifOrientation(jpeg, 6));  // turned a quarter clockwise
  ASSERT_EQ(frames.size(), 1u);
  ASSERT_EQ(frames[0].pixels.width(), 4);
  ASSERT_EQ(frames[0].pixels.height(), 8);
  // Red is in bits 16 to 23 and blue in bits 0 to 7. The checks ask for more than 200 instead of
  // 255 because JPEG shifts colours slightly.
  EXPECT_GT((frames[0].pixels.row(1)[2] >> 16) & 0xFF, 200u);  // the left half went to the top
  EXPECT_GT(frames[0].pixels.row(6)[2] & 0xFF, 200u);
}

TEST(ImageDecoder, RefusesWhatIsNoPictureOrTooLarge) {
  EXPECT_FALSE(ImageDecoder::decode({}));
  EXPECT_FALSE(ImageDecoder::decode(Bytes{1, 2, 3, 4}));
  EXPECT_TRUE(ImageDecoder::decodeFrames(Bytes{1, 2, 3}).empty());
  // A PNG header announcing 30,000 × 30,000 pixels: refused before decoding.
  const Bytes hugePng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                         0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 6, 0, 0, 0};
  // The size comes from the header alone: 0x7530 is 30000. It can be reported even for a picture
  // that decode refuses.
  EXPECT_EQ(ImageDecoder::pixelSize(hugePng), (PixelSize{30000, 30000}));
  EXPECT_FALSE(ImageDecoder::decode(hugePng));
  // A TIFF whose strip is cut off.
  Bytes tiff = tiffOf(filled(20, 20, [](int, int) { return kRed; }));
  tiff.resize(tiff.size() / 2);
  EXPECT_FALSE(ImageDecoder::decode(tiff));
  // A JPEG cut inside its header.
  Bytes jpeg = ImageEncoder::jpeg(filled(64, 64, [](int, int) { return kRed; }).view(), 0.8);
  // Twenty bytes end before the JPEG frame header, which holds the width and height, so here the
  // size is unknown too.
  jpeg.resize(20);
  EXPECT_FALSE(ImageDecoder::decode(jpeg));
  EXPECT_FALSE(ImageDecoder::pixelSize(jpeg));
  // 16384 * 4096 is exactly 64 * 1024 * 1024 pixels, so both limits are inclusive. The next case
  // fails on its side length alone, and 10000 × 10000 on its area alone.
  EXPECT_TRUE(ImageLimits::accept({16384, 4096}));
  EXPECT_FALSE(ImageLimits::accept({16385, 1}));
  EXPECT_FALSE(ImageLimits::accept({10000, 10000}));  // over 64 Mpixels
  EXPECT_FALSE(ImageLimits::accept({0, 10}));
}
