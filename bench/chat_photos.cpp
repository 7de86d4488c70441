// Nine album photos of 4032 × 3024 pixels made ready to send as the chat screen does:
// capped to a shorter side of 1080 (`ChatPhotoPicking::getMaxScaleImage`) and
// encoded as JPEG of quality 0.6, next to Cairo scaling the same pixels in one step
// with its default filter and libjpeg-turbo encoding the result (the
// "ours_over_reference" counter compares the two within one run; the aim is at most 1.5).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <cairo.h>
#include <jpeglib.h>

#include "app/chat/screens/ChatPhotoPicking.h"
#include "app/widgets/TopicImages.h"
#include "platform/media/PixelBuffer.h"
#include "platform/ui/UIImage.h"

namespace {

constexpr int kChatPhotoWidth = 4032, kChatPhotoHeight = 3024;
constexpr int kChatPhotoCount = 9;
// On libjpeg's scale of 0 to 100, and used by the reference alone; our side's quality is set
// inside `TopicImages`.
constexpr int kChatPhotoQuality = 60;

// A photo-like picture: smooth gradients with a little noise, different per photo.
const std::vector<PixelBuffer>& chatPhotos() {
  // Made once and kept for the whole process. A photo takes 4032 × 3024 × 4 bytes, about 49 MB, so
  // the nine take about 439 MB, and the copies in `chatPhotoImages` as much again.
  static std::vector<PixelBuffer> photos = [] {
    std::vector<PixelBuffer> made;
    // The fixed start value gives the same pixels in every run. The sequence runs on from photo to
    // photo, so their noise differs.
    uint32_t seed = 2026;
    for (int n = 0; n < kChatPhotoCount; ++n) {
      // The memory starts out undefined, so the loops below must write every pixel.
      PixelBuffer p = *PixelBuffer::createUninitialized(kChatPhotoWidth, kChatPhotoHeight);
      for (int y = 0; y < kChatPhotoHeight; ++y) {
        uint32_t* row = p.data() + static_cast<size_t>(y) * static_cast<size_t>(p.width());
        for (int x = 0; x < kChatPhotoWidth; ++x) {
          seed = seed * 1664525u + 1013904223u;
          // The gradient runs from 0 to 254 and each photo shifts it by 20; the mask wraps what
          // passes 255. In the last photo (n = 8) the right edge gives 254 + 160 = 414, which
          // becomes 158.
          const uint32_t r = static_cast<uint32_t>((x * 255 / kChatPhotoWidth + n * 20) & 0xFF);
          const uint32_t g = static_cast<uint32_t>((y * 255 / kChatPhotoHeight) & 0xFF);
          // The top four bits of the seed add 0 to 15, so blue stays between 128 and 143.
          const uint32_t b = (128 + (seed >> 28)) & 0xFF;
          // Full alpha makes premultiplied and plain colour the same, so Cairo's premultiplied
          // ARGB32 can read these pixels as they are.
          row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
      }
      made.push_back(std::move(p));
    }
    return made;
  }();
  return photos;
}

const std::vector<UIImagePtr>& chatPhotoImages() {
  static std::vector<UIImagePtr> images = [] {
    std::vector<UIImagePtr> made;
    for (const PixelBuffer& photo : chatPhotos()) {
      // `imageWithPixels` takes its buffer by move, so each image gets a copy and the originals
      // stay available to the reference.
      PixelBuffer copy = *PixelBuffer::createUninitialized(photo.width(), photo.height());
      std::copy(photo.data(), photo.data() + static_cast<size_t>(photo.width()) * photo.height(), copy.data());
      made.push_back(UIImage::imageWithPixels(std::move(copy)));
    }
    return made;
  }();
  return images;
}

size_t chatPhotosOurs() {
  size_t bytes = 0;
  for (const UIImagePtr& photo : chatPhotoImages()) {
    auto capped = ChatPhotoPicking::getMaxScaleImage(photo);
    bytes += TopicImages::getOrderQualityImageData(*capped).size();
  }
  return bytes;
}

// Cairo draws the photo scaled into the target surface, libjpeg-turbo encodes it.
size_t chatPhotosReference() {
  size_t bytes = 0;
  const int height = 1080;
  // For these photos 4032 × 1080 / 3024 is exactly 1440, so the target is 1440 × 1080.
  const int width = static_cast<int>(std::ceil(static_cast<double>(kChatPhotoWidth) * height / kChatPhotoHeight));
  for (const PixelBuffer& photo : chatPhotos()) {
    // Cairo reads the photo's own memory without copying it, so the photo must outlive this
    // surface. The cast is there for the signature only; the surface serves just as a source.
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(photo.data())), CAIRO_FORMAT_ARGB32, photo.width(),
        photo.height(), photo.width() * 4);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(target);
    // The scale has to be set before the source, because Cairo fixes a source to the coordinates
    // in force when it is set. Here the factor is 1440 / 4032, about 0.357.
    cairo_scale(cr, static_cast<double>(width) / photo.width(), static_cast<double>(height) / photo.height());
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Drawing must be flushed before the pixels are read directly.
    cairo_surface_flush(target);

    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size zero libjpeg allocates the output itself; it belongs to the
    // caller, hence the `free(out)` below.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    // An ARGB32 pixel is a native 32-bit word, which lies in memory as B, G, R, A on a
    // little-endian machine. This libjpeg-turbo format reads it directly, with no conversion pass,
    // and ignores the alpha.
    info.in_color_space = JCS_EXT_BGRA;
    // The defaults depend on the input colour space, so that is set first; they also reset the
    // quality, so that comes after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kChatPhotoQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    while (info.next_scanline < info.image_height) {
      // Rows are found by Cairo's stride, which may exceed width × 4. `jpeg_write_scanlines`
      // advances `next_scanline`, which ends the loop.
      JSAMPROW row = data + static_cast<size_t>(stride) * info.next_scanline;
      jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    bytes += size;
    free(out);
    cairo_surface_destroy(target);
    cairo_surface_destroy(source);
  }
  return bytes;
}

void BM_ChatPhotosOurs(benchmark::State& state) {
  // Builds the photos before the timing starts; otherwise the first iteration would pay for it.
  chatPhotoImages();
  for (auto _ : state) benchmark::DoNotOptimize(chatPhotosOurs());
}
BENCHMARK(BM_ChatPhotosOurs)->Unit(benchmark::kMillisecond);

void BM_ChatPhotosReference(benchmark::State& state) {
  chatPhotos();
  for (auto _ : state) benchmark::DoNotOptimize(chatPhotosReference());
}
BENCHMARK(BM_ChatPhotosReference)->Unit(benchmark::kMillisecond);

// Both in turn in every iteration; the counter is our time over the reference's.
void BM_ChatPhotosRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  // This builds `chatPhotos` as well, so neither side's first turn includes making the pictures.
  chatPhotoImages();
  Clock::duration ours{}, reference{};
  // Taking turns spreads changes in the machine's speed over both sides. The counter divides the
  // summed times, so 300 ms against 200 ms gives 1.5.
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(chatPhotosOurs());
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(chatPhotosReference());
    auto t2 = Clock::now();
    ours += t1 - t0;
    reference += t2 - t1;
  }
  state.counters["ours_over_reference"] =
      std::chrono::duration<double>(ours) / std::chrono::duration<double>(reference);
}
BENCHMARK(BM_ChatPhotosRatio)->Unit(benchmark::kMillisecond);

}  // namespace
