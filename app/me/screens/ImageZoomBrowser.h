#pragma once

#include "platform/core/CGGeometry.h"

class UIGestureRecognizer;
class UIImageView;

// Shows a conversation picture full screen on black, grown out of the tapped
// picture view; a tap shrinks it back into the start rectangle of the picture
// last shown and removes it.
class ImageZoomBrowser {
 public:
  static constexpr long kZoomedImageTag = 1;
  static constexpr double kZoomDuration = 0.3;

  // The view's frame is the start rectangle in screen coordinates.
  static void showImage(const UIImageView& imageView);
  static void hideImage(UIGestureRecognizer& tap);
  static CGRect oldFrame();
};
