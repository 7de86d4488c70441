/*
 * Rectangle and affine transform arithmetic on plain values, with text forms for points, sizes and
 * rectangles. A rectangle may come with a negative width or height, so most rectangle functions
 * first pass it through CGRectStandardize and then work on its minimum and maximum edges. The null
 * rectangle, told by an infinite origin, stands for "no area at all" and differs from an empty
 * one, which still has a place. Transforms act on row vectors, which fixes the order of the
 * factors in CGAffineTransformConcat and in everything built on it.
 */
#include "platform/core/CGGeometry.h"

#include <algorithm>
#include <cstdio>

// Turns a negative size positive without moving the area covered: x 10 with width -4 becomes x 6
// with width 4.
CGRect CGRectStandardize(const CGRect& r) {
  CGRect s = r;
  if (s.size.width < 0) {
    s.origin.x += s.size.width;
    s.size.width = -s.size.width;
  }
  if (s.size.height < 0) {
    s.origin.y += s.size.height;
    s.size.height = -s.size.height;
  }
  return s;
}

CGFloat CGRectGetMinX(const CGRect& r) { return CGRectStandardize(r).origin.x; }
CGFloat CGRectGetMinY(const CGRect& r) { return CGRectStandardize(r).origin.y; }
CGFloat CGRectGetMaxX(const CGRect& r) { auto s = CGRectStandardize(r); return s.origin.x + s.size.width; }
CGFloat CGRectGetMaxY(const CGRect& r) { auto s = CGRectStandardize(r); return s.origin.y + s.size.height; }
CGFloat CGRectGetMidX(const CGRect& r) { auto s = CGRectStandardize(r); return s.origin.x + s.size.width / 2; }
CGFloat CGRectGetMidY(const CGRect& r) { auto s = CGRectStandardize(r); return s.origin.y + s.size.height / 2; }
CGFloat CGRectGetWidth(const CGRect& r) { return std::abs(r.size.width); }
CGFloat CGRectGetHeight(const CGRect& r) { return std::abs(r.size.height); }
CGPoint CGRectGetCenter(const CGRect& r) { return {CGRectGetMidX(r), CGRectGetMidY(r)}; }

// One infinite origin coordinate is enough; the size is not looked at.
bool CGRectIsNull(const CGRect& r) { return std::isinf(r.origin.x) || std::isinf(r.origin.y); }
// A negative width or height is not empty, since it still covers an area once standardized.
bool CGRectIsEmpty(const CGRect& r) { return CGRectIsNull(r) || r.size.width == 0 || r.size.height == 0; }
bool CGRectEqualToRect(const CGRect& a, const CGRect& b) { return CGRectStandardize(a) == CGRectStandardize(b); }
bool CGPointEqualToPoint(const CGPoint& a, const CGPoint& b) { return a == b; }
bool CGSizeEqualToSize(const CGSize& a, const CGSize& b) { return a == b; }

bool CGRectContainsPoint(const CGRect& r, const CGPoint& p) {
  if (CGRectIsNull(r)) return false;
  auto s = CGRectStandardize(r);
  // The minimum edges belong to the rectangle and the maximum edges do not: {0, 0, 10, 10} holds
  // (0, 0) but not (10, 10). Rectangles side by side therefore never both hold a point of their
  // common edge, and an empty one holds none.
  return p.x >= s.origin.x && p.x < s.origin.x + s.size.width && p.y >= s.origin.y &&
         p.y < s.origin.y + s.size.height;
}

bool CGRectContainsRect(const CGRect& outer, const CGRect& inner) {
  if (CGRectIsNull(outer) || CGRectIsNull(inner)) return false;
  // Inner lies inside when adding it does not enlarge outer, so shared edges count here, unlike in
  // CGRectContainsPoint.
  return CGRectEqualToRect(CGRectUnion(outer, inner), outer);
}

