/*
 * Builds paths as a flat list of move, line, cubic and close elements, then tests points against
 * them or draws them in the current graphics context. The factory methods go through the same
 * adders that callers use, and quadratic curves and arcs end up in addCurveToPoint. Beside the
 * list the path keeps the pen position, where the next element starts, and the start of the
 * subpath, where closePath returns. Filling, clipping and containsPoint read the same fill rule
 * flag, so hit tests follow what is painted.
 */
#include "platform/ui/UIBezierPath.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"

std::shared_ptr<UIBezierPath> UIBezierPath::bezierPath() { return std::make_shared<UIBezierPath>(); }

std::shared_ptr<UIBezierPath> UIBezierPath::bezierPathWithRect(CGRect r) {
  auto p = bezierPath();
  // A negative width or height becomes the equal positive rect, so the outline runs the same way
  // round for either form: {10, 10, -10, -10} starts at (0, 0) and goes right, then down.
  r = CGRectStandardize(r);
  p->moveToPoint(r.origin);
  p->addLineToPoint({CGRectGetMaxX(r), r.origin.y});
  p->addLineToPoint({CGRectGetMaxX(r), CGRectGetMaxY(r)});
  p->addLineToPoint({r.origin.x, CGRectGetMaxY(r)});
  p->closePath();
  return p;
}

std::shared_ptr<UIBezierPath> UIBezierPath::bezierPathWithOvalInRect(CGRect r) {
  auto p = bezierPath();
  r = CGRectStandardize(r);
  // Four cubic quarters; k is the usual circle constant.
  const CGFloat k = 0.5522847498;
  CGFloat cx = CGRectGetMidX(r), cy = CGRectGetMidY(r), rx = r.size.width / 2, ry = r.size.height / 2;
  // Starts at the rightmost point and goes down first, clockwise on screen. For a 100 by 50 rect
  // at the origin the start is (100, 25) and the first quarter ends at (50, 50).
  p->moveToPoint({cx + rx, cy});
  p->addCurveToPoint({cx, cy + ry}, {cx + rx, cy + k * ry}, {cx + k * rx, cy + ry});
  p->addCurveToPoint({cx - rx, cy}, {cx - k * rx, cy + ry}, {cx - rx, cy + k * ry});
  p->addCurveToPoint({cx, cy - ry}, {cx - rx, cy - k * ry}, {cx - k * rx, cy - ry});
  p->addCurveToPoint({cx + rx, cy}, {cx + k * rx, cy - ry}, {cx + rx, cy - k * ry});
  p->closePath();
  return p;
}

std::shared_ptr<UIBezierPath> UIBezierPath::bezierPathWithRoundedRect(CGRect rect, CGFloat radius) {
  return bezierPathWithRoundedRect(rect, UIRectCornerAllCorners, {radius, radius});
}

std::shared_ptr<UIBezierPath> UIBezierPath::bezierPathWithRoundedRect(CGRect r, int corners, CGSize radii) {
  r = CGRectStandardize(r);
  // The two radii merge into one, the larger, capped at half the shorter side so that neighbouring
  // arcs cannot overlap: a 100 by 40 rect with radii {30, 10} gets 20. The rect is standardized
  // first, which keeps the upper bound from falling below the 0 that std::clamp starts at.
  CGFloat rad = std::clamp(std::max(radii.width, radii.height), 0.0, std::min(r.size.width, r.size.height) / 2);
  auto p = bezierPath();
  CGFloat x0 = r.origin.x, y0 = r.origin.y, x1 = CGRectGetMaxX(r), y1 = CGRectGetMaxY(r);
  auto radiusOf = [&](int corner) { return (corners & corner) ? rad : 0.0; };
  CGFloat tl = radiusOf(UIRectCornerTopLeft), tr = radiusOf(UIRectCornerTopRight);
  CGFloat br = radiusOf(UIRectCornerBottomRight), bl = radiusOf(UIRectCornerBottomLeft);
  p->moveToPoint({x0 + tl, y0});
  p->addLineToPoint({x1 - tr, y0});
  // The line before ends where this arc begins. A corner left out of the mask has radius 0, so its
  // line reaches the true corner and no arc is added.
  if (tr > 0) p->addArcWithCenter({x1 - tr, y0 + tr}, tr, -M_PI / 2, 0, true);
  p->addLineToPoint({x1, y1 - br});
  if (br > 0) p->addArcWithCenter({x1 - br, y1 - br}, br, 0, M_PI / 2, true);
  p->addLineToPoint({x0 + bl, y1});
  if (bl > 0) p->addArcWithCenter({x0 + bl, y1 - bl}, bl, M_PI / 2, M_PI, true);
  p->addLineToPoint({x0, y0 + tl});
  if (tl > 0) p->addArcWithCenter({x0 + tl, y0 + tl}, tl, M_PI, 3 * M_PI / 2, true);
  p->closePath();
  return p;
}

