// The zoomable picture page: fitting, zooming, the delegate's taps and long
// presses, and every way of getting a picture, bad ones included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ImagePreviewView.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ImageCache.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/FakeService.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/UIDriver.h"

namespace {

// Paints one flat colour at scale 1, so the picture's pixels equal the points asked for and the
// expected frames follow from `size` alone. The image has to be taken before the context is ended,
// since ending it drops the drawing.
std::shared_ptr<UIImage> pagePicture(CGSize size, int r = 90, int g = 160, int b = 220) {
  UIGraphicsBeginImageContextWithOptions(size, true, 1);
  UIGraphicsGetCurrentContext()->setFillColor(UIColor::colorWithRGB255(r, g, b));
  UIGraphicsGetCurrentContext()->fillRect(CGRectMake(0, 0, size.width, size.height));
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

// Gives real JPEG bytes as a response body. The bad-picture test cuts this same body short, so
// only the missing bytes tell a good answer from a broken one.
std::string jpegBody(CGSize size) {
  const auto bytes = UIImageJPEGRepresentation(*pagePicture(size), 0.9);
  return std::string(bytes.begin(), bytes.end());
}

class PageEvents : public ImagePreviewViewDelegate {
 public:
  void tapGesture(UIGestureRecognizer&) override { ++taps; }
  void longPressGesture(UIGestureRecognizer&) override { ++presses; }
  int taps = 0, presses = 0;
};

// The window, the app's home and the events live as long as the fixture, so the delegate outlasts
// the pages a test makes.
class ImagePreviewViewTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs without its scratch home.
  void SetUp() override { ASSERT_TRUE(home.ok()); }
  // The page comes back without a picture, with its kind already set, because the kind has to be
  // known before an address is given. It is put into the window so that the driver's touches can
  // reach it.
  std::shared_ptr<ImagePreviewView> page(int32_t kind = ImagePreviewView::kNetworkURL) {
    auto p = ImagePreviewView::create(CGRectMake(0, 0, 320, 568));
    p->setImage_url_type(kind);
    p->setDelegate(events);
    ui.window().addSubview(p);
    return p;
  }
  // Waits until the page shows a picture other than none.
  bool shows(ImagePreviewView& p) {
    return RunLoop::main().runUntil([&] { return p.imageView().image() != nullptr; });
  }
  UIDriver ui;
  ScratchAppHome home{"qm-group-page"};
  std::shared_ptr<PageEvents> events = std::make_shared<PageEvents>();
};

}  // namespace

TEST_F(ImagePreviewViewTest, PicturesAreFittedAndADoubleTapZoomsRoundTheTapAndBack) {
  auto p = page();
  // 640 × 240 is halved to the width of 320, giving 320 × 120, and (568 - 120) / 2 = 224 centres
  // it down the page.
  p->setImageWithImage(pagePicture(CGSizeMake(640, 240)));
  EXPECT_EQ(p->imageView().frame(), CGRectMake(0, 224, 320, 120)) << "wide: the page's width, centred";
  // Here the height is the limit: 568 / 400 = 1.42 makes the width 142, and (320 - 142) / 2 = 89
  // centres it across.
  p->setImageWithImage(pagePicture(CGSizeMake(100, 400)));
  EXPECT_EQ(p->imageView().frame(), CGRectMake(89, 0, 142, 568)) << "tall: the page's height, centred";

  ui.doubleTap(CGPointMake(200, 300));
  ui.advance(1.0);
  EXPECT_EQ(p->zoomView().zoomScale(), 2.0);
  // The 50-point square round the tap fills what a scale of 2 allows: the tap's
  // height is in the middle of the page; the narrower picture stays centred across.
  const CGPoint offset = p->zoomView().contentOffset();
  // 2 × 300 - 284 = 316. Across, the picture is 2 × 142 = 284 points wide, still less than 320, so
  // there is nothing to scroll and the offset stays 0.
  EXPECT_NEAR(offset.y, 2 * 300 - 568 / 2, 1);
  EXPECT_EQ(offset.x, 0);
  EXPECT_NEAR(p->imageView().center().x, 160, 0.5);
  ui.doubleTap(CGPointMake(200, 300));
  ui.advance(1.0);
  EXPECT_EQ(p->zoomView().zoomScale(), 1.0);
  EXPECT_EQ(events->taps, 0) << "double taps are no single taps";

  // Time passes before the count is read, so that a tap held back in case a second one follows can
  // still be reported.
  ui.tap(CGPointMake(100, 100));
  ui.advance(1.0);
  EXPECT_EQ(events->taps, 1);
  // A long press recogniser reports more than one state, the beginning and the end among them.
  // Holding for two seconds and letting go covers both, and the count must still be 1.
  ui.longPress(CGPointMake(100, 100), 2.0);
  ui.advance(1.0);
  EXPECT_EQ(events->presses, 1) << "once, when the press begins";
}

