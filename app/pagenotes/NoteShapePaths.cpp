/*
 * Adds the outlines of highlight bands and free lines to a CGContext path; nothing here strokes or
 * fills it. The functions keep no state between calls.
 */
#include "app/pagenotes/NoteShapePaths.h"

#include <cmath>
#include <cstdint>

#include "platform/ui/CGContext.h"

namespace {
// The small waviness of a band's edge at x.
int noteBandWobble(int64_t x) { return static_cast<int>(x % 2 == 0 ? x % 3 : -(x % 3)); }
}  // namespace

// At zoom 1 a width of 4 stays 4 but 3 becomes 10.
int NoteShapePaths::bandHeight(int width, float zoomIn) {
  return static_cast<int>(static_cast<float>(width > 3 ? width : 10) * zoomIn);
}

void NoteShapePaths::addBand(CGContext& c, CGPoint first, CGPoint last, int height, bool leftToRightOnly) {
  const CGFloat half = height / 2;
  const CGFloat y0 = first.y - half, y1 = first.y + half;
  const CGFloat m = std::min(first.x, last.x);
  // The band lies flat but keeps the full length of the stroke: from (0, 0) to (30, 40) it is 50
  // long.
  const CGFloat u = m + std::hypot(last.x - first.x, last.y - first.y);
  if (leftToRightOnly || first.x < last.x) {
    c.moveToPoint(m, y0);
    c.addQuadCurveToPoint(m - 5, y0, m, y1);
    // Control points sit on multiples of 50 and are shifted by up to 2 points: x = 170 bends
    // towards 150, 2 points below y1.
    for (auto x = static_cast<int64_t>(m); static_cast<CGFloat>(x) < u; x += 50)
      c.addQuadCurveToPoint(static_cast<CGFloat>(x - x % 50), y1 + noteBandWobble(x), static_cast<CGFloat>(x), y1);
    c.addLineToPoint(u, y1);
    c.addQuadCurveToPoint(u + 5, y1, u, y0);
    c.moveToPoint(m, y0);
    for (auto x = static_cast<int64_t>(m); static_cast<CGFloat>(x) < u; x += 50)
      c.addQuadCurveToPoint(static_cast<CGFloat>(x - x % 50), y0 + noteBandWobble(x), static_cast<CGFloat>(x), y0);
    c.addLineToPoint(u, y0);
    c.closePath();
    return;
  }
  c.moveToPoint(u, y1);
  c.addQuadCurveToPoint(u + 5, y1, u, y0);
  for (auto x = static_cast<int64_t>(u); static_cast<CGFloat>(x) > m; x -= 50)
    c.addQuadCurveToPoint(static_cast<CGFloat>(x + x % 50), y0 + noteBandWobble(x), static_cast<CGFloat>(x), y0);
  c.addLineToPoint(m, y0);
  c.addQuadCurveToPoint(m - 5, y0, m, y1);
  c.moveToPoint(u, y1);
  for (auto x = static_cast<int64_t>(u); static_cast<CGFloat>(x) > m; x -= 50)
    c.addQuadCurveToPoint(static_cast<CGFloat>(x + x % 50), y1 + noteBandWobble(x), static_cast<CGFloat>(x), y1);
  c.addLineToPoint(m, y1);
  c.closePath();
}

void NoteShapePaths::addFreeLine(CGContext& c, const std::vector<CGPoint>& points, bool wholePoints) {
  if (points.empty()) return;
  auto whole = [wholePoints](CGPoint p) {
    return wholePoints ? CGPointMake(std::trunc(p.x), std::trunc(p.y)) : p;
  };
  CGPoint prev = whole(points.front());
  c.moveToPoint(prev.x, prev.y);
  for (size_t i = 1; i < points.size(); ++i) {
    const CGPoint p = whole(points[i]);
    // Measured from the last point used, not the last one seen, so slow strokes still advance:
    // after 0, 0.6 is skipped and 1.2 is kept.
    if (std::abs(std::trunc(p.x - prev.x)) < 1 && std::abs(std::trunc(p.y - prev.y)) < 1) continue;
    CGPoint mid = CGPointMake((prev.x + p.x) / 2, (prev.y + p.y) / 2);
    if (wholePoints) mid = whole(mid);
    // Each used point is the control point and the midpoints are the joints, which keeps the line
    // smooth. Points at 0, 10 and 20 give curves ending at 5 and 15.
    c.addQuadCurveToPoint(prev.x, prev.y, mid.x, mid.y);
    prev = p;
  }
  // The curves stop at the last midpoint, so this covers the remaining half step.
  if (wholePoints) c.addLineToPoint(prev.x, prev.y);
}
