#pragma once

#include <cstdint>
#include <string>

#include "platform/core/CGGeometry.h"
#include "platform/ui/NSIndexPath.h"

class UIView;

// Places the petals of a flower: each petal view turns about a pivot off its own
// centre (the flower's centre, shifted by an offset); also picks the petal
// images of the pop-up's rows and of the user centre from the flower
// configuration.
class FlowerReluTool {
 public:
  // Resets the view's transform, then turns it by `degrees` (clockwise on screen)
  // about the point (w + s/2 + c, h + s/2 + c) of its own bounds w × h.
  static void resetImageViewTransform(UIView& view, double degrees, CGFloat splitLineWidth, CGFloat rotateCenterOffset);
  // The transform that turns a view (whose transform acts about `center`) by
  // `degrees` about `pivot`.
  static CGAffineTransform getCGAffineTransformRotateAroundPoint(CGPoint pivot, CGPoint center, double degrees);

  // The personal flower's image for the pop-up row `indexPath.row` and its count.
  static std::string showPetalResultViewCellImageView(const NSIndexPath& indexPath, double petalCount);
  // The resource flower's image for the pop-up row `indexPath.row` and its count.
  static std::string showonfigSubscribePetalResultViewCellImageView(const NSIndexPath& indexPath, int64_t petalCount);
  // The user centre's image for the personal petal `index` and its count.
  static std::string getUserCenterpetalCount(int64_t petalCount, int64_t index);
};
