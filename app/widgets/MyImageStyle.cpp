#include "app/widgets/MyImageStyle.h"

#include <algorithm>
#include <cmath>

#include "app/widgets/ImageCategory.h"
#include "platform/ui/UIScreen.h"

namespace my_image_style_detail {
CGSize boxFor(CGSize size, bool retina) {
  if (!retina) return size;
  const CGFloat scale = UIScreen::mainScreen().scale();
  return CGSizeMake(size.width * scale, size.height * scale);
}
bool smallerThanAThird(CGSize picture, CGSize box) {
  return picture.width < box.width / 3 && picture.height < box.height / 3;
}
// The picture's sides times the factor, each rounded up to a whole number.
CGSize scaledUp(CGSize picture, float factor) {
  return CGSizeMake(std::ceil(picture.width * static_cast<double>(factor)),
                    std::ceil(picture.height * static_cast<double>(factor)));
}
}  // namespace my_image_style_detail

UIImagePtr MyImageStyle::imageThatAspectFit(const UIImagePtr& image, CGSize size) const {
  if (!image) return nullptr;
  const CGSize picture = image->size();
  const float r = static_cast<float>(picture.height / picture.width);
  const float t = static_cast<float>(size.height / size.width);
  if (r < t) return scaleToSize(*image, CGSizeMake(size.width, size.width * static_cast<double>(r)));
  return scaleToSize(*image, CGSizeMake(size.height / static_cast<double>(r), size.height));
}

UIImagePtr MyImageStyle::imageThatAspectFitFixedHeight(const UIImagePtr& image, float height, bool retina) const {
  if (!image) return nullptr;
  if (retina) height *= static_cast<float>(UIScreen::mainScreen().scale());
  const CGSize picture = image->size();
  const float ratio = static_cast<float>(picture.height / picture.width);
  return scaleToSize(*image, CGSizeMake(static_cast<double>(height / ratio), static_cast<double>(height)));
}

UIImagePtr MyImageStyle::imageThatBestFit(const UIImagePtr& image, CGSize size, bool retina) const {
  if (!image) return nullptr;
  const CGSize box = my_image_style_detail::boxFor(size, retina);
  const CGSize picture = image->size();
  if (my_image_style_detail::smallerThanAThird(picture, box)) return image;
  const float s = std::max(static_cast<float>(box.width / picture.width), static_cast<float>(box.height / picture.height));
  const CGSize scaled = my_image_style_detail::scaledUp(picture, s);
  UIImagePtr drawn = scaleToSize(*image, scaled);
  if (!drawn) return nullptr;
  return imageWithCropRect(*drawn, CGRectMake((scaled.width - box.width) / 2, (scaled.height - box.height) / 2,
                                              box.width, box.height));
}

UIImagePtr MyImageStyle::imageThatBestFitWithOutSplitImage(const UIImagePtr& image, CGSize size, bool retina) const {
  if (!image) return nullptr;
  const CGSize box = my_image_style_detail::boxFor(size, retina);
  const CGSize picture = image->size();
  if (my_image_style_detail::smallerThanAThird(picture, box)) return image;
  const float s = std::min(static_cast<float>(box.width / picture.width), static_cast<float>(box.height / picture.height));
  return scaleToSize(*image, my_image_style_detail::scaledUp(picture, s));
}