std::shared_ptr<UIBezierPath> UIBezierPath::bezierPathWithArcCenter(CGPoint c, CGFloat radius, CGFloat start,
                                                                    CGFloat end, bool clockwise) {
  auto p = bezierPath();
  p->addArcWithCenter(c, radius, start, end, clockwise);
  return p;
}

void UIBezierPath::moveToPoint(CGPoint p) {
  elements_.push_back({ElementType::MoveTo, {p, {}, {}}});
  current_ = subpathStart_ = p;
}

void UIBezierPath::addLineToPoint(CGPoint p) {
  // A line on an empty path becomes a move, so the list never begins with a line that has no
  // start.
  if (elements_.empty()) {
    moveToPoint(p);
    return;
  }
  elements_.push_back({ElementType::LineTo, {p, {}, {}}});
  current_ = p;
}

void UIBezierPath::addQuadCurveToPoint(CGPoint end, CGPoint cp) {
  // The move has to come before current_ is read, because it is what sets the pen on an empty
  // path.
  if (elements_.empty()) moveToPoint(end);
  CGPoint s = current_;
  // Each cubic control lies two thirds of the way from its end point to the quadratic control.
  // From (0, 0) to (30, 0) with control (15, 30) they are (10, 20) and (20, 20).
  CGPoint c1{s.x + 2.0 / 3 * (cp.x - s.x), s.y + 2.0 / 3 * (cp.y - s.y)};
  CGPoint c2{end.x + 2.0 / 3 * (cp.x - end.x), end.y + 2.0 / 3 * (cp.y - end.y)};
  addCurveToPoint(end, c1, c2);
}

void UIBezierPath::addCurveToPoint(CGPoint end, CGPoint c1, CGPoint c2) {
  if (elements_.empty()) moveToPoint(end);
  elements_.push_back({ElementType::CurveTo, {c1, c2, end}});
  current_ = end;
}

void UIBezierPath::addArcWithCenter(CGPoint c, CGFloat r, CGFloat start, CGFloat end, bool clockwise) {
  // Clockwise on screen means increasing angles on the top-down axes.
  CGFloat sweep = end - start;
  if (clockwise) {
    // Goes the long way round when the angles run against the direction: clockwise from π/2 to 0
    // differs by -π/2, which becomes 3π/2. Sweeps of more than a full turn are cut to one.
    if (sweep < 0) sweep = std::fmod(sweep, 2 * M_PI) + 2 * M_PI;
    if (end - start >= 2 * M_PI) sweep = 2 * M_PI;
  } else {
    if (sweep > 0) sweep = std::fmod(sweep, 2 * M_PI) - 2 * M_PI;
    if (start - end >= 2 * M_PI) sweep = -2 * M_PI;
  }
  CGPoint first{c.x + r * std::cos(start), c.y + r * std::sin(start)};
  if (elements_.empty()) {
    moveToPoint(first);
  } else if (current_ != first) {
    addLineToPoint(first);
  }
  // One cubic covers at most a quarter turn, so 3π/2 takes three. The tiny subtraction stops a
  // rounding error from adding a fourth, and the minimum of 1 keeps the division valid for a zero
  // sweep.
  int segments = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (M_PI / 2) - 1e-9)));
  CGFloat step = sweep / segments;
  // The handle length as a part of the radius, about 0.5523 for a quarter turn. It takes the sign
  // of step, so the same control formulas serve both directions.
  CGFloat k = 4.0 / 3.0 * std::tan(step / 4);
  CGFloat a = start;
  for (int i = 0; i < segments; ++i) {
    CGFloat b = a + step;
    CGPoint p0{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    CGPoint p3{c.x + r * std::cos(b), c.y + r * std::sin(b)};
    CGPoint c1{p0.x - k * r * std::sin(a), p0.y + k * r * std::cos(a)};
    CGPoint c2{p3.x + k * r * std::sin(b), p3.y - k * r * std::cos(b)};
    addCurveToPoint(p3, c1, c2);
    a = b;
  }
}

void UIBezierPath::closePath() {
  if (elements_.empty()) return;
  elements_.push_back({ElementType::Close, {}});
  current_ = subpathStart_;
}

