/*
 * Computes how a turning page folds and shows it with layers. pageCurlGeometry is a pure function
 * of page, spine and progress; the view keeps those three values, and its setters end in update(),
 * which recomputes the geometry and writes it into masks, transforms and gradients. Layer changes
 * run without animation, so the picture follows the progress at once. The geometry is in the
 * view's coordinates, while masks and sublayers are relative to the page's origin.
 */
#include "platform/ui/internal/PageCurlView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/CAGradientLayer.h"
#include "platform/ui/CAShapeLayer.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIImage.h"

namespace page_curl_detail {

CGPoint add(CGPoint a, CGPoint b) { return {a.x + b.x, a.y + b.y}; }
CGPoint sub(CGPoint a, CGPoint b) { return {a.x - b.x, a.y - b.y}; }
CGPoint scaled(CGPoint a, CGFloat k) { return {a.x * k, a.y * k}; }
CGFloat dot(CGPoint a, CGPoint b) { return a.x * b.x + a.y * b.y; }

// The part of a convex polygon where (x - origin) · normal >= 0.
std::vector<CGPoint> clipToHalfPlane(const std::vector<CGPoint>& polygon, CGPoint origin, CGPoint normal) {
  // Walks the edges, keeping corners on the inner side and adding a point where an edge crosses
  // the line. With distances fa = 3 and fb = -1 the crossing lies 3 / 4 of the way from a to b.
  // The division cannot be by zero, since it happens only when one value is negative and the other
  // is not. A polygon wholly outside gives an empty result.
  std::vector<CGPoint> out;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const CGPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    const CGFloat fa = dot(sub(a, origin), normal), fb = dot(sub(b, origin), normal);
    if (fa >= 0) out.push_back(a);
    if ((fa >= 0) != (fb >= 0)) out.push_back(add(a, scaled(sub(b, a), fa / (fa - fb))));
  }
  return out;
}

std::shared_ptr<UIBezierPath> polygonPath(const std::vector<CGPoint>& points, CGPoint origin) {
  auto path = UIBezierPath::bezierPath();
  for (size_t i = 0; i < points.size(); ++i) {
    const CGPoint p = sub(points[i], origin);
    if (i == 0) path->moveToPoint(p);
    else path->addLineToPoint(p);
  }
  if (!points.empty()) path->closePath();
  return path;
}

// A point of the page from its distance to the spine and its place along it.
CGPoint pagePoint(CGRect page, UIRectEdge spine, CGFloat out, CGFloat along) {
  // A negative `out` lies beyond the spine. For a right spine and a page from x 100 to 500, out =
  // 400 gives x 100 and out = -400 gives x 900.
  switch (spine) {
    case UIRectEdgeRight: return {CGRectGetMaxX(page) - out, page.origin.y + along};
    case UIRectEdgeTop: return {page.origin.x + along, page.origin.y + out};
    case UIRectEdgeBottom: return {page.origin.x + along, CGRectGetMaxY(page) - out};
    default: return {page.origin.x + out, page.origin.y + along};
  }
}

bool spineAcross(UIRectEdge spine) { return spine == UIRectEdgeLeft || spine == UIRectEdgeRight; }

}  // namespace page_curl_detail