TEST_F(ImagePreviewViewTest, ACachedPictureShowsWithoutTheSpinnerAndADownloadIsKeptOnDiskOnly) {
  FakeService service;
  const std::string cachedUrl = service.url("/pics/cached.jpg");
  // Only the disk holds the picture, and the service is given no answer for this address. The
  // empty request list below then proves that the page got it without the network.
  ASSERT_TRUE(ImageCache::sharedImageCache().storeImage(pagePicture(CGSizeMake(300, 200)), cachedUrl,
                                                        ImageCacheStore::DiskOnly));
  auto cached = page();
  cached->setImageUrl(cachedUrl);
  EXPECT_FALSE(cached->activityView().isAnimating());
  ASSERT_TRUE(shows(*cached));
  EXPECT_FALSE(cached->activityView().isAnimating()) << "no spinner for a cached picture";
  EXPECT_TRUE(service.requests().empty());

  service.on("/pics/new.jpg", FakeService::Answer{200, jpegBody(CGSizeMake(400, 300)), "image/jpeg"});
  const std::string newUrl = service.url("/pics/new.jpg");
  auto fresh = page(ImagePreviewView::kNetworkURLFromDictionary);
  fresh->setImageUrl(newUrl);
  // The spinner is waited for before the picture. In the other order the download could be over
  // before anyone looked, and the spinner would never be seen.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return fresh->activityView().isAnimating(); }));
  ASSERT_TRUE(shows(*fresh));
  EXPECT_FALSE(fresh->activityView().isAnimating());
  EXPECT_TRUE(fresh->activityView().isHidden());
  // 400 × 300 is scaled by 0.8 to 320 × 240, and (568 - 240) / 2 = 164.
  EXPECT_EQ(fresh->imageView().frame(), CGRectMake(0, 164, 320, 240));
  // The disk copy has to be there before memory is looked at. An empty memory cache any earlier
  // could just mean that nothing had been stored yet.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return ImageCache::sharedImageCache().diskImageExists(newUrl); }));
  EXPECT_TRUE(RunLoop::main().runUntil(
      [&] { return ImageCache::sharedImageCache().imageFromMemoryForKey(newUrl) == nullptr; }));

  auto empty = page();
  // The run loop is not turned here, so an empty address must leave the page without picture or
  // spinner by the time the call returns.
  empty->setImageUrl("");
  EXPECT_EQ(empty->imageView().image(), nullptr);
  EXPECT_FALSE(empty->activityView().isAnimating());
}

TEST_F(ImagePreviewViewTest, BadPicturesEndWithThePlaceholderNeverASpinningPage) {
  FakeService service;
  const std::string whole = jpegBody(CGSizeMake(400, 300));
  service.on("/bad/truncated.jpg", FakeService::Answer{200, whole.substr(0, 200), "image/jpeg"});
  service.on("/bad/empty.jpg", FakeService::Answer{200, "", "image/jpeg"});
  service.onText("/bad/missing.jpg", "no such picture", 404);
  const auto placeholder = UIImage::imageNamed(ImagePreviewView::kPlaceholder);
  // A page that has no picture yet also answers null, so a missing placeholder image would let
  // every wait below succeed at once.
  ASSERT_NE(placeholder, nullptr);
  for (const char* path : {"/bad/truncated.jpg", "/bad/empty.jpg", "/bad/missing.jpg"}) {
    auto p = page();
    p->setImageUrl(service.url(path));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return p->imageView().image() == placeholder; })) << path;
    EXPECT_FALSE(p->activityView().isAnimating()) << path;
    // All pages have the same frame, so each one is taken away before the next is added.
    p->removeFromSuperview();
  }
  auto asset = page(ImagePreviewView::kAssetURL);
  asset->setImageUrl("assets-library://asset/asset.JPG?id=NO-SUCH-PICTURE&ext=JPG");
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return asset->imageView().image() == placeholder; }));
  auto bytes = page();
  // No wait follows: data that can't be decoded has to put the placeholder up before the call
  // returns.
  bytes->setImageData({0xff, 0xd8, 0xff, 0xe0, 0x00});
  EXPECT_EQ(bytes->imageView().image(), placeholder);
}

TEST_F(ImagePreviewViewTest, AnAlbumPictureIsShownFromItsAssetAddress) {
  ALAssetsLibrary library;
  std::string assetURL;
  library.writeImageToSavedPhotosAlbum(pagePicture(CGSizeMake(200, 400), 240, 200, 80), ALAssetOrientationUp,
                                       [&](const std::string& url, const std::optional<NSError>&) { assetURL = url; });
  // The callback writes into a local by reference, so the test must not go on before it has run. A
  // save that yields no address ends the test here.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !assetURL.empty(); }));
  auto p = page(ImagePreviewView::kAssetURL);
  p->setImageUrl(assetURL);
  ASSERT_TRUE(shows(*p));
  EXPECT_EQ(p->imageView().image()->size(), CGSizeMake(200, 400));
  // 568 / 400 = 1.42 makes the width 284, and (320 - 284) / 2 = 18. The image itself keeps its 200
  // × 400; only the view is scaled.
  EXPECT_EQ(p->imageView().frame(), CGRectMake(18, 0, 284, 568));
}