void UIBezierPath::appendPath(const UIBezierPath& other) {
  for (const auto& e : other.elements_) elements_.push_back(e);
  if (!other.elements_.empty()) {
    current_ = other.current_;
    subpathStart_ = other.subpathStart_;
  }
}

void UIBezierPath::removeAllPoints() {
  elements_.clear();
  current_ = subpathStart_ = {};
}

void UIBezierPath::applyTransform(const CGAffineTransform& t) {
  for (auto& e : elements_) {
    for (auto& p : e.points) p = CGPointApplyAffineTransform(p, t);
  }
  // The pen and subpath start must move with the elements, or the next line or close would begin
  // from the old place.
  current_ = CGPointApplyAffineTransform(current_, t);
  subpathStart_ = CGPointApplyAffineTransform(subpathStart_, t);
}

CGRect UIBezierPath::bounds() const {
  CGRect box = CGRectNull;
  for (const auto& e : elements_) {
    // Unused point slots are skipped, since they would pull unrelated positions into the box.
    int n = e.type == ElementType::CurveTo ? 3 : e.type == ElementType::Close ? 0 : 1;
    for (int i = 0; i < n; ++i) box = CGRectUnion(box, {e.points[i], {0, 0}});
  }
  return CGRectIsNull(box) ? CGRectZero : box;
}

bool UIBezierPath::containsPoint(CGPoint p) const {
  // Winding number over the flattened path.
  int winding = 0;
  bool inside = false;
  CGPoint start, cur;
  auto edge = [&](CGPoint a, CGPoint b) {
    // Counts crossings of a ray going right from p. The half-open test counts a vertex shared by
    // two edges once, and it skips horizontal edges, so the division below never has a zero
    // divisor.
    if ((a.y <= p.y) != (b.y <= p.y)) {
      CGFloat x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
      if (x > p.x) {
        winding += b.y > a.y ? 1 : -1;
        inside = !inside;
      }
    }
  };
  bool open = false;
  for (const auto& e : elements_) {
    switch (e.type) {
      case ElementType::MoveTo:
        if (open) edge(cur, start);
        start = cur = e.points[0];
        open = true;
        break;
      case ElementType::LineTo:
        edge(cur, e.points[0]);
        cur = e.points[0];
        break;
      case ElementType::CurveTo: {
        CGPoint prev = cur;
        // The curve is tested as 16 chords, so the answer very close to a curved edge is
        // approximate.
        for (int i = 1; i <= 16; ++i) {
          CGFloat t = i / 16.0, u = 1 - t;
          CGPoint q{u * u * u * cur.x + 3 * u * u * t * e.points[0].x + 3 * u * t * t * e.points[1].x + t * t * t * e.points[2].x,
                    u * u * u * cur.y + 3 * u * u * t * e.points[0].y + 3 * u * t * t * e.points[1].y + t * t * t * e.points[2].y};
          edge(prev, q);
          prev = q;
        }
        cur = e.points[2];
        break;
      }
      case ElementType::Close:
        edge(cur, start);
        cur = start;
        open = false;
        break;
    }
  }
  if (open) edge(cur, start);
  // Two nested squares drawn the same way round give winding 2 in the inner one: inside by the
  // non-zero rule, outside by even-odd.
  return usesEvenOddFillRule ? inside : winding != 0;
}

void UIBezierPath::setLineDash(const std::vector<CGFloat>& pattern, CGFloat phase) {
  dash_ = pattern;
  dashPhase_ = phase;
}

void UIBezierPath::fill() const {
  if (CGContext* c = UIGraphicsGetCurrentContext()) {
    c->saveGState();
    c->beginPath();
    c->addPath(*this);
    if (usesEvenOddFillRule) c->eoFillPath(); else c->fillPath();
    c->restoreGState();
  }
}

void UIBezierPath::stroke() const {
  if (CGContext* c = UIGraphicsGetCurrentContext()) {
    c->saveGState();
    c->setLineWidth(lineWidth);
    c->setLineCap(lineCapStyle);
    c->setLineJoin(lineJoinStyle);
    c->setMiterLimit(miterLimit);
    c->setLineDash(dashPhase_, dash_);
    c->beginPath();
    c->addPath(*this);
    c->strokePath();
    c->restoreGState();
  }
}

void UIBezierPath::addClip() const {
  if (CGContext* c = UIGraphicsGetCurrentContext()) {
    // No state is saved here, because restoring it would undo the clip. The caller brackets the
    // call with its own save and restore.
    c->beginPath();
    c->addPath(*this);
    if (usesEvenOddFillRule) c->eoClip(); else c->clip();
  }
}