CGRect CGRectIntersection(const CGRect& a, const CGRect& b) {
  if (CGRectIsNull(a) || CGRectIsNull(b)) return CGRectNull;
  auto s = CGRectStandardize(a), t = CGRectStandardize(b);
  CGFloat x0 = std::max(s.origin.x, t.origin.x), y0 = std::max(s.origin.y, t.origin.y);
  CGFloat x1 = std::min(CGRectGetMaxX(s), CGRectGetMaxX(t)), y1 = std::min(CGRectGetMaxY(s), CGRectGetMaxY(t));
  // Strictly less, so rectangles that only touch give an empty result, not null: x 0 to 10 and x
  // 10 to 15 meet in a zero width at x 10.
  if (x1 < x0 || y1 < y0) return CGRectNull;
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

bool CGRectIntersectsRect(const CGRect& a, const CGRect& b) {
  CGRect i = CGRectIntersection(a, b);
  // The empty test turns away rectangles that merely touch along an edge or corner.
  return !CGRectIsNull(i) && !CGRectIsEmpty(i);
}

CGRect CGRectUnion(const CGRect& a, const CGRect& b) {
  // Null adds nothing to a union, but an empty rectangle does: {0, 0, 0, 0} with {5, 5, 1, 1}
  // gives {0, 0, 6, 6}.
  if (CGRectIsNull(a)) return CGRectStandardize(b);
  if (CGRectIsNull(b)) return CGRectStandardize(a);
  auto s = CGRectStandardize(a), t = CGRectStandardize(b);
  CGFloat x0 = std::min(s.origin.x, t.origin.x), y0 = std::min(s.origin.y, t.origin.y);
  CGFloat x1 = std::max(CGRectGetMaxX(s), CGRectGetMaxX(t)), y1 = std::max(CGRectGetMaxY(s), CGRectGetMaxY(t));
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

CGRect CGRectInset(const CGRect& r, CGFloat dx, CGFloat dy) {
  auto s = CGRectStandardize(r);
  s.origin.x += dx;
  s.origin.y += dy;
  s.size.width -= 2 * dx;
  s.size.height -= 2 * dy;
  // Insetting a width of 10 by 5 leaves an empty rectangle, by 6 gives -2 and so null. Negative
  // insets enlarge the rectangle.
  if (s.size.width < 0 || s.size.height < 0) return CGRectNull;
  return s;
}

CGRect CGRectOffset(const CGRect& r, CGFloat dx, CGFloat dy) {
  return {{r.origin.x + dx, r.origin.y + dy}, r.size};
}

CGRect CGRectIntegral(const CGRect& r) {
  if (CGRectIsNull(r)) return r;
  auto s = CGRectStandardize(r);
  // The edges are rounded outwards, not the size: x 0.5 with width 1 ends at 1.5 and becomes x 0
  // with width 2.
  CGFloat x0 = std::floor(s.origin.x), y0 = std::floor(s.origin.y);
  CGFloat x1 = std::ceil(CGRectGetMaxX(s)), y1 = std::ceil(CGRectGetMaxY(s));
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

CGRect UIEdgeInsetsInsetRect(const CGRect& r, const UIEdgeInsets& in) {
  // Neither standardized nor clamped, unlike CGRectInset: insets larger than the rectangle leave a
  // negative size.
  return {{r.origin.x + in.left, r.origin.y + in.top},
          {r.size.width - in.left - in.right, r.size.height - in.top - in.bottom}};
}

bool UIEdgeInsetsEqualToEdgeInsets(const UIEdgeInsets& a, const UIEdgeInsets& b) { return a == b; }

CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx, CGFloat ty) {
  return {a, b, c, d, tx, ty};
}
CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty) { return {1, 0, 0, 1, tx, ty}; }
CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy) { return {sx, 0, 0, sy, 0, 0}; }
CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle) {
  // The angle is in radians; (1, 0) goes to (cos, sin), so a positive angle turns the x axis
  // towards the y axis.
  CGFloat c = std::cos(angle), s = std::sin(angle);
  return {c, s, -s, c, 0, 0};
}

