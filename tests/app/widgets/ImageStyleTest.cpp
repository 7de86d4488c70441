/*
 * Covers two separate helpers. MyImageStyle turns a picture into one that fills or fits a given
 * box, checked by result size and by pixel colour. RemoteImageManager stores pictures by key and
 * downloads them for a delegate, checked against a fake server; its answers arrive later, so each
 * download is followed by a wait before the counts are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/widgets/MyImageStyle.h"
#include "app/widgets/RemoteImageManager.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ImageCache.h"
#include "platform/kits/WebImageManager.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "tests/platform/kits/ImageKitFixture.h"
#include "tests/support/ScratchAppHome.h"

namespace {

// A picture at scale 1 whose left half is red and right half blue.
UIImagePtr styleHalves(CGFloat width, CGFloat height) {
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(width, height), true, 1);
  CGContext* c = UIGraphicsGetCurrentContext();
  c->setFillColor(UIColor::redColor());
  c->fillRect(CGRectMake(0, 0, width / 2, height));
  c->setFillColor(UIColor::blueColor());
  c->fillRect(CGRectMake(width / 2, 0, width / 2, height));
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

// A missing image becomes -1 x -1, a size no case expects, so it fails as a mismatch instead of a
// null access.
CGSize sizeOf(const UIImagePtr& image) { return image ? image->size() : CGSizeMake(-1, -1); }

// Counts both outcomes and keeps the last image, so a test can wait for either one and then check
// which came.
class DownloadRecorder : public RemoteImageManagerDelegate {
 public:
  void webImageManagerDidFinishWithImage(WebImageManager&, const UIImagePtr& image, const std::string&) override {
    ++finished;
    // this-> is needed: the parameter has the same name and hides the member.
    this->image = image;
  }
  void webImageManagerDidFailWithError(WebImageManager&, const WebImageError&, const std::string&) override { ++failed; }
  int finished = 0, failed = 0;
  UIImagePtr image;
};

}  // namespace

TEST(MyImageStyle, FittingRules) {
  const MyImageStyle style;
  auto small = UIImage::imageWithPixelSize(40, 30);
  // A small picture comes back as the same object, not enlarged to the box.
  EXPECT_EQ(style.imageThatBestFit(small, {200, 200}, false), small);
  EXPECT_EQ(style.imageThatBestFitWithOutSplitImage(small, {200, 200}, false), small);
  EXPECT_NE(style.imageThatBestFit(UIImage::imageWithPixelSize(80, 30), {200, 200}, false),
            nullptr);  // wide enough to be scaled

  struct Case {
    const char* rule;
    UIImagePtr result;
    CGSize expected;
  };
  auto wide = styleHalves(400, 200);
  // Filling uses the larger factor and cuts, fitting the smaller: 400 x 200 in 100 x 100 becomes
  // 200 x 100 cut to 100 x 100, or 100 x 50. In a 300 x 100 box the height decides, with 0.5
  // against 0.75. The float nearest to 1/3 lies slightly above it, so 300 times it is just over
  // 100 and rounds up to 101, and 33.3 to 34. The flag for scale 2 doubles both sides.
  const Case cases[] = {
      {"fill", style.imageThatBestFit(wide, {100, 100}, false), {100, 100}},
      {"fit without a cut", style.imageThatBestFitWithOutSplitImage(wide, {100, 100}, false), {100, 50}},
      {"single-precision factor", style.imageThatBestFitWithOutSplitImage(UIImage::imageWithPixelSize(300, 100), {100, 100}, false),
       {101, 34}},
      {"fit inside", style.imageThatAspectFit(wide, {100, 100}), {100, 50}},
      {"fit inside a tall box", style.imageThatAspectFit(wide, {300, 100}), {200, 100}},
      {"fit to a height", style.imageThatAspectFitFixedHeight(wide, 50, false), {100, 50}},
      {"fit to a height at scale 2", style.imageThatAspectFitFixedHeight(wide, 50, true), {200, 100}},
      {"fill at scale 2", style.imageThatBestFit(wide, {100, 100}, true), {200, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(sizeOf(c.result), c.expected);
  }

  // The fill cuts the middle out of the 200 x 100 copy: half red, half blue.
  auto filled = style.imageThatBestFit(wide, {100, 100}, false);
  ASSERT_NE(filled, nullptr);
  // x 10 of the cut is x 60 of the copy, left of its border at 100; x 90 is x 140, to the right.
  EXPECT_GT(filled->pixelAt(10, 50).r, 200);
  EXPECT_GT(filled->pixelAt(90, 50).b, 200);

  // Results beyond 5,000 x 8,000 cannot be drawn.
  EXPECT_EQ(style.imageThatBestFit(UIImage::imageWithPixelSize(3000, 3000), {6000, 9000}, false), nullptr);
  // The height of 6000 would pass, but the width exceeds 5000; one side over the limit is enough.
  EXPECT_EQ(style.imageThatAspectFit(UIImage::imageWithPixelSize(100, 100), {6000, 6000}), nullptr);
}

class RemoteImageManagerTest : public ImageKitFixture {
 protected:
  // As a member of the derived fixture it is built after ImageKitFixture and destroyed before it.
  ScratchAppHome home;
};

TEST_F(RemoteImageManagerTest, CacheByKeyAndDownloadsReportedToTheDelegate) {
  EXPECT_EQ(RemoteImageManager::imageFromCacheForKey("lq_never-stored"), nullptr);
  auto picture = UIImage::imageWithPixelSize(6, 4);
  RemoteImageManager::storeImage(picture, "lq_photo.jpg");
  // Answered from memory, hence the same object.
  EXPECT_EQ(RemoteImageManager::imageFromCacheForKey("lq_photo.jpg"), picture);
  // With memory emptied the next lookup has to read the file, which gives a new object; the pixel
  // width is compared instead of the pointer.
  ImageCache::sharedImageCache().clearMemory();
  auto fromDisk = RemoteImageManager::imageFromCacheForKey("lq_photo.jpg");
  ASSERT_NE(fromDisk, nullptr);
  EXPECT_EQ(fromDisk->pixelWidth(), 6);
  EXPECT_GT(RemoteImageManager::imageCacheSize(), 0u);

  server.on("/mid.png", image_kit_test::pngAnswer(12, 10));
  auto good = std::make_shared<DownloadRecorder>();
  auto running = RemoteImageManager::downloadImageWithURL(server.url("/mid.png"), 0, good);
  EXPECT_NE(running, nullptr);
  // Ends on either outcome, so a failed download shows up in the counts below rather than as an
  // endless wait.
  waitFor([&] { return good->finished + good->failed > 0; });
  EXPECT_EQ(good->finished, 1);
  EXPECT_EQ(good->failed, 0);
  ASSERT_NE(good->image, nullptr);
  EXPECT_EQ(good->image->pixelWidth(), 12);

  auto bad = std::make_shared<DownloadRecorder>();
  RemoteImageManager::downloadWithURL(server.url("/missing.png"), bad);  // the fake answers 404
  waitFor([&] { return bad->finished + bad->failed > 0; });
  // Lets queued work finish before the counts are read, so a second report for the same failure
  // would be noticed.
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(bad->failed, 1);
  EXPECT_EQ(bad->finished, 0);

  // A delegate that answers neither operation is simply not called.
  RemoteImageManager::downloadWithURL(server.url("/missing-too.png"), std::make_shared<RemoteImageManagerDelegate>());
  // There is no recorder to wait on here, so the end of the transfers marks the point by which a
  // call would have come.
  waitFor([] { return WebImageManager::shared().runningTransfers() == 0; });

  bool cleared = false;
  ImageCache::sharedImageCache().clearDisk([&] { cleared = true; });
  RemoteImageManager::clearImageCache();
  waitFor([&] { return cleared; });
  // clearImageCache takes no callback, so its effect is awaited by asking for the size.
  waitFor([] { return RemoteImageManager::imageCacheSize() == 0; });
}
