// Decoding a scanned page of 2,500 × 3,500 pixels: as a 24-bit BMP through our codec,
// and as a JPEG through the media decoder entry next to libjpeg-turbo decoding the same
// file on its own (the "ours_over_libjpeg" counter compares the two within one run;
// the aim is at most 1.1).

#include <benchmark/benchmark.h>

#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include "platform/media/ImageDecoder.h"
#include "platform/media/ImageEncoder.h"
#include "platform/media/KitImage.h"

namespace {

constexpr int kWidth = 2500, kHeight = 3500;

// Text-like strokes on paper with a little noise, so the JPEG is of a realistic size.
const PixelBuffer& page() {
  static PixelBuffer pixels = [] {
    PixelBuffer p = *PixelBuffer::createUninitialized(kWidth, kHeight);
    uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        seed = seed * 1664525u + 1013904223u;
        const bool ink = (y / 40) % 2 == 0 && ((x / 7 + y / 5) % 9) < 3;
        const uint32_t v = ink ? 30 + (seed >> 28) : 235 + (seed >> 29);
        p.row(y)[x] = 0xFF000000u | (v << 16) | (v << 8) | v;
      }
    }
    return p;
  }();
  return pixels;
}

const std::vector<uint8_t>& jpegPage() {
  static std::vector<uint8_t> bytes = ImageEncoder::jpeg(page().view(), 0.85);
  return bytes;
}

const std::vector<uint8_t>& bmpPage() {
  static std::vector<uint8_t> bytes = KitImage::fromPixels(page()).encodeBmp();
  return bytes;
}

// libjpeg-turbo alone. To our layout (B, G, R, A) into a PixelBuffer allocated as ours
// are, which leaves our path's own work (sniffing, size check, EXIF, guard) as the
// difference; or to R, G, B into a plain buffer, the library's plainest output.
struct ReferenceError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

struct ReferenceOutput {
  PixelBuffer pixels;
  std::unique_ptr<uint8_t[]> rgb;
};

bool referenceDecode(const std::vector<uint8_t>& bytes, J_COLOR_SPACE space, ReferenceOutput& out) {
  jpeg_decompress_struct info;
  ReferenceError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<ReferenceError*>(c->err)->jump, 1); };
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = space;
  jpeg_start_decompress(&info);
  const size_t stride = static_cast<size_t>(info.output_width) * info.output_components;
  uint8_t* base = nullptr;
  if (space == JCS_EXT_BGRA) {
    out.pixels = *PixelBuffer::createUninitialized(static_cast<int>(info.output_width),
                                                   static_cast<int>(info.output_height));
    base = reinterpret_cast<uint8_t*>(out.pixels.data());
  } else {
    out.rgb = std::make_unique_for_overwrite<uint8_t[]>(stride * info.output_height);
    base = out.rgb.get();
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = base + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

void BM_DecodeBmpToKitImage(benchmark::State& state) {
  bmpPage();
  jpegPage();  // made before any timing
  for (auto _ : state) benchmark::DoNotOptimize(KitImage::decode(bmpPage(), KitImageType::Bmp));
}
BENCHMARK(BM_DecodeBmpToKitImage)->Unit(benchmark::kMillisecond);

void BM_DecodeBmpToPixels(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ImageDecoder::decode(bmpPage()));
}
BENCHMARK(BM_DecodeBmpToPixels)->Unit(benchmark::kMillisecond);

void BM_DecodeJpegOurs(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ImageDecoder::decode(jpegPage()));
}
BENCHMARK(BM_DecodeJpegOurs)->Unit(benchmark::kMillisecond);

void BM_DecodeJpegLibjpegTurboBgra(benchmark::State& state) {
  for (auto _ : state) {
    ReferenceOutput out;
    benchmark::DoNotOptimize(referenceDecode(jpegPage(), JCS_EXT_BGRA, out));
  }
}
BENCHMARK(BM_DecodeJpegLibjpegTurboBgra)->Unit(benchmark::kMillisecond);

void BM_DecodeJpegLibjpegTurboRgb(benchmark::State& state) {
  for (auto _ : state) {
    ReferenceOutput out;
    benchmark::DoNotOptimize(referenceDecode(jpegPage(), JCS_RGB, out));
  }
}
BENCHMARK(BM_DecodeJpegLibjpegTurboRgb)->Unit(benchmark::kMillisecond);

// Our decode and libjpeg-turbo's decode to the same pixel layout in turn in every
// iteration; the counter is our time over libjpeg's.
void BM_DecodeJpegRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, reference{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    { benchmark::DoNotOptimize(ImageDecoder::decode(jpegPage())); }
    auto t1 = Clock::now();
    {
      ReferenceOutput out;
      benchmark::DoNotOptimize(referenceDecode(jpegPage(), JCS_EXT_BGRA, out));
    }
    auto t2 = Clock::now();
    ours += t1 - t0;
    reference += t2 - t1;
  }
  state.counters["ours_over_libjpeg"] = std::chrono::duration<double>(ours) / std::chrono::duration<double>(reference);
}
BENCHMARK(BM_DecodeJpegRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
