#pragma once

// Private to platform/ui: the pictures a window host shows, kept between frames and
// redrawn only where the screen changed (ScreenDamage). A scroll recorded as a move
// moves the pixels in the picture and redraws only what comes into view, what lies
// over the scrolled layer and what changed in it.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/CGGeometry.h"
#include "platform/ui/internal/ScreenDamage.h"

class CALayer;
class UIImage;
class UIWindow;

namespace ui_internal {

class ScreenCompositor {
 public:
  struct Frame {
    // The changed part of the screen in points, on whole pixels; empty when nothing changed.
    std::vector<CGRect> changed;
    // Of that, what was drawn again (the rest had its pixels moved).
    std::vector<CGRect> redrawn;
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
  // Makes the pictures of the windows (width × height pixels at the scale); a plain
  // image when none is set or it gives none. A host puts its pictures where it can
  // show them without a copy.
  using PictureMaker = std::function<std::shared_ptr<UIImage>(int width, int height, CGFloat scale)>;
  void setPictureMaker(PictureMaker maker) { makePicture_ = std::move(maker); }

 private:
  struct Picture {
    std::weak_ptr<UIWindow> window;
    std::shared_ptr<UIImage> image;
    CGRect frame;
    CGFloat scale = 0;
  };
  // A scroll's move in its window's picture: `clip` (screen points) moves by `move`,
  // the box of pixels at (x, y) by (dx, dy).
  struct Move {
    std::shared_ptr<const CALayer> layer;
    std::shared_ptr<UIImage> image;
    CGRect clip;
    CGPoint move;
    int x, y, width, height, dx, dy;
  };
  // The kept picture of a window when it still fits the window at `scale`.
  const Picture* keptPictureOf(const UIWindow& window, CGFloat scale) const;
  // How a scroll moves pixels, or nothing when it must be drawn again whole.
  std::optional<Move> planMove(const ScreenDamage::Scroll& scroll, CGFloat scale, double time) const;
  // Moves the pixels and adds to `rects` (the other damage, screen points) what must be
  // drawn again: what comes into view, what lies over the layer, and where the stale
  // pixels of the other damage went.
  static void apply(const Move& move, double time, std::vector<CGRect>& rects);

  std::vector<Picture> pictures_;
  PictureMaker makePicture_;
};

}  // namespace ui_internal
