#pragma once

#include <memory>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UIImage.h"

class UIColor;
class UIImageView;
class UILabel;
class UIView;

// What the open-class lesson rows and history rows build alike: their labels, the
// framed cover and the cover's grey placeholder.
class VideoRowParts {
 public:
  // A label in the app font of the size and the colour on a clear background, added
  // to `parent`; the row places it when it is filled.
  static std::shared_ptr<UILabel> label(UIView& parent, double size, const UIColor& colour);
  // The cover at `frame` with its one-pixel grey border.
  static std::shared_ptr<UIImageView> framedCover(CGRect frame);
  // "class_video_default_background.png" stretched from its 4-point corners.
  static UIImagePtr coverPlaceholder();
};
