/*
 * Checks the helpers that stretch, crop and square an image. Two-coloured source pictures show
 * through single pixels which part of the source ended up where, and a null result stands for a
 * size or area that cannot be served.
 */
#include <gtest/gtest.h>

#include "app/widgets/ImageCategory.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"

namespace {

// A picture of `w` x `h` pixels at scale 1: red on the left half, blue on the right.
UIImagePtr categoryHalves(int w, int h) {
  // Opens a context that must be closed again below; the image is taken while it is still open.
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(w, h), true, 1);
  CGContext* c = UIGraphicsGetCurrentContext();
  c->setFillColor(UIColor::redColor());
  c->fillRect(CGRectMake(0, 0, w / 2.0, h));
  c->setFillColor(UIColor::blueColor());
  c->fillRect(CGRectMake(w / 2.0, 0, w / 2.0, h));
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

TEST(ImageScaling, RefusesSizesOutOfRange) {
  auto image = categoryHalves(4, 4);
  // Both sides must be above 0, with at most 5000 across and 8000 down. The limits themselves are
  // allowed, as the next call shows.
  const CGSize refused[] = {{0, 10}, {-1, 10}, {5001, 10}, {10, 8001}, {10, 0}};
  for (CGSize size : refused) EXPECT_EQ(scaleToSize(*image, size), nullptr) << size.width << "x" << size.height;
  auto largest = scaleToSize(*image, CGSizeMake(5000, 8000));
  ASSERT_NE(largest, nullptr);
  EXPECT_EQ(largest->pixelWidth(), 5000);
  EXPECT_EQ(largest->pixelHeight(), 8000);
}

TEST(ImageScaling, StretchesWithoutKeepingTheAspect) {
  // Four times as wide and half as high, so the colour border moves from x 5 to x 20.
  auto scaled = scaleToSize(*categoryHalves(10, 10), CGSizeMake(40, 5));
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->size(), CGSizeMake(40, 5));
  EXPECT_EQ(scaled->scale(), 1);
  EXPECT_EQ(scaled->pixelAt(5, 2).r, 255);
  EXPECT_EQ(scaled->pixelAt(35, 2).b, 255);
}

TEST(ImageCropping, TakesThePixelsInsideTheRectangle) {
  auto crop = imageWithCropRect(*categoryHalves(20, 10), CGRectMake(8, 2, 6, 4));
  ASSERT_NE(crop, nullptr);
  EXPECT_EQ(crop->pixelWidth(), 6);
  EXPECT_EQ(crop->pixelHeight(), 4);
  EXPECT_EQ(crop->pixelAt(1, 1).r, 255);  // x 9: red
  EXPECT_EQ(crop->pixelAt(4, 1).b, 255);  // x 12: blue
  EXPECT_EQ(imageWithCropRect(*categoryHalves(20, 10), CGRectMake(30, 0, 5, 5)), nullptr);
}

TEST(SquareImage, CentredSquareWithinTheSideLimits) {
  // The middle 2000 x 2000 is cut out, from x 500 to 2500, and reduced to 1024; the border at 1500
  // lands on 512.
  auto big = getSuitableImage(categoryHalves(3000, 2000));
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->size(), CGSizeMake(1024, 1024));
  // The centred square of a red-blue picture is half red, half blue.
  EXPECT_EQ(big->pixelAt(100, 500).r, 255);
  EXPECT_EQ(big->pixelAt(900, 500).b, 255);

  // The shorter side of 100 is below the minimum, so the result is enlarged to 180.
  auto small = getSuitableImage(categoryHalves(100, 150));
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->size(), CGSizeMake(180, 180));

  auto square = categoryHalves(500, 500);
  // A square within the limits comes back as the same object, not as a copy.
  EXPECT_EQ(getSuitableImage(square), square);
  EXPECT_EQ(getSuitableImage(nullptr), nullptr);
}

}  // namespace
