#pragma once

// Private to platform/ui: the pictures a window host shows, kept between frames and
// redrawn only where the screen changed (ScreenDamage).

#include <memory>
#include <vector>

#include "platform/ui/CGGeometry.h"

class UIImage;
class UIWindow;

namespace ui_internal {

class ScreenCompositor {
 public:
  struct Frame {
    // The changed part of the screen in points, on whole pixels; empty when nothing changed.
    std::vector<CGRect> changed;
    // Animations run in a shown window: the host wants the next frame.
    bool animating = false;
  };
  // One frame: runs the pending layout and drawing passes, moves the running
  // animations on to the clock's time, then redraws, in the picture of every shown
  // window at `scale`, the part the damage names (all of a window that is new, moved
  // or resized).
  Frame update(CGFloat scale);
  // The picture of a shown window as of the last update, or nullptr.
  std::shared_ptr<UIImage> pictureOf(const UIWindow& window) const;

 private:
  struct Picture {
    std::weak_ptr<UIWindow> window;
    std::shared_ptr<UIImage> image;
    CGRect frame;
    CGFloat scale = 0;
  };
  std::vector<Picture> pictures_;
};

}  // namespace ui_internal
