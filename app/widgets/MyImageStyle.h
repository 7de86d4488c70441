#pragma once

#include "platform/ui/UIImage.h"

// Four fitting rules that turn a picture into one for a box: fit inside, fit to a
// height, fill with a centred cut, and fit without a cut. Pictures below a third of
// the box both ways are left as they are by the last two. Factors are single
// precision, as the cells have always computed them. Any thread (the drawing is
// serialised by scaleToSize); nullptr when the result cannot be drawn.
class MyImageStyle {
 public:
  UIImagePtr imageThatAspectFit(const UIImagePtr& image, CGSize size) const;
  UIImagePtr imageThatAspectFitFixedHeight(const UIImagePtr& image, float height, bool retina) const;
  UIImagePtr imageThatBestFit(const UIImagePtr& image, CGSize size, bool retina) const;
  UIImagePtr imageThatBestFitWithOutSplitImage(const UIImagePtr& image, CGSize size, bool retina) const;
};
