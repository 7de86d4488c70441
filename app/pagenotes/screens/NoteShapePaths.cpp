/*
 * Builds the outlines of page note strokes as paths in a drawing context and paints whole lists of
 * strokes with them. The painter scales each stroke's records from base units to view points,
 * takes the kind from the first record and the colour and width from the last, and then picks a
 * path by kind. The outline builders only append to the current path, so a caller begins the path
 * beforehand and fills or strokes it afterwards. No state is kept between calls.
 */
#include "app/pagenotes/screens/NoteShapePaths.h"

#include <cmath>
#include <cstdint>

#include "app/pagenotes/screens/note_types.h"
#include "platform/ui/CGContext.h"

namespace {
// A record without a tool or without a colour gives the clear colour, so its stroke paints nothing
// visible.
UIColor noteStrokeColorOf(const note_type_info& record) {
  return record.m_types && record.m_types->m_note_color ? *record.m_types->m_note_color : UIColor::clearColor();
}

int32_t noteStrokeWidthOf(const note_type_info& record) { return record.m_types ? record.m_types->m_line_width : 0; }

// The small waviness of a band's edge at x.
int noteBandWobble(int64_t x) { return static_cast<int>(x % 2 == 0 ? x % 3 : -(x % 3)); }
}  // namespace

// Width 3 at zoom 2 gives 20, because widths up to 3 count as 10; width 7 at zoom 1.5 gives 10,
// cut from 10.5.
int NoteShapePaths::bandHeight(int width, float zoomIn) {
  return static_cast<int>(static_cast<float>(width > 3 ? width : 10) * zoomIn);
}

// The band stays level however the drag slants, and its length is the straight distance between
// the two points. A drag from (0, 0) to (30, 40) gives a band from x = 0 to x = 50 around y = 0.
void NoteShapePaths::addBand(CGContext& c, CGPoint first, CGPoint last, int height, bool leftToRightOnly) {
  // The division is between integers, so a height of 15 gives a half of 7 and a band 14 points
  // high.
  const CGFloat half = height / 2;
  const CGFloat y0 = first.y - half, y1 = first.y + half;
  const CGFloat m = std::min(first.x, last.x);
  const CGFloat u = m + std::hypot(last.x - first.x, last.y - first.y);
  if (leftToRightOnly || first.x < last.x) {
    c.moveToPoint(m, y0);
    c.addQuadCurveToPoint(m - 5, y0, m, y1);
    // The edge runs in steps of 50 points, with each control point pulled back to a multiple of 50
    // and shifted by the wobble. From m = 120 the first steps end at 120 and 170 with controls at
    // x = 100 and 150; the wobble at 170 is 2. It depends on x alone, so a redraw at the same
    // place gives the same edge.
    for (auto x = static_cast<int64_t>(m); static_cast<CGFloat>(x) < u; x += 50)
      c.addQuadCurveToPoint(static_cast<CGFloat>(x - x % 50), y1 + noteBandWobble(x), static_cast<CGFloat>(x), y1);
    c.addLineToPoint(u, y1);
    c.addQuadCurveToPoint(u + 5, y1, u, y0);
    // The upper edge is a subpath of its own; filling closes the cap and lower edge outline before
    // it with a straight line.
    c.moveToPoint(m, y0);
    for (auto x = static_cast<int64_t>(m); static_cast<CGFloat>(x) < u; x += 50)
      c.addQuadCurveToPoint(static_cast<CGFloat>(x - x % 50), y0 + noteBandWobble(x), static_cast<CGFloat>(x), y0);
    c.addLineToPoint(u, y0);
    c.closePath();
    return;
  }
  // The mirrored form starts at the right end and steps x down by 50 towards m.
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
  // Each point used becomes the control point of a curve that ends halfway to the next one, which
  // rounds the corners. For (0, 0), (10, 0), (10, 10) the curves end at (5, 0) and (10, 5).
  CGPoint prev = whole(points.front());
  c.moveToPoint(prev.x, prev.y);
  for (size_t i = 1; i < points.size(); ++i) {
    const CGPoint p = whole(points[i]);
    // A skipped point leaves prev as it was, so slow movement adds up: with steps of 0.6 the first
    // is dropped and the second, 1.2 away, is used.
    if (std::abs(std::trunc(p.x - prev.x)) < 1 && std::abs(std::trunc(p.y - prev.y)) < 1) continue;
    CGPoint mid = CGPointMake((prev.x + p.x) / 2, (prev.y + p.y) / 2);
    if (wholePoints) mid = whole(mid);
    c.addQuadCurveToPoint(prev.x, prev.y, mid.x, mid.y);
    prev = p;
  }
  if (wholePoints) c.addLineToPoint(prev.x, prev.y);
}

