#include "platform/media/player/internal/GstVideoPictures.h"

#include <glib.h>

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// YCbCr to RGB for one matrix and range of a 10-bit source, in 16-bit words as
// vector code multiplies them: each sample, the luma less its black and the chroma
// less its centre, is shifted up to fill a word and multiplied by its factor
// keeping the high word, which gives the colour in 32nds of an 8-bit step.
struct YuvToRgb {
  int16_t black = 0;
  int16_t yScale = 0;
  int16_t rFromV = 0, gFromU = 0, gFromV = 0, bFromU = 0;
};

constexpr int kLumaShift = 5;    // 1023 << 5 fits a word
constexpr int kChromaShift = 6;  // ±512 << 6 fits a word
constexpr int kSteps = 5;        // 32nds of a step

std::optional<YuvToRgb> yuvToRgbOf(const GstVideoColorimetry& colorimetry) {
  gdouble kr = 0, kb = 0;
  if (!gst_video_color_matrix_get_Kr_Kb(colorimetry.matrix, &kr, &kb)) return std::nullopt;
  const double kg = 1 - kr - kb;
  const bool full = colorimetry.range == GST_VIDEO_COLOR_RANGE_0_255;
  const double lumaRange = full ? 1023.0 : 876.0;
  const double chromaRange = full ? 1023.0 : 896.0;
  const double steps = 1 << kSteps;
  // The factor of a sample shifted up by `shift`, for a product whose high word is taken.
  bool fits = true;
  auto factor = [&fits, steps](double perUnit, int shift) {
    const double f = perUnit * steps * 65536.0 / (1 << shift) + 0.5;
    if (f >= 32767.0) fits = false;
    return static_cast<int16_t>(fits ? f : 0);
  };
  YuvToRgb m;
  m.black = static_cast<int16_t>(full ? 0 : 64);
  m.yScale = factor(255.0 / lumaRange, kLumaShift);
  const double c = 255.0 / chromaRange;
  m.rFromV = factor(2 * (1 - kr) * c, kChromaShift);
  m.bFromU = factor(2 * (1 - kb) * c, kChromaShift);
  m.gFromU = factor(2 * kb * (1 - kb) / kg * c, kChromaShift);
  m.gFromV = factor(2 * kr * (1 - kr) / kg * c, kChromaShift);
  if (!fits) return std::nullopt;
  return m;
}

inline int16_t highWord(int16_t a, int16_t b) {
  return static_cast<int16_t>((static_cast<int32_t>(a) * static_cast<int32_t>(b)) >> 16);
}

inline uint32_t toByte(int16_t steps) {
  const int v = (steps + (1 << (kSteps - 1))) >> kSteps;
  return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

inline uint32_t pixelOf(uint16_t y, uint16_t u, uint16_t v, const YuvToRgb& m) {
  const auto luma = highWord(static_cast<int16_t>(((y & 0x3ff) - m.black) << kLumaShift), m.yScale);
  const auto cb = static_cast<int16_t>(((u & 0x3ff) - 512) << kChromaShift);
  const auto cr = static_cast<int16_t>(((v & 0x3ff) - 512) << kChromaShift);
  const uint32_t r = toByte(static_cast<int16_t>(luma + highWord(cr, m.rFromV)));
  const uint32_t g = toByte(static_cast<int16_t>(luma - highWord(cb, m.gFromU) - highWord(cr, m.gFromV)));
  const uint32_t b = toByte(static_cast<int16_t>(luma + highWord(cb, m.bFromU)));
  return 0xff000000u | (r << 16) | (g << 8) | b;
}

// One row of 10-bit 4:4:4 (three planes of little-endian words) to opaque BGRA
// words, eight at a time where the machine has SSE2 (the compiler's own vector
// code of the loop below takes three times the instructions): the same words as
// pixelOf, which does the rest of the row.
void convertRowY444_10(const uint16_t* y, const uint16_t* u, const uint16_t* v, uint32_t* out, int width,
                       const YuvToRgb& m) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i tenBits = _mm_set1_epi16(0x3ff), black = _mm_set1_epi16(m.black), centre = _mm_set1_epi16(512);
  const __m128i yScale = _mm_set1_epi16(m.yScale), rFromV = _mm_set1_epi16(m.rFromV);
  const __m128i gFromU = _mm_set1_epi16(m.gFromU), gFromV = _mm_set1_epi16(m.gFromV);
  const __m128i bFromU = _mm_set1_epi16(m.bFromU), half = _mm_set1_epi16(1 << (kSteps - 1));
  const __m128i opaque = _mm_set1_epi8(static_cast<char>(0xff));
  for (; x + 8 <= width; x += 8) {
    const __m128i ys = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(y + x)), tenBits);
    const __m128i us = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(u + x)), tenBits);
    const __m128i vs = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(v + x)), tenBits);
    const __m128i luma = _mm_add_epi16(
        _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(ys, black), kLumaShift), yScale), half);
    const __m128i cb = _mm_slli_epi16(_mm_sub_epi16(us, centre), kChromaShift);
    const __m128i cr = _mm_slli_epi16(_mm_sub_epi16(vs, centre), kChromaShift);
    const __m128i r = _mm_srai_epi16(_mm_add_epi16(luma, _mm_mulhi_epi16(cr, rFromV)), kSteps);
    const __m128i g = _mm_srai_epi16(
        _mm_sub_epi16(_mm_sub_epi16(luma, _mm_mulhi_epi16(cb, gFromU)), _mm_mulhi_epi16(cr, gFromV)), kSteps);
    const __m128i b = _mm_srai_epi16(_mm_add_epi16(luma, _mm_mulhi_epi16(cb, bFromU)), kSteps);
    // Bytes clamped to 0..255, then B, G, R, A per pixel.
    const __m128i bg = _mm_unpacklo_epi8(_mm_packus_epi16(b, b), _mm_packus_epi16(g, g));
    const __m128i ra = _mm_unpacklo_epi8(_mm_packus_epi16(r, r), opaque);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_unpacklo_epi16(bg, ra));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 4), _mm_unpackhi_epi16(bg, ra));
  }
