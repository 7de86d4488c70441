// Preparing nine 4000 × 3000 photos for a topic upload as the composer does
// (decoded, the shorter side capped at 1080, JPEG of quality 0.6) against plain
// libjpeg decoding, a bilinear scale and libjpeg encoding of the same photos, in one run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/widgets/TopicImages.h"
#include "bench/PlainJpeg.h"
#include "platform/ui/UIImage.h"

namespace {

constexpr int kPhotos = 9;
constexpr int kWidth = 4000, kHeight = 3000;
constexpr int kCappedWidth = 1440, kCappedHeight = 1080;

// Nine photos with soft gradients and some detail, as a camera makes them.
const std::vector<std::vector<uint8_t>>& uploadBenchPhotos() {
  static const std::vector<std::vector<uint8_t>> photos = [] {
    std::vector<std::vector<uint8_t>> all;
    std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int i = 0; i < kPhotos; ++i) {
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
          p[0] = static_cast<uint8_t>((x * 255 / kWidth + i * 20) & 0xff);
          p[1] = static_cast<uint8_t>(y * 255 / kHeight);
          p[2] = static_cast<uint8_t>(((x ^ y) >> 4) & 0xff);
        }
      all.push_back(plain_jpeg::encode(rgb, kWidth, kHeight, 90));
    }
    return all;
  }();
  return photos;
}

void BM_UploadImages_ours(benchmark::State& state) {
  const auto& photos = uploadBenchPhotos();
  for (auto _ : state) {
    size_t bytes = 0;
    for (const auto& photo : photos) bytes += TopicImages::uploadDataForImage(UIImage::imageWithData(photo)).size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_UploadImages_ours)->Name("UploadImages/ours")->Unit(benchmark::kMillisecond);

void BM_UploadImages_reference(benchmark::State& state) {
  const auto& photos = uploadBenchPhotos();
  for (auto _ : state) {
    size_t bytes = 0;
    for (const auto& photo : photos) {
      int width = 0, height = 0;
      const auto rgb = plain_jpeg::decode(photo, width, height);
      const auto capped = plain_jpeg::scale(rgb, width, height, kCappedWidth, kCappedHeight);
      bytes += plain_jpeg::encode(capped, kCappedWidth, kCappedHeight, 60).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_UploadImages_reference)->Name("UploadImages/reference")->Unit(benchmark::kMillisecond);

}  // namespace
