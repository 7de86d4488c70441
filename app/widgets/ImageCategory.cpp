/*
 * Crops and scales pictures by redrawing them into bitmap contexts of scale 1, so result sizes
 * count pixels. getSquareImage cuts the centred square with imageWithCropRect, then brings its
 * side into range with scaleToSize.
 */
#include "app/widgets/ImageCategory.h"

#include <cmath>
#include <mutex>

#include "platform/ui/UIGraphics.h"

namespace {
constexpr CGFloat kMaxScaleWidth = 5000;
constexpr CGFloat kMaxScaleHeight = 8000;

std::mutex& scaleLocker() {
  static std::mutex lock;
  return lock;
}
}  // namespace

UIImagePtr scaleToSize(const UIImage& image, CGSize size) { return scaleToSize(image, size, kCGInterpolationDefault); }

UIImagePtr scaleToSize(const UIImage& image, CGSize size, CGInterpolationQuality quality) {
  // Written as a negated range so that NaN, which fails every comparison, is refused too. The
  // limits themselves are accepted.
  if (!(size.width > 0 && size.width <= kMaxScaleWidth && size.height > 0 && size.height <= kMaxScaleHeight))
    return nullptr;
  std::lock_guard lock(scaleLocker());
  UIGraphicsBeginImageContextWithOptions(size, false, 1.0);
  if (CGContext* context = UIGraphicsGetCurrentContext()) context->setInterpolationQuality(quality);
  image.drawInRect(CGRectMake(0, 0, size.width, size.height));
  auto result = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return result;
}

UIImagePtr imageWithCropRect(const UIImage& image, CGRect pixelRect) {
  const CGRect bitmap = CGRectMake(0, 0, image.pixelWidth(), image.pixelHeight());
  // Clipping comes first, then rounding outward to whole pixels: x from 10.5 to 30.5 becomes 10 to
  // 31.
  const CGRect cut = CGRectIntegral(CGRectIntersection(CGRectStandardize(pixelRect), bitmap));
  if (CGRectIsNull(cut) || CGRectIsEmpty(cut)) return nullptr;
  UIGraphicsBeginImageContextWithOptions(cut.size, false, 1.0);
  CGContext* context = UIGraphicsGetCurrentContext();
  // The whole bitmap is drawn shifted, so the cut's corner lands on the origin and the context
  // trims the rest.
  if (context) context->drawImage(CGRectMake(-cut.origin.x, -cut.origin.y, bitmap.size.width, bitmap.size.height), image);
  auto result = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return result;
}

UIImagePtr getSquareImage(const UIImagePtr& image, double minSide, double maxWidth) {
  if (!image) return nullptr;
  const CGSize size = image->size();
  UIImagePtr square = image;
  double side = size.width;
  if (size.width != size.height) {
    side = std::min(size.width, size.height);
    const CGFloat scale = image->scale();
    // An image of 300 by 200 points at scale 2 gives the square (50, 0, 200, 200), cut as pixels
    // (100, 0, 400, 400); side then becomes 400.
    const CGRect points = size.width < size.height ? CGRectMake(0, (size.height - side) / 2, side, side)
                                                   : CGRectMake((size.width - side) / 2, 0, side, side);
    square = imageWithCropRect(*image, CGRectMake(points.origin.x * scale, points.origin.y * scale, side * scale,
                                                  side * scale));
    if (!square) return nullptr;
    side = square->size().width;
  }
  // With the limits 180 and 1024, a side of 1500 shrinks to 1024 and one of 120 grows to 180.
  if (side > maxWidth) return scaleToSize(*square, CGSizeMake(maxWidth, maxWidth));
  if (side < minSide) return scaleToSize(*square, CGSizeMake(minSide, minSide));
  return square;
}

UIImagePtr getSuitableImage(const UIImagePtr& image) { return getSquareImage(image, 180, 1024); }
