// Sending nine 4032 × 3024 photos with a reply as the note and notice pages do: read
// from the photo library by their asset addresses, the shorter side capped at 1080
// and encoded as JPEG of quality 0.6 (TopicImages::uploadDataWithAssetURLs), against
// plain libjpeg reading, scaling and encoding the same files, in one run.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/widgets/TopicImages.h"
#include "bench/PlainJpeg.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScratchAppHome.h"

namespace {

constexpr int kReplyPictureCount = 9;
constexpr int kReplyPictureWidth = 4032, kReplyPictureHeight = 3024;
// The shorter side goes from 3024 to 1080, and the longer one follows in proportion: 4032 × 1080 /
// 3024 = 1440.
constexpr int kReplyPictureCappedWidth = 1440, kReplyPictureCappedHeight = 1080;

// The home is declared first, so it exists before the constructor body adds pictures and is
// destroyed after the two lists. Entry i of both lists stands for the same photo.
struct ReplyPictureLibrary {
  ScratchAppHome home{"qm-bench-reply-pictures"};
  std::vector<std::string> assetURLs, paths;
  ReplyPictureLibrary() {
    const std::string folder = PhotoLibraryFixture::kSavedPhotosFolder;
    PhotoLibraryFixture::addAlbum(folder, PhotoLibraryFixture::kSavedPhotosName, PhotoLibraryFixture::kSavedPhotos, 0);
    for (int i = 0; i < kReplyPictureCount; ++i) {
      const std::string stem = "IMG_" + std::to_string(2001 + i);
      // The dates rise by 60 per picture, and the last argument runs from 0x40 to 0xC0 for the
      // ninth, so it still fits in a byte.
      paths.push_back(PhotoLibraryFixture::addPicture(folder, stem + ".JPG", kReplyPictureWidth, kReplyPictureHeight,
                                                      PhotoLibraryFixture::kFirstDate + 60 * i,
                                                      static_cast<uint8_t>(0x40 + 16 * i)));
      // The id is the file name without its extension: IMG_2001 for IMG_2001.JPG.
      assetURLs.push_back("assets-library://asset/asset.JPG?id=" + stem + "&ext=JPG");
    }
  }
};

// Made on the first call, which both benchmarks do ahead of their timed loop, so creating the
// photos is not measured.
ReplyPictureLibrary& replyPictureLibrary() {
  static ReplyPictureLibrary library;
  return library;
}

void BM_ReplyPictures_ours(benchmark::State& state) {
  auto& library = replyPictureLibrary();
  for (auto _ : state) {
    // A fresh copy for each pass leaves the library's own list as it was, whatever the call does
    // with its argument.
    std::vector<std::string> picked = library.assetURLs;
    const auto data = TopicImages::uploadDataWithAssetURLs(picked);
    // A short result would mean less work and a flattering time, so it is reported as an error.
    if (data.size() != static_cast<size_t>(kReplyPictureCount)) state.SkipWithError("a picture was not read");
    benchmark::DoNotOptimize(data.data());
  }
}
BENCHMARK(BM_ReplyPictures_ours)->Name("ReplyPictures/ours")->Unit(benchmark::kMillisecond);

void BM_ReplyPictures_reference(benchmark::State& state) {
  auto& library = replyPictureLibrary();
  for (auto _ : state) {
    size_t bytes = 0;
    for (const auto& path : library.paths) {
      std::ifstream in(path, std::ios::binary);
      // The extra parentheses around the first iterator keep this from being parsed as a function
      // declaration. Reading the file is part of the measured time.
      const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      int width = 0, height = 0;
      const auto rgb = plain_jpeg::decode(file, width, height);
      const auto capped = plain_jpeg::scale(rgb, width, height, kReplyPictureCappedWidth, kReplyPictureCappedHeight);
      // 60 on libjpeg's scale of 100 matches the quality of 0.6.
      bytes += plain_jpeg::encode(capped, kReplyPictureCappedWidth, kReplyPictureCappedHeight, 60).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReplyPictures_reference)->Name("ReplyPictures/reference")->Unit(benchmark::kMillisecond);

}  // namespace
