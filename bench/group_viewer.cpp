// Turning 20 pages of 12-megapixel album photos in the picture viewer (asset
// addresses, the default window of three pages, each page's photo at full size)
// against a plain decode and fit of the same files with the platform decoder.
// Both wait for other threads or the disk, so they are timed in real time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ImagePreviewViewController.h"
#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/system/ALAsset.h"
#include "platform/system/ALAssetsGroup.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"

namespace {

constexpr int kViewerPages = 20;
// The width also serves as the mark by which viewerPageShows knows a full-size photo, so the drawn
// picture must keep exactly this pixel width.
constexpr int kPhotoWidth = 4000, kPhotoHeight = 3000;

// A photo-like JPEG: many soft shapes, so that it decodes like a photo rather
// than a flat colour.
std::vector<uint8_t> viewerPhotoBytes() {
  // Scale 1 makes one point one pixel; at scale 2 the same size would give 8000 by 6000 pixels.
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(kPhotoWidth, kPhotoHeight), true, 1);
  CGContext& c = *UIGraphicsGetCurrentContext();
  unsigned seed = 7;
  // Unsigned arithmetic wraps, so the fixed seed gives the same sequence on each run. Which
  // argument of a call draws first is left to the compiler, so the picture may differ between
  // builds.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  c.setFillColor(UIColor::colorWithRGB255(120, 140, 160));
  c.fillRect(CGRectMake(0, 0, kPhotoWidth, kPhotoHeight));
  for (int i = 0; i < 3000; ++i) {
    c.setFillColor(UIColor::colorWithRGB255(next() % 256, next() % 256, next() % 256, 0.6));
    // Sides run from 20 to 319, and a shape starting near the right or bottom edge reaches past
    // it.
    c.fillRect(CGRectMake(next() % kPhotoWidth, next() % kPhotoHeight, 20 + next() % 300, 20 + next() % 300));
  }
  // The image has to be taken before the context ends, and c must not be used after that.
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return UIImageJPEGRepresentation(*image, 0.9);
}

struct ViewerScene {
  ViewerScene() {
    // The process id keeps two runs at the same time out of each other's album, which matters
    // because the destructor deletes the whole directory.
    home = (std::filesystem::temp_directory_path() / ("qm-bench-group-viewer-" + std::to_string(::getpid()))).string();
    AppHome::use(home);
    const std::string album = AppHome::path() + "/Media/CameraRoll";
    std::filesystem::create_directories(album);
    std::ofstream(album + "/Album.json") << "{\"name\": \"相机胶卷\", \"type\": 16, \"order\": 0}\n";
    // Encoded once and written under twenty names, so each page costs the same to decode.
    const auto bytes = viewerPhotoBytes();
    for (int i = 0; i < kViewerPages; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/IMG_%04d.JPG", i + 1);
      files.push_back(album + name);
      // The temporary stream closes at the end of the statement, so the file is complete before
      // the library lists the album.
      std::ofstream(files.back(), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ALAssetsLibrary library;
    library.enumerateGroupsWithTypes(
        ALAssetsGroupSavedPhotos,
        [this](const ALAssetsGroupPtr& group, bool&) {
          // A null group marks the end of the enumeration, as a null asset does below.
          if (!group) return;
          group->enumerateAssetsUsingBlock([this](const ALAssetPtr& asset, long, bool&) {
            if (asset) assetURLs.push_back(asset->assetURL());
          });
        },
        [](const NSError&) {});
    // Turns the main loop until the addresses have arrived. The result is not looked at here;
    // after a timeout the list is short, and the viewer benchmark checks its size.
    RunLoop::main().runUntil([this] { return assetURLs.size() == kViewerPages; }, 60);
    window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
  }
  ~ViewerScene() { std::filesystem::remove_all(home); }

  std::string home;
  // The reference reads files by path and the viewer uses assetURLs; both stand for the same
  // photos.
  std::vector<std::string> files, assetURLs;
  std::shared_ptr<UIWindow> window;
};

// The scene is made by whichever benchmark asks first, before its timing loop, and lasts until the
// program exits.
ViewerScene& viewerScene() {
  static ViewerScene s;
  return s;
}

bool viewerPageShows(const ImagePreviewViewController& viewer, int64_t index) {
  auto* page = viewer.cacheForPage(index);
  return page && page->imageView().image() && page->imageView().image()->pixelWidth() == kPhotoWidth;
}

void BM_TurnAlbumPhotos_ours(benchmark::State& state) {
  ViewerScene& s = viewerScene();
  if (s.assetURLs.size() != kViewerPages) {
    state.SkipWithError("the album did not list its photos");
    return;
  }
  for (auto _ : state) {
    auto entries = std::make_shared<std::vector<ImagePreviewEntry>>(s.assetURLs.begin(), s.assetURLs.end());
    // A new viewer for each iteration, so no page loaded by the last one is reused. It is set up
    // fully before the window receives it.
    auto viewer = std::make_shared<ImagePreviewViewController>();
    viewer->setArrPreviewImg(entries);
    viewer->setImage_url_type(ImagePreviewViewController::kAssetURLs);
    viewer->setSavePhotoEnabled(false);
    s.window->setRootViewController(viewer);
    for (int64_t page = 0; page < kViewerPages; ++page) {
      // Pages are 320 wide, like the window, so page 3 sits at offset 960. Page 0 needs no move.
      if (page > 0) viewer->pagesView().setContentOffset(CGPointMake(static_cast<CGFloat>(page) * 320, 0));
      // Waiting here before the next turn makes the time cover each photo's arrival, not just the
      // scrolling.
      if (!RunLoop::main().runUntil([&] { return viewerPageShows(*viewer, page); }, 60)) {
        state.SkipWithError("a page did not show its photo");
        return;
      }
    }
    s.window->setRootViewController(nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kViewerPages);
}
// The count is fixed at three, which makes 60 page turns in all.
BENCHMARK(BM_TurnAlbumPhotos_ours)
    ->Name("GroupViewer/turn20AlbumPhotos/ours")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_TurnAlbumPhotos_reference(benchmark::State& state) {
  ViewerScene& s = viewerScene();
  auto view = std::make_shared<UIImageView>(CGRectMake(0, 0, 320, 568));
  for (auto _ : state) {
    for (const auto& file : s.files) {
      std::ifstream in(file, std::ios::binary);
      // The extra parentheses around the first iterator keep this from being read as a function
      // declaration.
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      auto image = UIImage::imageWithData(bytes);
      if (!image) {
        state.SkipWithError("a photo did not decode");
        return;
      }
      const CGSize size = image->size();
      // The smaller ratio fits the whole photo: 320 / 4000 = 0.08 against 568 / 3000 = 0.189 gives
      // 0.08, a frame of 320 by 240.
      const float ratio = std::min(320.f / static_cast<float>(size.width), 568.f / static_cast<float>(size.height));
      view->setImage(image);
      view->setFrame(CGRectMake(0, 0, size.width * ratio, size.height * ratio));
    }
  }
  state.SetItemsProcessed(state.iterations() * kViewerPages);
}
BENCHMARK(BM_TurnAlbumPhotos_reference)
    ->Name("GroupViewer/turn20AlbumPhotos/reference")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
