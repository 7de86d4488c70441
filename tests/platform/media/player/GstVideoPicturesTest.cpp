// The decoder's pictures as the view's pixels: the own conversion of 10-bit 4:4:4
// against GStreamer's converter on the same words, and the other formats through it.

#include <gst/gst.h>
#include <gst/video/video.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/media/player/internal/GstVideoPictures.h"

namespace {

// One parameter row. A row that leaves out the last value is held to the default tolerance of 1,
// and only bt2020 sets its own, 2.
struct PictureCase {
  const char* name;
  GstVideoFormat format;
  const char* colorimetry;
  guint paddingRight;  // words past each row's end, as decoders leave them
  int tolerance = 1;   // in 8-bit steps of a channel
};

// Every sample of every plane: a sweep through the whole range of its words, the
// limited range's ends and the words outside them included.
GstBuffer* sweptPicture(GstVideoInfo& info, int width, int height, const PictureCase& c) {
  // The order matters: setting the format fills the info with defaults, so the colorimetry is put
  // in afterwards, and the alignment then recomputes strides, offsets and size. The buffer has to
  // be allocated after that, or it would lack room for the padding.
  gst_video_info_set_format(&info, c.format, width, height);
  EXPECT_TRUE(gst_video_colorimetry_from_string(&info.colorimetry, c.colorimetry));
  GstVideoAlignment align;
  gst_video_alignment_reset(&align);
  // Padding makes the stride larger than the visible row. A 10-bit row of 67 words takes 134
  // bytes, and with 13 words of padding it spans at least 160, so a conversion that steps by width
  // instead of stride drifts from the second row on.
  align.padding_right = c.paddingRight;
  EXPECT_TRUE(gst_video_info_align(&info, &align));
  GstBuffer* buffer = gst_buffer_new_allocate(nullptr, GST_VIDEO_INFO_SIZE(&info), nullptr);
  GstVideoFrame frame;
  EXPECT_TRUE(gst_video_frame_map(&frame, &info, buffer, GST_MAP_WRITE));
  // The fixed seed gives the same picture on every run, so a reported position and value can be
  // reproduced.
  uint32_t seed = 12345;
  for (guint plane = 0; plane < GST_VIDEO_FRAME_N_PLANES(&frame); ++plane) {
    auto* data = static_cast<uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, plane));
    const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, plane);
    const int rows = GST_VIDEO_FRAME_COMP_HEIGHT(&frame, plane);
    const int columns = GST_VIDEO_FRAME_COMP_WIDTH(&frame, plane);
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < columns; ++x) {
        // Unsigned arithmetic wraps modulo 2^32, which this generator relies on. The samples below
        // are taken from higher bits because the lowest bits of such a sequence repeat after a few
        // steps.
        seed = seed * 1103515245u + 12345u;
        if (c.format == GST_VIDEO_FORMAT_Y444_10LE) {
          // The remainder keeps the word within 0 to 1023. The first step turns the seed into
          // 3554416254; shifted by 8 that is 13884438, which leaves 22, a luma word below the
          // limited range's black at 64.
          reinterpret_cast<uint16_t*>(data + y * stride)[x] = static_cast<uint16_t>((seed >> 8) % 1024);
        } else {
          // The cast keeps bits 16 to 23 of the seed, so an 8-bit format's first sample is 220.
          data[y * stride + x] = static_cast<uint8_t>(seed >> 16);
        }
      }
    }
  }
  gst_video_frame_unmap(&frame);
  // The caller owns this reference and has to unref it. The info filled in above describes the
  // buffer's layout and must travel with it.
  return buffer;
}

// What GStreamer's own converter makes of it, without dithering.
std::vector<uint32_t> gstreamerPixels(const GstVideoInfo& in, GstBuffer* buffer) {
  GstVideoInfo source = in, target;
  // BGRA names the byte order in memory. Read as a 32-bit word on a little-endian machine it is
  // 0xAARRGGBB, which is why alpha is later looked for in the top eight bits.
  gst_video_info_set_format(&target, GST_VIDEO_FORMAT_BGRA, GST_VIDEO_INFO_WIDTH(&in), GST_VIDEO_INFO_HEIGHT(&in));
  GstStructure* options = gst_structure_new("options", GST_VIDEO_CONVERTER_OPT_DITHER_METHOD,
                                            GST_TYPE_VIDEO_DITHER_METHOD, GST_VIDEO_DITHER_NONE, nullptr);
  // The converter takes ownership of the options, so they are not freed here.
  GstVideoConverter* converter = gst_video_converter_new(&source, &target, options);
  EXPECT_NE(converter, nullptr);
  std::vector<uint32_t> pixels(static_cast<size_t>(GST_VIDEO_INFO_WIDTH(&in)) * GST_VIDEO_INFO_HEIGHT(&in));
  // The buffer wraps the vector's own memory, so the converter writes straight into the result.
  // With no release callback the vector stays the owner, and it must not be resized while the
  // buffer exists. For 67 by 9 pixels that is 603 words or 2412 bytes, exactly nine BGRA rows
  // without padding.
  GstBuffer* out = gst_buffer_new_wrapped_full(static_cast<GstMemoryFlags>(0), pixels.data(), pixels.size() * 4, 0,
                                               pixels.size() * 4, nullptr, nullptr);
  GstVideoFrame inFrame, outFrame;
  EXPECT_TRUE(gst_video_frame_map(&inFrame, &source, buffer, GST_MAP_READ));
  EXPECT_TRUE(gst_video_frame_map(&outFrame, &target, out, GST_MAP_WRITE));
  gst_video_converter_frame(converter, &inFrame, &outFrame);
  gst_video_frame_unmap(&outFrame);
  gst_video_frame_unmap(&inFrame);
  gst_buffer_unref(out);
  gst_video_converter_free(converter);
  return pixels;
}

