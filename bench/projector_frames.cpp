// Mirroring frames of a 1125 × 2436 screen: the frame builder (a full frame, one and
// a hundred changed tiles, an unchanged screen) next to libjpeg-turbo encoding the same
// pixels on its own and zlib compressing the result, in one run (the ratio lines after
// the table; the aim is at most 1.25). Where the builder must compare the screens (one
// changed tile, an unchanged screen) the plain program compares them too, with one
// memcmp of the whole screens.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "app/projector/data/CFindImageDiff.h"

namespace {

constexpr uint32_t kFrameWidth = 1125, kFrameHeight = 2436;

// A screen of text rows and a little noise, top-down R, G, B, X as the capture hands it.
std::vector<uint8_t> frameScreen(uint32_t shade) {
  std::vector<uint8_t> pixels(size_t(kFrameWidth) * kFrameHeight * 4);
  uint32_t seed = 777 + shade;
  for (uint32_t y = 0; y < kFrameHeight; ++y)
    for (uint32_t x = 0; x < kFrameWidth; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const bool ink = (y / 36) % 2 == 0 && ((x / 9 + y / 7) % 11) < 4;
      const uint8_t v = static_cast<uint8_t>((ink ? 40 : 230 - shade) + (seed >> 29));
      uint8_t* p = &pixels[(size_t(y) * kFrameWidth + x) * 4];
      p[0] = v;
      p[1] = static_cast<uint8_t>(v - 10);
      p[2] = static_cast<uint8_t>(v + 5);
      p[3] = 255;
    }
  return pixels;
}

const std::vector<uint8_t>& frameScreenA() {
  static const auto pixels = frameScreen(0);
  return pixels;
}
const std::vector<uint8_t>& frameScreenB() {
  static const auto pixels = frameScreen(20);
  return pixels;
}

struct FrameReferenceError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// libjpeg-turbo alone: a region of the R, G, B, X screen into memory at quality 80.
std::vector<uint8_t> referenceJpeg(const uint8_t* pixels, uint32_t stride, uint32_t width, uint32_t height) {
  jpeg_compress_struct cinfo{};
  FrameReferenceError error;
  cinfo.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<FrameReferenceError*>(c->err)->jump, 1); };
  unsigned char* out = nullptr;
  unsigned long size = 0;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return {};
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_RGBX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 80, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels + size_t(cinfo.next_scanline) * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> bytes(out, out + size);
  std::free(out);
  return bytes;
}

std::vector<uint8_t> referenceZlib(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> packed(compressBound(data.size()));
  uLongf size = packed.size();
  compress(packed.data(), &size, data.data(), data.size());
  packed.resize(size);
  return packed;
}

// The tiles of the screen on the grid: n gives its top-left corner and size in screen rows.
struct FrameTile {
  uint32_t x, y, width, height;
};
FrameTile frameTile(int n) {
  const uint32_t tw = kFrameWidth / 10, th = kFrameHeight / 10;
  const uint32_t c = n % 10, r = n / 10;
  const uint32_t x = tw * c, width = c == 9 ? kFrameWidth - x : tw;
  const uint32_t top = r == 9 ? 0 : kFrameHeight - th * (r + 1);
  const uint32_t bottom = r == 9 ? kFrameHeight - 9 * th : kFrameHeight - th * r;
  return {x, top, width, bottom - top};
}

std::vector<uint8_t> referenceTiles(const std::vector<uint8_t>& screen, int first, int count) {
  std::vector<uint8_t> data;
  for (int n = first; n < first + count; ++n) {
    const FrameTile t = frameTile(n);
    const auto jpeg = referenceJpeg(&screen[(size_t(t.y) * kFrameWidth + t.x) * 4], kFrameWidth * 4, t.width, t.height);
    data.insert(data.end(), jpeg.begin(), jpeg.end());
  }
  return referenceZlib(data);
}

void BM_Frames_ours_full(benchmark::State& state) {
  CFindImageDiff differ(kFrameWidth, kFrameHeight, 80);
  for (auto _ : state) {
    differ.requestFullFrame();
    benchmark::DoNotOptimize(differ.SetCurrentImageData(frameScreenA(), 32));
  }
}
BENCHMARK(BM_Frames_ours_full)->Name("projector_frames/ours/full")->Unit(benchmark::kMillisecond);

void BM_Frames_reference_full(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(referenceZlib(referenceJpeg(frameScreenA().data(), kFrameWidth * 4, kFrameWidth, kFrameHeight)));
}
BENCHMARK(BM_Frames_reference_full)->Name("projector_frames/reference/full")->Unit(benchmark::kMillisecond);

void BM_Frames_ours_oneTile(benchmark::State& state) {
  CFindImageDiff differ(kFrameWidth, kFrameHeight, 80);
  auto screen = frameScreenA();
  differ.SetCurrentImageData(screen, 32);
  uint8_t value = 0;
  for (auto _ : state) {
    screen[0] = ++value;  // the top-left pixel: tile 90
    benchmark::DoNotOptimize(differ.SetCurrentImageData(screen, 32));
  }
}
BENCHMARK(BM_Frames_ours_oneTile)->Name("projector_frames/ours/one_tile")->Unit(benchmark::kMillisecond);

// Finding the changed tile needs the two screens compared: the plain program does that
// with one comparison of the whole screens, then encodes the tile.
void BM_Frames_reference_oneTile(benchmark::State& state) {
  const auto copy = frameScreenA();
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::memcmp(copy.data() + 4, frameScreenA().data() + 4, copy.size() - 4));
    benchmark::DoNotOptimize(referenceTiles(frameScreenA(), 90, 1));
  }
}
BENCHMARK(BM_Frames_reference_oneTile)->Name("projector_frames/reference/one_tile")->Unit(benchmark::kMillisecond);

void BM_Frames_ours_allTiles(benchmark::State& state) {
  CFindImageDiff differ(kFrameWidth, kFrameHeight, 80);
  differ.SetCurrentImageData(frameScreenA(), 32);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    benchmark::DoNotOptimize(differ.SetCurrentImageData(flip ? frameScreenB() : frameScreenA(), 32));
  }
}
BENCHMARK(BM_Frames_ours_allTiles)->Name("projector_frames/ours/hundred_tiles")->Unit(benchmark::kMillisecond);

void BM_Frames_reference_allTiles(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(referenceTiles(frameScreenB(), 0, 100));
}
BENCHMARK(BM_Frames_reference_allTiles)->Name("projector_frames/reference/hundred_tiles")->Unit(benchmark::kMillisecond);

void BM_Frames_ours_unchanged(benchmark::State& state) {
  CFindImageDiff differ(kFrameWidth, kFrameHeight, 80);
  differ.SetCurrentImageData(frameScreenA(), 32);
  for (auto _ : state) benchmark::DoNotOptimize(differ.SetCurrentImageData(frameScreenA(), 32));
}
BENCHMARK(BM_Frames_ours_unchanged)->Name("projector_frames/ours/unchanged")->Unit(benchmark::kMillisecond);

void BM_Frames_reference_unchanged(benchmark::State& state) {
  const auto copy = frameScreenA();
  for (auto _ : state) benchmark::DoNotOptimize(std::memcmp(copy.data(), frameScreenA().data(), copy.size()));
}
BENCHMARK(BM_Frames_reference_unchanged)->Name("projector_frames/reference/unchanged")->Unit(benchmark::kMillisecond);

}  // namespace
