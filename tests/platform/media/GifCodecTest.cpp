#include <gtest/gtest.h>

#include "platform/media/ImageDecoder.h"
#include "platform/media/internal/GifCodec.h"
#include "tests/platform/media/MediaFixture.h"

using namespace media_test;

namespace {

const std::vector<GifColorType> kColors = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// Three 4 × 2 frames: all red; green with a transparent right half; all blue.
Bytes threeFrames() {
  return gifOf(4, 2, kColors,
               {{std::vector<uint8_t>(8, 0), 10},
                {{1, 1, 3, 3, 1, 1, 3, 3}, 25, 3},
                {std::vector<uint8_t>(8, 2), 0}});
}

}  // namespace

TEST(Gif, AnimationGivesEveryFrameWithItsDelay) {
  auto frames = ImageDecoder::decodeFrames(threeFrames());
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_DOUBLE_EQ(frames[0].delay, 0.10);
  EXPECT_DOUBLE_EQ(frames[1].delay, 0.25);
  EXPECT_DOUBLE_EQ(frames[2].delay, 0.0);
  EXPECT_EQ(frames[0].pixels.row(1)[3], kRed);
  EXPECT_EQ(frames[1].pixels.row(0)[0], kGreen);
  EXPECT_EQ(frames[1].pixels.row(0)[3], kRed);  // transparent: the frame before shows through
  EXPECT_EQ(frames[2].pixels.row(0)[3], kBlue);

  auto still = ImageDecoder::decode(threeFrames());
  ASSERT_TRUE(still);
  EXPECT_EQ(still->pixels.row(0)[0], kRed);
  EXPECT_EQ(ImageDecoder::pixelSize(threeFrames()), (PixelSize{4, 2}));
}

TEST(Gif, CutFilesKeepTheWholeFramesAndRefuseWithoutOne) {
  const Bytes gif = threeFrames();
  EXPECT_EQ(GifCodec::completeFrames(gif), 3u);
  for (size_t length = 0; length < gif.size(); ++length) {
    const Bytes cut(gif.begin(), gif.begin() + static_cast<std::ptrdiff_t>(length));
    const size_t whole = GifCodec::completeFrames(cut);
    EXPECT_EQ(ImageDecoder::decodeFrames(cut).size(), whole) << length;
  }
  // Cut inside the first frame's data: nothing decodes and no screen is allocated.
  const Bytes firstFrameCut(gif.begin(), gif.begin() + 40);
  EXPECT_EQ(GifCodec::completeFrames(firstFrameCut), 0u);
  EXPECT_FALSE(ImageDecoder::decode(firstFrameCut));
}

TEST(Gif, ScreenLargerThanTheLimitIsRefused) {
  Bytes gif = threeFrames();
  gif[6] = gif[7] = gif[8] = gif[9] = 0xFF;  // 65,535 × 65,535
  EXPECT_EQ(ImageDecoder::pixelSize(gif), (PixelSize{65535, 65535}));
  EXPECT_FALSE(ImageDecoder::decode(gif));
  EXPECT_TRUE(ImageDecoder::decodeFrames(gif).empty());
}

TEST(Gif, InterlacedRowsLandInPlace) {
  // One column of 8 rows coloured by row (0 red, 1 green, 2 blue, 3 white, repeating),
  // written in the four passes' order: rows 0; 4; 2, 6; 1, 3, 5, 7.
  const std::vector<uint8_t> passOrder = {0, 0, 2, 2, 1, 3, 1, 3};
  auto decoded = ImageDecoder::decode(gifOf(1, 8, kColors, {{passOrder, 0, -1, true}}));
  ASSERT_TRUE(decoded);
  const uint32_t expected[] = {kRed, kGreen, kBlue, kWhite};
  for (int y = 0; y < 8; ++y) EXPECT_EQ(decoded->pixels.row(y)[0], expected[y % 4]) << y;
}