namespace ui_internal {

PageCurlGeometry pageCurlGeometry(CGRect page, UIRectEdge spine, double progress) {
  using namespace page_curl_detail;
  PageCurlGeometry g;
  const std::vector<CGPoint> corners = {page.origin,
                                        {CGRectGetMaxX(page), page.origin.y},
                                        {CGRectGetMaxX(page), CGRectGetMaxY(page)},
                                        {page.origin.x, CGRectGetMaxY(page)}};
  g.flat = corners;
  const double p = std::clamp(progress, 0.0, 1.0);
  const CGFloat width = spineAcross(spine) ? page.size.width : page.size.height;   // away from the spine
  const CGFloat length = spineAcross(spine) ? page.size.height : page.size.width;  // along it
  const CGPoint corner = pagePoint(page, spine, width, length);
  // Zero at both ends of the turn, largest half way: a spine 800 long lifts the corner by 96.
  const CGFloat lift = PageCurlGeometry::kLift * length * std::sin(std::numbers::pi * p);
  // For a width of 400 the distance to the spine goes from 400 through 200 at a quarter to -400 at
  // the end.
  const CGPoint moved = pagePoint(page, spine, width - 2 * width * p, length - lift);
  const CGPoint path = sub(moved, corner);
  const CGFloat distance = std::hypot(path.x, path.y);
  // Leaves the whole page flat and the flap empty. The distance test also keeps a page without
  // size from dividing by zero below.
  if (p <= 0 || distance < 1e-9) return g;
  g.folding = true;
  const CGPoint n = scaled(path, 1 / distance);  // towards the spine
  g.foldPoint = scaled(add(corner, moved), 0.5);
  g.foldNormal = scaled(n, -1);
  // The same line with opposite normals splits the page into two parts that meet exactly at the
  // fold.
  g.flat = clipToHalfPlane(corners, g.foldPoint, n);
  g.flap = clipToHalfPlane(corners, g.foldPoint, g.foldNormal);
  // Checking the corners is enough: the farthest point of a convex polygon from a line is one of
  // them.
  for (const CGPoint& x : g.flap) g.depth = std::max(g.depth, dot(sub(x, g.foldPoint), g.foldNormal));
  // x' = x - 2 ((x - m) · n) n
  const CGFloat k = 2 * dot(g.foldPoint, n);
  // For a left spine at x 0, width 400, half way and ignoring the lift: n = (-1, 0), the fold is
  // at x 200, k = -400, so x' = 400 - x and the far edge lands on the spine.
  g.reflection = CGAffineTransformMake(1 - 2 * n.x * n.x, -2 * n.x * n.y, -2 * n.x * n.y, 1 - 2 * n.y * n.y, k * n.x,
                                       k * n.y);
  return g;
}

PageCurlView::PageCurlView(CGRect frame) : UIView(frame) {
  setUserInteractionEnabled(false);
  setBackgroundColor(std::nullopt);
  // A single page turns off its view's edge.
  setClipsToBounds(true);
  shadowClip_ = CALayer::layer();
  shadowClip_->setMasksToBounds(true);
  castShadow_ = CAGradientLayer::layer();
  // Anchored at the middle of its left edge, so the strip starts at the fold and rotates about it.
  castShadow_->setAnchorPoint({0, 0.5});
  castShadow_->setStartPoint({0, 0.5});
  castShadow_->setEndPoint({1, 0.5});
  shadowClip_->addSublayer(castShadow_);
  flat_ = CALayer::layer();
  flatMask_ = CAShapeLayer::layer();
  flat_->setMask(flatMask_);
  flap_ = CALayer::layer();
  // With the anchor at the corner, the layer's position is where the page's origin lands; update()
  // relies on this.
  flap_->setAnchorPoint({0, 0});
  flapMask_ = CAShapeLayer::layer();
  flap_->setMask(flapMask_);
  flap_->setShadowColor(UIColor::blackColor());
  flap_->setShadowOffset({0, 0});
  flap_->setShadowRadius(4);
  back_ = CALayer::layer();
  wash_ = CALayer::layer();
  wash_->setBackgroundColor(UIColor::colorWithWhite(1, 0.82));
  shade_ = CAGradientLayer::layer();
  // The stops run from the fold (0) to the flap's farthest corner (1), along the line update()
  // sets.
  shade_->setColors({UIColor::colorWithWhite(0, 0.3), UIColor::colorWithWhite(0, 0.06), UIColor::colorWithWhite(1, 0.22),
                     UIColor::colorWithWhite(0, 0.12)});
  shade_->setLocations({0, 0.3, 0.72, 1});
  flap_->addSublayer(back_);
  flap_->addSublayer(wash_);
  flap_->addSublayer(shade_);
  UIView::performWithoutAnimation([&] {
    // Back to front: the shadow on the page beneath, the flat part, then the flap over both.
    layer().addSublayer(shadowClip_);
    layer().addSublayer(flat_);
    layer().addSublayer(flap_);
  });
}

void PageCurlView::setPage(CGRect page, UIRectEdge spine, std::shared_ptr<UIImage> front,
                           std::shared_ptr<UIImage> back) {
  page_ = page;
  spine_ = spine;
  doubleSided_ = back != nullptr;
  const CGRect local{{0, 0}, page.size};
  UIView::performWithoutAnimation([&] {
    shadowClip_->setFrame(page);
    flat_->setFrame(page);
    flat_->setContents(front);
    flatMask_->setFrame(local);
    flap_->setBounds(local);
    flapMask_->setFrame(local);
    back_->setFrame(local);
    back_->setContents(doubleSided_ ? back : front);
    // The back seen from the front is mirrored across the page; the fold mirrors it back.
    CGAffineTransform mirror = page_curl_detail::spineAcross(spine) ? CGAffineTransformMakeScale(-1, 1)
                                                                    : CGAffineTransformMakeScale(1, -1);
    // A single-sided page stays unmirrored here, so the fold shows its front reversed, as seen
    // through paper.
    back_->setAffineTransform(doubleSided_ ? mirror : CGAffineTransformIdentity);
    wash_->setFrame(local);
    wash_->setHidden(doubleSided_);
    shade_->setFrame(local);
  });
  // The progress is not reset: a new page appears at the progress set last.
  update();
}

void PageCurlView::setProgress(double progress) {
  progress_ = std::clamp(progress, 0.0, 1.0);
  update();
}

void PageCurlView::update() {
  using namespace page_curl_detail;
  geometry_ = pageCurlGeometry(page_, spine_, progress_);
  const PageCurlGeometry& g = geometry_;
  const CGPoint origin = page_.origin;
  // 0 at both ends and 1 half way, so shadows grow in and fade out with the turn.
  const double strength = std::sin(std::numbers::pi * progress_);
  UIView::performWithoutAnimation([&] {
    // Done before the early return, so going back to progress 0 uncovers the whole page again.
    flatMask_->setPath(polygonPath(g.flat, origin));
    flap_->setHidden(!g.folding);
    shadowClip_->setHidden(!g.folding);
    if (!g.folding) return;
    // The flap: the page's own coordinates, reflected across the fold.
    const CGAffineTransform& r = g.reflection;
    // The position already carries the reflection's translation, so the transform below takes only
    // the linear part; passing both would shift the flap twice.
    flap_->setPosition(CGPointApplyAffineTransform(origin, r));
    flap_->setAffineTransform(CGAffineTransformMake(r.a, r.b, r.c, r.d, 0, 0));
    auto flapPath = polygonPath(g.flap, origin);
    flapMask_->setPath(flapPath);
    flap_->setShadowPath(flapPath);
    flap_->setShadowOpacity(0.35 * strength);
    const CGSize size = page_.size;
    // Gradient points are fractions of the layer's size; a side of zero length gives 0 instead of
    // a division by zero.
    auto unit = [&](CGPoint p) {
      return CGPoint{size.width > 0 ? (p.x - origin.x) / size.width : 0,
                     size.height > 0 ? (p.y - origin.y) / size.height : 0};
    };
    shade_->setStartPoint(unit(g.foldPoint));
    // At least 1 long, so the gradient keeps a direction when the fold has barely begun.
    shade_->setEndPoint(unit(add(g.foldPoint, scaled(g.foldNormal, std::max<CGFloat>(1, g.depth)))));
    // The shadow on the page beneath: a strip from the fold outwards.
    const CGFloat reach = 10 + 30 * strength;
    // The fold point lies within the page and the strip extends width + height to either side of
    // it, more than the diagonal, so its ends stay out of sight at any angle.
    castShadow_->setBounds({{0, 0}, {reach, 2 * (size.width + size.height)}});
    castShadow_->setPosition(sub(g.foldPoint, origin));
    // Turns the strip's x axis onto the fold normal, so it fades away from the fold.
    castShadow_->setAffineTransform(CGAffineTransformMakeRotation(std::atan2(g.foldNormal.y, g.foldNormal.x)));
    castShadow_->setColors({UIColor::colorWithWhite(0, 0.45 * strength), UIColor::colorWithWhite(0, 0)});
  });
}

}  // namespace ui_internal