int32_t NoteShapePaths::kindOf(const note_stroke& stroke) {
  return !stroke.empty() && stroke.front() && stroke.front()->m_types ? stroke.front()->m_types->m_note_type
                                                                       : note_types::kNone;
}

void NoteShapePaths::draw_shapes(CGContext& c, const std::vector<note_stroke>& strokes, float zoomIn) {
  auto scaled = [zoomIn](const note_type_info& r) {
    return CGPointMake(r.m_point.x * zoomIn, r.m_point.y * zoomIn);
  };
  for (const note_stroke& stroke : strokes) {
    // A lifted stroke carries the edit flag on its first record and is left out here while the
    // edit overlay shows it.
    if (stroke.size() < 2 || !stroke.front() || !stroke.back() || stroke.front()->m_edit) continue;
    const note_type_info& last = *stroke.back();
    const CGPoint a = scaled(*stroke.front()), b = scaled(last);
    const UIColor color = noteStrokeColorOf(last);
    // Saving the state for each stroke keeps its width, cap, join and colours from reaching the
    // next one.
    c.saveGState();
    c.beginPath();
    switch (kindOf(stroke)) {
      case note_types::kStraightLine:
        c.setLineWidth(static_cast<int>(static_cast<float>(noteStrokeWidthOf(last)) * zoomIn));
        c.setStrokeColor(color);
        c.setFillColor(UIColor::clearColor());
        c.setLineCap(kCGLineCapRound);
        c.moveToPoint(a.x, a.y);
        c.addLineToPoint(b.x, b.y);
        c.drawPath(kCGPathFillStroke);
        break;
      case note_types::kFreeLine: {
        std::vector<CGPoint> points;
        points.reserve(stroke.size());
        // Empty records are dropped, so the path may have fewer points than the stroke has
        // records.
        for (const auto& record : stroke)
          if (record) points.push_back(scaled(*record));
        c.setLineWidth(static_cast<int>(static_cast<float>(noteStrokeWidthOf(last)) * zoomIn));
        c.setStrokeColor(color);
        c.setFillColor(UIColor::clearColor());
        c.setLineCap(kCGLineCapRound);
        c.setLineJoin(kCGLineJoinRound);
        NoteShapePaths::addFreeLine(c, points, false);
        c.drawPath(kCGPathFillStroke);
        break;
      }
      case note_types::kRectangle:
        c.setLineWidth(0);
        c.setStrokeColor(color);
        c.setFillColor(color);
        c.moveToPoint(a.x, a.y);
        c.addLineToPoint(a.x, b.y);
        c.addLineToPoint(b.x, b.y);
        c.addLineToPoint(b.x, a.y);
        c.closePath();
        c.drawPath(kCGPathFillStroke);
        break;
      case note_types::kHighlightLine:
        c.setFillColor(color);
        NoteShapePaths::addBand(c, a, b, NoteShapePaths::bandHeight(noteStrokeWidthOf(last), zoomIn), false);
        c.fillPath();
        break;
      default:
        break;
    }
    c.restoreGState();
  }
}
