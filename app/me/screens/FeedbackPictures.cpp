/*
 * Resizes pictures for the feedback conversation with plain static functions that keep no state.
 * storeSmallCopy chains the others for the bubbles: smallCopySize gives the target, the picture is
 * scaled to it, roundCorners clips it and the image cache takes the result. sendableImage stands
 * apart from that path.
 */
#include "app/me/screens/FeedbackPictures.h"

#include <algorithm>
#include <cmath>

#include "app/widgets/ImageCategory.h"
#include "app/widgets/RemoteImageManager.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIGraphics.h"

CGSize FeedbackPictures::smallCopySize(CGSize picture) {
  if (picture.width <= 0 || picture.height <= 0) return CGSizeMake(0, 0);
  // 0.75 is 360 / 480, so the result fits 360 × 480 whichever side is pinned: 800 × 600 becomes
  // 360 × 270, and 600 × 1200 becomes 240 × 480.
  if (picture.width / picture.height > 0.75) return CGSizeMake(360, picture.height * 360 / picture.width);
  return CGSizeMake(picture.width * 480 / picture.height, 480);
}

UIImagePtr FeedbackPictures::roundCorners(const UIImagePtr& picture, CGSize drawSize) {
  if (!picture || drawSize.width <= 0 || drawSize.height <= 0) return picture;
  const double pixelWidth = picture->pixelWidth();
  const double pixelHeight = picture->pixelHeight();
  // Converts 5 points at the draw size into pixels: 720 pixels drawn 360 wide give a radius of 10.
  const double radius = 5 * std::max(pixelWidth / drawSize.width, pixelHeight / drawSize.height);
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(pixelWidth, pixelHeight), false, 1);
  const CGRect whole = CGRectMake(0, 0, pixelWidth, pixelHeight);
  if (radius > 0) UIBezierPath::bezierPathWithRoundedRect(whole, radius)->addClip();
  picture->drawInRect(whole);
  auto rounded = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return rounded ? rounded : picture;
}

UIImagePtr FeedbackPictures::sendableImage(const UIImagePtr& picture) {
  if (!picture) return nullptr;
  const CGSize size = picture->size();
  if (size.width <= 0 || size.height <= 0) return nullptr;
  // The smaller ratio keeps both sides inside: 1280 × 960 gives min(0.5, 1) and 640 × 480. Smaller
  // pictures are enlarged.
  const double factor = std::min(640.0 / size.width, 960.0 / size.height);
  auto fitted = scaleToSize(*picture, CGSizeMake(std::round(size.width * factor), std::round(size.height * factor)));
  return fitted ? fitted : picture;
}

void FeedbackPictures::storeSmallCopy(const std::string& imageName, const UIImagePtr& picture) {
  if (!picture) return;
  const CGSize size = smallCopySize(picture->size());
  auto small = scaleToSize(*picture, size);
  if (!small) return;
  RemoteImageManager::storeImage(roundCorners(small, size), kSmallCopyPrefix + imageName);
}
