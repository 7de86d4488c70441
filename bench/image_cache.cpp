// Filling 200 image cells from the image cache: from memory (the picture shows
// at once, the completion follows on the main queue) and from disk (read and
// decoded on a global queue). Pictures are 80 x 80 pixel PNGs; the addresses are
// never asked, since every picture is cached.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ImageCache.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIImageView.h"

namespace {

constexpr int kCells = 200;

struct Scene {
  Scene() {
    home = (std::filesystem::temp_directory_path() / ("qm-bench-image-cache-" + std::to_string(::getpid()))).string();
    AppHome::use(home);
    auto png = UIImagePNGRepresentation(*UIImage::imageWithPixelSize(80, 80));
    for (int i = 0; i < kCells; ++i) {
      urls.push_back("http://127.0.0.1:9/cell/" + std::to_string(i) + ".png");
      ImageCache::sharedImageCache().storeImage(UIImage::imageWithData(png), png, urls.back());
      cells.push_back(std::make_shared<UIImageView>(CGRectMake(0, 0, 40, 40)));
    }
  }
  ~Scene() {
    ImageCache::sharedImageCache().clearMemory();
    std::filesystem::remove_all(home);
  }

  void fillAll() {
    int done = 0;
    for (int i = 0; i < kCells; ++i) {
      setImageWithURL(*cells[i], urls[i], placeholder, 0, [&done](const WebImageResult&) { ++done; });
    }
    RunLoop::main().runUntil([&] { return done == kCells; }, 60);
  }

  std::string home;
  std::vector<std::string> urls;
  std::vector<std::shared_ptr<UIImageView>> cells;
  UIImagePtr placeholder = UIImage::imageWithPixelSize(1, 1);
};

Scene& scene() {
  static Scene s;
  return s;
}

void BM_FillCellsFromMemory(benchmark::State& state) {
  Scene& s = scene();
  s.fillAll();  // every picture in memory
  for (auto _ : state) s.fillAll();
  state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_FillCellsFromMemory)->Unit(benchmark::kMillisecond);

void BM_FillCellsFromDisk(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    state.PauseTiming();
    ImageCache::sharedImageCache().clearMemory();
    state.ResumeTiming();
    s.fillAll();
  }
  state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_FillCellsFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace
