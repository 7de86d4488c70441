/*
 * Checks pictures from bytes to pixels: encoding and decoding, the size limits that apply before
 * decoding, named pictures and their cache, and the drawing of pictures and paths into a bitmap.
 * Most tests paint a small picture with the helper, pass it through the code under test and read
 * single pixels back. Expected values are exact for flat colours and lossless formats, and ranges
 * where compression or blending may vary. Tests that change the current device profile or the main
 * bundle restore it, since both are shared by the process.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "platform/core/DeviceProfile.h"
#include "platform/core/NSBundle.h"
#include "platform/media/KitImage.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

namespace {
std::shared_ptr<UIImage> drawn(CGSize size, CGFloat scale, const std::function<void(CGContext&)>& draw) {
  // The context is not opaque, so pixels that are not painted keep an alpha of 0, which several
  // tests rely on. The image has to be taken before the context is ended.
  UIGraphicsBeginImageContextWithOptions(size, false, scale);
  draw(*UIGraphicsGetCurrentContext());
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}
}  // namespace

TEST(Image, BitmapContextsAndEncodings) {
  auto image = drawn({10, 5}, 2, [](CGContext& c) {
    c.setFillColor(UIColor::redColor());
    c.fillRect(CGRectMake(0, 0, 5, 5));
    c.setFillColor(UIColor::blueColor().colorWithAlphaComponent(0.5));
    c.fillRect(CGRectMake(5, 0, 5, 5));
  });
  // The helper has ended its context, and there was none below it.
  EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), CGSizeMake(10, 5));
  EXPECT_EQ(image->scale(), 2);
  EXPECT_EQ(image->pixelWidth(), 20);
  EXPECT_EQ(image->pixelAt(2, 2), (UIImage::RGBA{255, 0, 0, 255}));

  auto png = UIImagePNGRepresentation(*image);
  auto back = UIImage::imageWithData(png, 2);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixelAt(2, 2), (UIImage::RGBA{255, 0, 0, 255}));
  // Half opacity is 127.5 of 255, rounded up to 128.
  EXPECT_EQ(back->pixelAt(15, 2).a, 128);

  auto jpeg = UIImageJPEGRepresentation(*image, 0.9);
  auto decoded = UIImage::imageWithData(jpeg);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixelWidth(), 20);
  // JPEG is lossy, so the red is only held to a lower bound.
  EXPECT_GT(decoded->pixelAt(2, 2).r, 230);
  EXPECT_LT(UIImageJPEGRepresentation(*image, 0.1).size(), jpeg.size());
}

TEST(Image, JpegOrientationComesFromExif) {
  auto jpeg = UIImageJPEGRepresentation(*UIImage::imageWithPixelSize(8, 4), 0.8);
  // An APP1 segment with a big-endian TIFF header and one IFD entry: orientation 6.
  std::vector<uint8_t> app1 = {0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8,
                               0,    1,    1, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0};
  // The segment goes right after the two-byte start marker, ahead of the picture's own segments.
  // Its length of 34 counts the length field itself: 2 bytes, then 6 of Exif signature, 8 of TIFF
  // header, 2 of entry count, 12 for the entry and 4 for the next directory's offset.
  std::vector<uint8_t> tagged(jpeg.begin(), jpeg.begin() + 2);
  tagged.insert(tagged.end(), app1.begin(), app1.end());
  tagged.insert(tagged.end(), jpeg.begin() + 2, jpeg.end());
  auto image = UIImage::imageWithData(tagged);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->imageOrientation(), UIImageOrientationRight);
  EXPECT_EQ(image->size(), CGSizeMake(4, 8));  // shown upright: turned a quarter
  EXPECT_EQ(UIImage::imageWithData(jpeg)->imageOrientation(), UIImageOrientationUp);
}

TEST(Image, RefusesBrokenAndHugePictures) {
  EXPECT_EQ(UIImage::imageWithData({}), nullptr);
  EXPECT_EQ(UIImage::imageWithData({1, 2, 3, 4}), nullptr);
  // A PNG header announcing 30,000 × 30,000 pixels is refused before decoding.
  std::vector<uint8_t> huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                               0,    0,   0x75, 0x30, 0,   0,   0x75, 0x30, 8, 6, 0, 0, 0};
  EXPECT_EQ(UIImage::imageWithData(huge), nullptr);
  auto jpeg = UIImageJPEGRepresentation(*UIImage::imageWithPixelSize(64, 64), 0.8);
  jpeg.resize(jpeg.size() / 2);  // truncated
  auto partial = UIImage::imageWithData(jpeg);
  // Both outcomes are accepted for half a file: no picture, or one of the full announced width.
  if (partial) {
    EXPECT_EQ(partial->pixelWidth(), 64);  // libjpeg may fill the rest
  }
  jpeg.resize(20);
  EXPECT_EQ(UIImage::imageWithData(jpeg), nullptr);
}

TEST(Image, HeadersTellTheSizeWithoutDecoding) {
  auto png = UIImagePNGRepresentation(*UIImage::imageWithPixelSize(7, 5));
  auto jpeg = UIImageJPEGRepresentation(*UIImage::imageWithPixelSize(9, 4), 0.8);
  // Width and height differ in both pictures, so swapped values would be noticed.
  for (const auto& [bytes, width, height] :
       {std::tuple{png, 7, 5}, std::tuple{jpeg, 9, 4}}) {
    auto size = UIImage::pixelSizeOfData(bytes);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, width);
    EXPECT_EQ(size->height, height);
  }
  // The first 20 bytes of a PNG are the signature, the chunk's length and type, and the width; the
  // height is missing.
  EXPECT_FALSE(UIImage::pixelSizeOfData(std::vector<uint8_t>(png.begin(), png.begin() + 20)));
  EXPECT_FALSE(UIImage::pixelSizeOfData(std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20)));
  EXPECT_FALSE(UIImage::pixelSizeOfData({'G', 'I', 'F', '8', '9', 'a'}));
  // Exactly 64 x 1024 x 1024 pixels, with the longest side allowed, so both limits are inclusive.
  // One more pixel on the side is refused even at a height of 1.
  EXPECT_TRUE(UIImage::decodersAccept({16384, 4096}));
  EXPECT_FALSE(UIImage::decodersAccept({16385, 1}));
  EXPECT_FALSE(UIImage::decodersAccept({10000, 10000}));  // over 64 Mpixels
  EXPECT_FALSE(UIImage::decodersAccept({0, 10}));
}

TEST(Image, EveryMediaFormatDecodesUnderTheSameCap) {
  // A 24-bit BMP (stored bottom row first) of a red top row over a green one.
  KitImage kit = KitImage::create(3, 2, 24);
  // Row 0 is the bottom row and each pixel is stored blue, green, red: offset 2 makes the top row
  // red, offset 1 the bottom row green.
  for (int x = 0; x < 3; ++x) kit.row(1)[x * 3 + 2] = 255, kit.row(0)[x * 3 + 1] = 255;
  std::vector<uint8_t> bmp = kit.encodeBmp();
  auto image = UIImage::imageWithData(bmp);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelAt(1, 0), (UIImage::RGBA{255, 0, 0, 255}));
  EXPECT_EQ(image->pixelAt(1, 1), (UIImage::RGBA{0, 255, 0, 255}));
  // The same file claiming 40,000 × 40,000 pixels.
  const int32_t side = 40000;
  // A BMP keeps its width at byte 18 and its height at byte 22, as 32-bit little-endian numbers;
  // the plain copy relies on a little-endian machine.
  std::memcpy(&bmp[18], &side, 4);
  std::memcpy(&bmp[22], &side, 4);
  // The header can still be read, so it is the limit that turns the picture down: 1.6 billion
  // pixels.
  ASSERT_TRUE(UIImage::pixelSizeOfData(bmp));
  EXPECT_FALSE(UIImage::decodersAccept(*UIImage::pixelSizeOfData(bmp)));
  EXPECT_EQ(UIImage::imageWithData(bmp), nullptr);
}

// A picture file is read whole; a missing file, a folder and an empty file give none.
TEST(Image, PictureFilesAreReadWhole) {
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / ("qm-image-files-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto image = drawn({40, 30}, 1, [](CGContext& c) {
    c.setFillColor(UIColor::greenColor());
    c.fillRect(CGRectMake(0, 0, 40, 30));
    c.setFillColor(UIColor::redColor());
    // The red square fills the last corner, so the pixel read from it below is right only if the
    // end of the file was read too.
    c.fillRect(CGRectMake(30, 20, 10, 10));
  });
  ASSERT_TRUE(image);
  const std::vector<uint8_t> png = UIImagePNGRepresentation(*image);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before it is read.
  std::ofstream(folder / "picture.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                  static_cast<std::streamsize>(png.size()));
  std::ofstream(folder / "empty.png").close();

  auto read = UIImage::imageWithContentsOfFile((folder / "picture.png").string());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->pixelWidth(), 40);
  EXPECT_EQ(read->pixelAt(35, 25), (UIImage::RGBA{255, 0, 0, 255}));  // the last rows came too
  // Joining an empty name to the folder gives the folder itself.
  for (const char* name : {"missing.png", "empty.png", ""}) {
    EXPECT_EQ(UIImage::imageWithContentsOfFile((folder / name).string()), nullptr) << name;
  }
  std::filesystem::remove_all(folder);
}

TEST(Image, NamedResourcesPreferTheScreensScale) {
  auto image = UIImage::imageNamed("ui_frame_sample");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->scale(), 2);
  EXPECT_EQ(image->size(), CGSizeMake(30, 30));
  // Comparing the pointers shows that the second lookup returns the same object and does not load
  // a copy.
  EXPECT_EQ(UIImage::imageNamed("ui_frame_sample.png"), UIImage::imageNamed("ui_frame_sample.png"));
  EXPECT_EQ(UIImage::imageNamed("no_such_picture"), nullptr);
  EXPECT_EQ(UIImage::imageNamed("../CMakeLists.txt"), nullptr);  // never outside the bundle
  DeviceProfile::setCurrent(DeviceProfile::iPhone4S());
  EXPECT_EQ(UIScreen::mainScreen().bounds(), CGRectMake(0, 0, 320, 480));
  DeviceProfile::reset();
}

// The named pictures' cache: a small one stays for good; a large one (a bar's
// background, a launch picture) only while something holds it, so the screen that
// showed it takes it along.
TEST(Image, ALargeNamedPictureIsCachedOnlyWhileItIsHeld) {
  namespace fs = std::filesystem;
  const fs::path bundle = fs::temp_directory_path() / ("qm-named-pictures-" + std::to_string(::getpid()));
  fs::create_directories(bundle);
  struct Case {
    const char* name;
    CGSize size;  // in points, at scale 1
    bool keptWhenReleased;
  };
  // The sizes close in on the cache's limit: 128 x 128 is 16,384 pixels and stays, 320 x 64 is
  // 20,480 and goes.
  const Case cases[] = {{"small_icon", {40, 40}, true},
                        {"cell_accessory", {128, 128}, true},
                        {"bar_background", {320, 64}, false},
                        {"launch_picture", {320, 568}, false}};
  for (const Case& c : cases) {
    const auto picture = drawn(c.size, 1, [](CGContext& g) {
      g.setFillColor(UIColor::redColor());
      g.fillRect(CGRectMake(0, 0, 8, 8));
    });
    const std::vector<uint8_t> png = UIImagePNGRepresentation(*picture);
    std::ofstream(bundle / (std::string(c.name) + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  const std::string original = NSBundle::mainBundle().bundlePath();
  NSBundle::setMainBundlePath(bundle.string());
  for (const Case& c : cases) {
    auto image = UIImage::imageNamed(c.name);
    ASSERT_TRUE(image) << c.name;
    EXPECT_EQ(UIImage::imageNamed(c.name), image) << c.name << ": one picture while it is held";
    // The weak pointer does not keep the picture alive. After the reset below, only a reference
    // held by the cache itself can.
    const std::weak_ptr<UIImage> held = image;
    image.reset();
    EXPECT_EQ(!held.expired(), c.keptWhenReleased) << c.name;
    auto again = UIImage::imageNamed(c.name);
    ASSERT_TRUE(again) << c.name << ": read again after it went";
    EXPECT_EQ(again->pixelAt(1, 1), (UIImage::RGBA{255, 0, 0, 255})) << c.name;
  }
  // The first bundle is put back before the temporary one is deleted.
  NSBundle::setMainBundlePath(original);
  fs::remove_all(bundle);
}

// A desktop window of scale 1 on a screen under 1,136 pixels: pictures drawn for
// scale 2 only show at their point size all the same.
TEST(Image, NamedResourcesFallBackToTheNearestScale) {
  DeviceProfile::setCurrent(DeviceProfile::simulator(320, 568, 1));
  auto image = UIImage::imageNamed("global_table_accessory");
  // The profile is reset before the assertion, because a failed one leaves the test at once and
  // later tests would run on the small screen.
  DeviceProfile::reset();
  ASSERT_TRUE(image) << "only global_table_accessory@2x.png is in the bundle";
  EXPECT_EQ(image->scale(), 2);
  EXPECT_EQ(image->size().width * 2, static_cast<CGFloat>(image->pixelWidth()));
}

TEST(Image, ResizableImagesKeepTheirCaps) {
  auto frame = UIImage::imageNamed("ui_frame_sample");
  ASSERT_TRUE(frame);
  auto stretched = frame->resizableImageWithCapInsets({4, 4, 4, 4}, UIImageResizingModeStretch);
  auto out = drawn({100, 40}, 2, [&](CGContext& c) { stretched->drawInContext(c, CGRectMake(0, 0, 100, 40)); });
  // The 4-point frame stays 8 pixels wide at every edge; the middle stretches.
  EXPECT_EQ(out->pixelAt(2, 40), (UIImage::RGBA{20, 90, 200, 255}));
  // The output is 200 pixels wide, so column 197 lies in the right-hand cap, which covers the last
  // 8.
  EXPECT_EQ(out->pixelAt(197, 40), (UIImage::RGBA{20, 90, 200, 255}));
  EXPECT_EQ(out->pixelAt(100, 40), (UIImage::RGBA{200, 225, 255, 255}));
  // Row 12 is already past the top cap of 8 pixels.
  EXPECT_EQ(out->pixelAt(100, 12), (UIImage::RGBA{200, 225, 255, 255}));

  // Rotated pictures draw upright: a "left" picture is as wide as the bitmap is high.
  auto wide = drawn({4, 2}, 1, [](CGContext& c) {
    c.setFillColor(UIColor::redColor());
    c.fillRect(CGRectMake(0, 0, 1, 2));
  });
  auto left = UIImage::imageWithImage(*wide, 1, UIImageOrientationLeft);
  EXPECT_EQ(left->size(), CGSizeMake(2, 4));
  auto upright = drawn({2, 4}, 1, [&](CGContext& c) { left->drawInContext(c, CGRectMake(0, 0, 2, 4)); });
  EXPECT_EQ(upright->pixelAt(0, 3).r, 255);  // the red column became the bottom row
  EXPECT_EQ(upright->pixelAt(0, 0).a, 0);
}

// The context's interpolation quality picks how a drawn picture is resampled; it
// is part of the graphics state.
TEST(Image, InterpolationQualityPicksTheResampling) {
  auto pair = drawn({2, 1}, 1, [](CGContext& c) {
    c.setFillColor(UIColor::blackColor());
    c.fillRect(CGRectMake(0, 0, 1, 1));
    c.setFillColor(UIColor::whiteColor());
    c.fillRect(CGRectMake(1, 0, 1, 1));
  });
  const auto enlarged = [&](CGInterpolationQuality quality) {
    return drawn({8, 1}, 1, [&](CGContext& c) {
      // Each bitmap context starts with the default quality, so a setting from an earlier call
      // does not carry over.
      EXPECT_EQ(c.interpolationQuality(), kCGInterpolationDefault);
      c.setInterpolationQuality(quality);
      pair->drawInContext(c, CGRectMake(0, 0, 8, 1));
    });
  };
  const auto nearest = enlarged(kCGInterpolationNone);
  // Two pixels spread over eight put the edge between columns 3 and 4; without interpolation both
  // stay pure black and white.
  EXPECT_EQ(nearest->pixelAt(3, 0), (UIImage::RGBA{0, 0, 0, 255}));
  EXPECT_EQ(nearest->pixelAt(4, 0), (UIImage::RGBA{255, 255, 255, 255}));
  for (const auto quality : {kCGInterpolationLow, kCGInterpolationDefault}) {
    const auto blended = enlarged(quality);
    // A linear blend would put column 3 at about 96: its centre falls at 0.875 in the source,
    // 0.375 of the way from the black centre to the white one. The wide bounds leave room for
    // other filters.
    EXPECT_GT(blended->pixelAt(3, 0).r, 20) << quality;
    EXPECT_LT(blended->pixelAt(3, 0).r, 235) << quality;
  }

  drawn({1, 1}, 1, [](CGContext& c) {
    c.setInterpolationQuality(kCGInterpolationLow);
    c.saveGState();
    c.setInterpolationQuality(kCGInterpolationNone);
    EXPECT_EQ(c.interpolationQuality(), kCGInterpolationNone);
    c.restoreGState();
    EXPECT_EQ(c.interpolationQuality(), kCGInterpolationLow);
  });
}

TEST(Drawing, PathsGradientsAndClips) {
  auto image = drawn({40, 40}, 1, [](CGContext& c) {
    c.saveGState();
    // The clip is set inside a saved state; without the restore, the circle and the dashed line,
    // both right of x = 20, would not be drawn.
    c.clipToRect(CGRectMake(0, 0, 20, 40));
    c.drawLinearGradient({{UIColor::blackColor(), UIColor::whiteColor()}, {}}, {0, 0}, {0, 40});
    c.restoreGState();
    auto path = UIBezierPath::bezierPathWithArcCenter({30, 30}, 8, 0, 2 * M_PI, true);
    c.addPath(*path);
    c.setFillColor(UIColor::greenColor());
    c.fillPath();
    c.setStrokeColor(UIColor::blueColor());
    c.setLineWidth(2);
    // From x = 21 the dash paints 21 to 23 and leaves 23 to 25 open, so pixel 22 is blue and pixel
    // 24 is empty. At 2 points wide the line covers rows 1 and 2.
    c.setLineDash(0, {2, 2});
    c.beginPath();
    c.moveToPoint(21, 2);
    c.addLineToPoint(39, 2);
    c.strokePath();
  });
  // The gradient runs from black at the top to white at the bottom: near row 2 it is about 16,
  // near row 38 about 245.
  EXPECT_LT(image->pixelAt(10, 2).r, 30);
  EXPECT_GT(image->pixelAt(10, 38).r, 225);
  EXPECT_EQ(image->pixelAt(30, 10).a, 0);  // outside the clip, above the circle
  EXPECT_EQ(image->pixelAt(30, 30), (UIImage::RGBA{0, 255, 0, 255}));
  EXPECT_EQ(image->pixelAt(22, 2).b, 255);
  EXPECT_EQ(image->pixelAt(24, 2).a, 0);  // a gap of the dash
  EXPECT_TRUE(UIBezierPath::bezierPathWithRoundedRect(CGRectMake(0, 0, 20, 20), 5)->containsPoint({10, 10}));
  // The corner's arc has its centre at (5, 5). The point lies 4.5 away on both axes, about 6.4 in
  // all, which is beyond the radius of 5.
  EXPECT_FALSE(UIBezierPath::bezierPathWithRoundedRect(CGRectMake(0, 0, 20, 20), 5)->containsPoint({0.5, 0.5}));
}