// Returns the largest difference of the four channels, not their sum. For 0xff102030 against
// 0xff122f30 the gaps are 0, 15, 2 and 0, so the result is 15.
int channelGap(uint32_t a, uint32_t b) {
  int gap = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Both sides become signed before the subtraction; as unsigned values a smaller minus a larger
    // one would wrap to a huge number.
    gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
  }
  return gap;
}

class GstVideoPicturesTest : public ::testing::TestWithParam<PictureCase> {
 protected:
  static void SetUpTestSuite() {
    if (!gst_is_initialized()) gst_init(nullptr, nullptr);
  }
};

TEST_P(GstVideoPicturesTest, GivesTheColoursOfGStreamersConverterInEveryRowAndColumn) {
  const PictureCase& c = GetParam();
  // Both sizes are odd, so a loop over blocks of 8 or 16 pixels has 3 columns left over, and 4:2:0
  // chroma has to round up to 34 by 5 samples.
  constexpr int kWidth = 67, kHeight = 9;  // no multiple of a vector's width
  GstVideoInfo info;
  GstBuffer* buffer = sweptPicture(info, kWidth, kHeight, c);
  const std::vector<uint32_t> expected = gstreamerPixels(info, buffer);

  GstVideoPictures pictures;
  std::optional<PixelBuffer> picture = pictures.convert(info, buffer);
  // The checks below read the picture after this reference is dropped, so the result has to hold
  // its own pixels and not point into the decoder's buffer.
  gst_buffer_unref(buffer);
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->width(), kWidth);
  ASSERT_EQ(picture->height(), kHeight);
  int worst = 0, worstX = 0, worstY = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t got = picture->row(y)[x];
      // Alpha must be exact. The channel gap covers it too, but would let 0xfe pass within the
      // tolerance.
      ASSERT_EQ(got >> 24, 0xffu) << "opaque at " << x << "," << y;
      const int gap = channelGap(got, expected[static_cast<size_t>(y) * kWidth + x]);
      // The strict comparison keeps the first position of the largest gap, so the message below
      // names a single pixel to look at.
      if (gap > worst) worst = gap, worstX = x, worstY = y;
    }
  }
  // Rounding: GStreamer's converter works in 16-bit steps, ours in one; its steps lose
  // more where a matrix has larger factors.
  EXPECT_LE(worst, c.tolerance) << "at " << worstX << "," << worstY << ": " << std::hex << picture->row(worstY)[worstX]
                      << " against " << expected[static_cast<size_t>(worstY) * kWidth + worstX];
}

// The generator at the end turns each row's name into part of the test's name, so names must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, GstVideoPicturesTest,
    ::testing::Values(PictureCase{"Y444_10_bt709", GST_VIDEO_FORMAT_Y444_10LE, "bt709", 0},
                      PictureCase{"Y444_10_bt601_padded", GST_VIDEO_FORMAT_Y444_10LE, "bt601", 13},
                      PictureCase{"Y444_10_full_range", GST_VIDEO_FORMAT_Y444_10LE, "1:4:5:1", 0},
                      PictureCase{"Y444_10_bt2020", GST_VIDEO_FORMAT_Y444_10LE, "bt2020", 0, 2},
                      PictureCase{"I420_bt709_padded", GST_VIDEO_FORMAT_I420, "bt709", 16},
                      PictureCase{"NV12_bt601", GST_VIDEO_FORMAT_NV12, "bt601", 0}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(GstVideoPictures, WritesOverASparePictureOfItsSizeAndMakesANewOneForAnother) {
  // This test stands outside the fixture, so its suite set-up does not run for it and GStreamer
  // has to be started here when this test runs alone.
  if (!gst_is_initialized()) gst_init(nullptr, nullptr);
  const PictureCase c{"Y444_10", GST_VIDEO_FORMAT_Y444_10LE, "bt709", 0};
  GstVideoInfo info;
  GstBuffer* buffer = sweptPicture(info, 32, 8, c);
  GstVideoPictures pictures;

  std::optional<PixelBuffer> spare = PixelBuffer::create(32, 8);
  ASSERT_TRUE(spare.has_value());
  // The address is noted before the spare is moved away, as it is the only way to tell afterwards
  // that the same memory came back.
  const uint32_t* memory = spare->data();
  std::optional<PixelBuffer> reused = pictures.convert(info, buffer, std::move(spare));
  ASSERT_TRUE(reused.has_value());
  EXPECT_EQ(reused->data(), memory);
  EXPECT_EQ(reused->row(7)[31] >> 24, 0xffu);  // written over, not left transparent

  // Only the width differs here, so comparing heights alone would wrongly take this spare.
  std::optional<PixelBuffer> small = PixelBuffer::create(16, 8);
  std::optional<PixelBuffer> fresh = pictures.convert(info, buffer, std::move(small));
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(fresh->width(), 32);
  EXPECT_EQ(fresh->height(), 8);
  for (int y = 0; y < 8; ++y) {
    // The first result is read again after the second conversion. This checks that both paths give
    // equal pixels and that the later call left the earlier picture alone.
    for (int x = 0; x < 32; ++x) ASSERT_EQ(fresh->row(y)[x], reused->row(y)[x]) << x << "," << y;
  }
  gst_buffer_unref(buffer);
}

}  // namespace
