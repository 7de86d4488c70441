/*
 * Makes pictures in memory, shrinks them with jpegThumbnail and decodes the result again to check
 * its format, size and a few pixels. The number passed is the limit for the longer side. A picture
 * already within it keeps its size, and bytes that are no picture give an empty result.
 */
#include <gtest/gtest.h>

#include "platform/media/ImageDecoder.h"
#include "platform/media/ImageThumbnail.h"
#include "tests/platform/media/MediaFixture.h"

using namespace media_test;

TEST(ImageThumbnail, CameraJpegBecomesAnUprightSmallJpeg) {
  // Stored 6000 × 4000 and tagged "turn a quarter clockwise": upright it is 4000 × 6000.
  const auto stored = filled(6000, 4000, [](int x, int) { return x < 3000 ? kRed : kBlue; });
  const Bytes photo = withExifOrientation(ImageEncoder::jpeg(stored.view(), 0.8), 6);
  const Bytes thumbnail = ImageThumbnail::jpegThumbnail(photo, 500);
  auto decoded = ImageDecoder::decode(thumbnail);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->format, ImageFormat(ImageFormat::Jpeg));
  EXPECT_EQ(decoded->orientation, ImageOrientation::Up);
  // The longer upright side, 6000, becomes 500, so the width is 4000 × 500 / 6000 = 333.3, here
  // 333; left unturned, the picture would be wider than high.
  EXPECT_EQ(decoded->pixels.width(), 333);
  EXPECT_EQ(decoded->pixels.height(), 500);
  // Column 166 is the middle, and both rows lie far from the colour edge near row 250, where
  // scaling and JPEG blend red with blue.
  const uint32_t top = decoded->pixels.row(100)[166], bottom = decoded->pixels.row(400)[166];
  EXPECT_GT((top >> 16) & 0xFF, 200u);  // the stored left (red) half is now on top
  EXPECT_LT(top & 0xFF, 60u);
  EXPECT_GT(bottom & 0xFF, 200u);
}

TEST(ImageThumbnail, OtherFormatsAndSmallPictures) {
  const auto pixels = filled(1200, 300, [](int, int y) { return y < 150 ? kGreen : kWhite; });
  auto tiff = ImageDecoder::decode(ImageThumbnail::jpegThumbnail(tiffOf(pixels), 500));
  ASSERT_TRUE(tiff);
  EXPECT_EQ(tiff->format, ImageFormat(ImageFormat::Jpeg));
  // 1200 is brought down to 500, so the height is 300 × 500 / 1200 = 125.
  EXPECT_EQ(tiff->pixels.width(), 500);
  EXPECT_EQ(tiff->pixels.height(), 125);
  EXPECT_GT((tiff->pixels.row(20)[250] >> 8) & 0xFF, 200u);

  // Within the limit already: the size stays.
  auto small = ImageDecoder::decode(ImageThumbnail::jpegThumbnail(ImageEncoder::png(filled(40, 30, [](int, int) {
    return kRed;
  }).view()), 500));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->pixels.width(), 40);

  const std::string text = "just some text, not a picture";
  EXPECT_TRUE(ImageThumbnail::jpegThumbnail(Bytes(text.begin(), text.end()), 500).empty());
  EXPECT_TRUE(ImageThumbnail::jpegThumbnail({}, 500).empty());
}
