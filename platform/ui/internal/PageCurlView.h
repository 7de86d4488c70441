#pragma once

#include <memory>
#include <vector>

#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

class CAGradientLayer;
class CAShapeLayer;
class UIImage;

namespace ui_internal {

// Where a page stands while it turns over its spine, at a progress from 0 (flat) to
// 1 (turned over onto the far side of the spine). The page's far corner along the
// spine's end (its bottom for a spine at the left or right, its right for one at the
// top or bottom) travels from where it lies to its mirror image beyond the spine,
// lifted a little on the way (kLift of the spine's length at half way); the page
// folds along the perpendicular bisector of the corner's path. The part on the
// spine's side stays flat, the rest is reflected across the fold line.
struct PageCurlGeometry {
  static constexpr double kLift = 0.12;

  bool folding = false;           // false: the page lies flat
  CGPoint foldPoint;              // a point of the fold line (the middle of the corner's path)
  CGPoint foldNormal;             // unit, from the fold line into the part that folds over
  CGFloat depth = 0;              // how far that part reaches from the fold line
  std::vector<CGPoint> flat;      // the part still flat (in the page's coordinates)
  std::vector<CGPoint> flap;      // the part that folds, where it lay before folding
  CGAffineTransform reflection;   // across the fold line
};

// `spine` is the page's edge at its spine (left, right, top or bottom).
PageCurlGeometry pageCurlGeometry(CGRect page, UIRectEdge spine, double progress);

// The picture of a turning page over the pages beneath it, drawn with layers: the flat
// part of the page's front; the folded part reflected across the fold line, showing
// the back (the next page's picture for a double-sided page, else the front seen
// through the paper, washed pale), shaded darker towards the fold and casting a
// shadow on the flat part; and a shadow that the fold casts on the uncovered page
// beneath, fading away from the fold. The view takes no touches.
class PageCurlView : public UIView {
 public:
  explicit PageCurlView(CGRect frame);

  // The page that turns: its rectangle (this view's coordinates), the edge of its
  // spine, a picture of its front and of its back (nullptr: single-sided).
  void setPage(CGRect page, UIRectEdge spine, std::shared_ptr<UIImage> front, std::shared_ptr<UIImage> back);
  double progress() const { return progress_; }
  void setProgress(double progress);
  const PageCurlGeometry& geometry() const { return geometry_; }

 private:
  void update();

  CGRect page_;
  UIRectEdge spine_ = UIRectEdgeLeft;
  bool doubleSided_ = false;
  double progress_ = 0;
  PageCurlGeometry geometry_;
  std::shared_ptr<CALayer> shadowClip_;     // the uncovered page, clipped to the page
  std::shared_ptr<CAGradientLayer> castShadow_;
  std::shared_ptr<CALayer> flat_;
  std::shared_ptr<CAShapeLayer> flatMask_;
  std::shared_ptr<CALayer> flap_;
  std::shared_ptr<CAShapeLayer> flapMask_;
  std::shared_ptr<CALayer> back_;
  std::shared_ptr<CALayer> wash_;
  std::shared_ptr<CAGradientLayer> shade_;
};

}  // namespace ui_internal