#endif
  for (; x < width; ++x) out[x] = pixelOf(y[x], u[x], v[x], m);
}

bool convertY444_10(const GstVideoFrame& in, PixelBuffer& out) {
  const std::optional<YuvToRgb> m = yuvToRgbOf(GST_VIDEO_INFO_COLORIMETRY(&in.info));
  if (!m) return false;
  const auto* planeY = static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&in, 0));
  const auto* planeU = static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&in, 1));
  const auto* planeV = static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&in, 2));
  const size_t strideY = static_cast<size_t>(GST_VIDEO_FRAME_PLANE_STRIDE(&in, 0));
  const size_t strideU = static_cast<size_t>(GST_VIDEO_FRAME_PLANE_STRIDE(&in, 1));
  const size_t strideV = static_cast<size_t>(GST_VIDEO_FRAME_PLANE_STRIDE(&in, 2));
  for (int row = 0; row < out.height(); ++row) {
    convertRowY444_10(reinterpret_cast<const uint16_t*>(planeY + strideY * row),
                      reinterpret_cast<const uint16_t*>(planeU + strideU * row),
                      reinterpret_cast<const uint16_t*>(planeV + strideV * row), out.row(row), out.width(), *m);
  }
  return true;
}

}  // namespace

GstVideoPictures::~GstVideoPictures() {
  if (converter_) gst_video_converter_free(converter_);
}

std::optional<PixelBuffer> GstVideoPictures::convert(const GstVideoInfo& info, GstBuffer* buffer,
                                                     std::optional<PixelBuffer> spare) {
  GstVideoInfo readable = info;
  GstVideoFrame in;
  if (!gst_video_frame_map(&in, &readable, buffer, GST_MAP_READ)) return std::nullopt;
  std::optional<PixelBuffer> picture;
  if (spare && !spare->empty() && spare->width() == GST_VIDEO_FRAME_WIDTH(&in) &&
      spare->height() == GST_VIDEO_FRAME_HEIGHT(&in)) {
    picture = std::move(spare);
  } else {
    picture = PixelBuffer::createUninitialized(GST_VIDEO_FRAME_WIDTH(&in), GST_VIDEO_FRAME_HEIGHT(&in));
  }
  bool done = false;
  if (picture) {
    const bool aligned = GST_VIDEO_FRAME_PLANE_STRIDE(&in, 0) % 2 == 0 && GST_VIDEO_FRAME_PLANE_STRIDE(&in, 1) % 2 == 0 &&
                         GST_VIDEO_FRAME_PLANE_STRIDE(&in, 2) % 2 == 0;
    if (GST_VIDEO_FRAME_FORMAT(&in) == GST_VIDEO_FORMAT_Y444_10LE && aligned) done = convertY444_10(in, *picture);
    if (!done) done = convertWithGstreamer(in, *picture);
  }
  gst_video_frame_unmap(&in);
  if (!done) return std::nullopt;
  return picture;
}

bool GstVideoPictures::convertWithGstreamer(const GstVideoFrame& in, PixelBuffer& out) {
  if (!converter_ || !gst_video_info_is_equal(&converterInput_, &in.info)) {
    if (converter_) gst_video_converter_free(converter_);
    converter_ = nullptr;
    GstVideoInfo target;
    gst_video_info_set_format(&target, GST_VIDEO_FORMAT_BGRA, GST_VIDEO_INFO_WIDTH(&in.info),
                              GST_VIDEO_INFO_HEIGHT(&in.info));
    // On every core, as the converting element did.
    GstStructure* options = gst_structure_new("options", GST_VIDEO_CONVERTER_OPT_THREADS, G_TYPE_UINT,
                                              g_get_num_processors(), nullptr);
    GstVideoInfo source = in.info;
    converter_ = gst_video_converter_new(&source, &target, options);
    if (!converter_) return false;
    converterInput_ = in.info;
  }
  const GstVideoInfo* target = gst_video_converter_get_out_info(converter_);
  const size_t bytes = static_cast<size_t>(out.width()) * out.height() * 4;
  if (GST_VIDEO_INFO_SIZE(target) != bytes) return false;
  // The picture's memory, lent to GStreamer for the one conversion.
  GstBuffer* wrapped = gst_buffer_new_wrapped_full(static_cast<GstMemoryFlags>(0), out.data(), bytes, 0, bytes,
                                                   nullptr, nullptr);
  GstVideoInfo targetInfo = *target;
  GstVideoFrame frame;
  const bool mapped = gst_video_frame_map(&frame, &targetInfo, wrapped, GST_MAP_WRITE);
  if (mapped) {
    gst_video_converter_frame(converter_, &in, &frame);
    gst_video_frame_unmap(&frame);
  }
  gst_buffer_unref(wrapped);
  return mapped;
}
