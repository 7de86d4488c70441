#pragma once

#include <memory>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UIColor.h"

class UIButton;
class UIImage;

// Small helpers of the bubble conversation: its send button, the animation option
// of a keyboard curve and the outlined avatars.
class BubbleMessagesView {
 public:
  // An avatar of diameter d outlined in grey (white 0.8, 1 point): a transparent
  // square canvas of side d + 0.15 d at the screen's scale, the outline and the
  // picture in the square of side 0.85 d at (0.15 d, 0.15 d); the circular form is
  // clipped to the circle in that square. nullptr without a picture.
  static std::shared_ptr<UIImage> circleImageWithSize(const std::shared_ptr<UIImage>& picture, CGFloat diameter);
  static std::shared_ptr<UIImage> squareImageWithSize(const std::shared_ptr<UIImage>& picture, CGFloat diameter);
  // The outline is filled and stroked in `borderColor`; the shadow offset is taken
  // but not drawn.
  static std::shared_ptr<UIImage> imageAsCircle(const std::shared_ptr<UIImage>& picture, bool circle,
                                                CGFloat diameter, const UIColor& borderColor, CGFloat borderWidth,
                                                CGSize shadowOffset);

  // A plain button titled "发送" (localised when the bundle has it) in every state,
  // the app font at 14 points, grey title and 1-point grey border, fixed to the
  // right and bottom edges of its parent.
  static std::shared_ptr<UIButton> defaultSendButton();
  // A keyboard curve 0 to 3 as the matching animation-curve option; none otherwise.
  static int animationOptionsForCurve(int curve);
};