// The result applies t1 first, then t2. Moving by 10 and then scaling by 2 gives tx 20; the other
// way round tx stays 10.
CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& t1, const CGAffineTransform& t2) {
  return {t1.a * t2.a + t1.b * t2.c,
          t1.a * t2.b + t1.b * t2.d,
          t1.c * t2.a + t1.d * t2.c,
          t1.c * t2.b + t1.d * t2.d,
          t1.tx * t2.a + t1.ty * t2.c + t2.tx,
          t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

CGAffineTransform CGAffineTransformTranslate(const CGAffineTransform& t, CGFloat tx, CGFloat ty) {
  // The new step goes in front of t, so it is measured in t's own coordinates: translating a scale
  // of 2 by 10 gives tx 20. Scale and rotate below follow the same order.
  return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}
CGAffineTransform CGAffineTransformScale(const CGAffineTransform& t, CGFloat sx, CGFloat sy) {
  return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}
CGAffineTransform CGAffineTransformRotate(const CGAffineTransform& t, CGFloat angle) {
  return CGAffineTransformConcat(CGAffineTransformMakeRotation(angle), t);
}

CGAffineTransform CGAffineTransformInvert(const CGAffineTransform& t) {
  CGFloat det = t.a * t.d - t.b * t.c;
  // With a zero determinant there is no inverse, and the caller gets t back unchanged.
  if (det == 0) return t;
  CGFloat a = t.d / det, b = -t.b / det, c = -t.c / det, d = t.a / det;
  // The offset is sent back through the inverted matrix: for scale 2 and tx 10, a is 0.5 and tx is
  // -5, so 1 goes to 12 and back to 1.
  return {a, b, c, d, -(t.tx * a + t.ty * c), -(t.tx * b + t.ty * d)};
}

bool CGAffineTransformIsIdentity(const CGAffineTransform& t) { return t == CGAffineTransformIdentity; }
bool CGAffineTransformEqualToTransform(const CGAffineTransform& a, const CGAffineTransform& b) { return a == b; }

CGPoint CGPointApplyAffineTransform(const CGPoint& p, const CGAffineTransform& t) {
  return {t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
}

CGSize CGSizeApplyAffineTransform(const CGSize& s, const CGAffineTransform& t) {
  // A size has no position, so tx and ty are left out; a rotation or flip can make the result
  // negative.
  return {t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height};
}

CGRect CGRectApplyAffineTransform(const CGRect& r, const CGAffineTransform& t) {
  if (CGRectIsNull(r)) return r;
  auto s = CGRectStandardize(r);
  // Any corner can become an extreme after a rotation, so all four are mapped and the upright box
  // around them is returned. A quarter turn of {0, 0, 10, 4} gives {-4, 0, 4, 10}, apart from
  // rounding.
  CGPoint pts[4] = {s.origin,
                    {CGRectGetMaxX(s), s.origin.y},
                    {s.origin.x, CGRectGetMaxY(s)},
                    {CGRectGetMaxX(s), CGRectGetMaxY(s)}};
  // Starting from reversed infinities lets the first corner set all four bounds.
  CGFloat x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (auto& p : pts) {
    CGPoint q = CGPointApplyAffineTransform(p, t);
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

namespace {
std::string number(CGFloat v) {
  char buf[64];
  // %g keeps six significant digits and drops trailing zeros: 2 gives "2", 1234567 gives
  // "1.23457e+06".
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
}  // namespace

std::string NSStringFromCGPoint(const CGPoint& p) { return "{" + number(p.x) + ", " + number(p.y) + "}"; }
std::string NSStringFromCGSize(const CGSize& s) { return "{" + number(s.width) + ", " + number(s.height) + "}"; }
std::string NSStringFromCGRect(const CGRect& r) {
  // Nests the two forms above, as in "{{0, 0}, {10, 4}}".
  return "{" + NSStringFromCGPoint(r.origin) + ", " + NSStringFromCGSize(r.size) + "}";
}
