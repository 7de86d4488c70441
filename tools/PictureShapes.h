#pragma once

// The small shapes the picture generators of tools/ draw again and again: pens,
// lines, ticks and chevrons, plus signs and crosses, polygons, rounded rectangles,
// the bookmark ribbon, a person's shoulders, discs, rings and the sun, and the bars'
// gradient bands. Each helper makes exactly the calls the committed pictures were
// drawn with: a change here changes pictures, so run every tool and compare its
// output with resources/images/ byte for byte.
#include <cmath>
#include <initializer_list>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIBezierPath.h"

namespace picture_shapes {

// --- Lines ------------------------------------------------------------------------

// Sets a pen of `color`, `width` wide, with round caps and joins.
inline void roundPen(CGContext& c, const UIColor& color, CGFloat width) {
  c.setStrokeColor(color);
  c.setLineWidth(width);
  c.setLineCap(kCGLineCapRound);
  c.setLineJoin(kCGLineJoinRound);
}

// Adds the lines through `points` to the current path (a subpath of its own),
// closed back to the first point when asked.
inline void addPolyline(CGContext& c, std::initializer_list<CGPoint> points, bool closed = false) {
  bool first = true;
  for (const CGPoint& p : points) {
    if (first) c.moveToPoint(p.x, p.y);
    else c.addLineToPoint(p.x, p.y);
    first = false;
  }
  if (closed && !first) c.closePath();
}

// Strokes the line through `points` with a round pen: a tick, a chevron, a bar.
inline void strokeRoundLine(CGContext& c, const UIColor& color, CGFloat width, std::initializer_list<CGPoint> points) {
  roundPen(c, color, width);
  c.beginPath();
  addPolyline(c, points);
  c.strokePath();
}

// Strokes several open lines as one path with a round pen: an arrow's shaft and head.
inline void strokeRoundLines(CGContext& c, const UIColor& color, CGFloat width,
                             std::initializer_list<std::initializer_list<CGPoint>> lines) {
  roundPen(c, color, width);
  c.beginPath();
  for (const auto& line : lines) addPolyline(c, line);
  c.strokePath();
}

// A chevron pointing left: its tip at `tip`, its arms `reach` to the right and `half`
// up and down.
inline void strokeLeftChevron(CGContext& c, const UIColor& color, CGFloat width, CGPoint tip, CGFloat reach,
                              CGFloat half) {
  strokeRoundLine(c, color, width, {{tip.x + reach, tip.y - half}, tip, {tip.x + reach, tip.y + half}});
}

// A plus sign centred on `centre`, its arms `arm` long: the upright stroke first.
inline void strokePlus(CGContext& c, const UIColor& color, CGFloat width, CGPoint centre, CGFloat arm) {
  strokeRoundLines(c, color, width,
                   {{{centre.x, centre.y - arm}, {centre.x, centre.y + arm}},
                    {{centre.x - arm, centre.y}, {centre.x + arm, centre.y}}});
}

// A cross along the diagonals of `box`: the one from the top left first.
inline void strokeCross(CGContext& c, const UIColor& color, CGFloat width, CGRect box) {
  const CGFloat left = box.origin.x, top = box.origin.y;
  const CGFloat right = left + box.size.width, bottom = top + box.size.height;
  strokeRoundLines(c, color, width, {{{left, top}, {right, bottom}}, {{right, top}, {left, bottom}}});
}

// --- Filled outlines -------------------------------------------------------------

// Fills the closed outline through `points`: a triangle, an arrow head, a sheet.
inline void fillPolygon(CGContext& c, const UIColor& color, std::initializer_list<CGPoint> points) {
  c.setFillColor(color);
  c.beginPath();
  addPolyline(c, points, true);
  c.fillPath();
}

// Fills a rectangle of `rect` with corners of `radius`.
inline void fillRoundedRect(CGContext& c, const UIColor& color, CGRect rect, CGFloat radius) {
  c.setFillColor(color);
  c.addPath(*UIBezierPath::bezierPathWithRoundedRect(rect, radius));
  c.fillPath();
}

// Begins a new path holding a bookmark ribbon: `box` with a notch `notch` deep cut
// up into the middle of its lower edge.
inline void beginRibbonPath(CGContext& c, CGRect box, CGFloat notch) {
  const CGFloat left = box.origin.x, top = box.origin.y;
  const CGFloat right = left + box.size.width, bottom = top + box.size.height;
  c.beginPath();
  const CGPoint notchTip{left + box.size.width / 2, bottom - notch};
  addPolyline(c, {{left, top}, {right, top}, {right, bottom}, notchTip, {left, bottom}}, true);
}

// Begins a new path along a person's shoulders, symmetric about the neck at `neck`:
// from the left foot `foot` up in a curve to the neck and down to the right foot.
// The curves leave the feet straight up (`rise` high) and meet the neck level `ease`
// in from the feet.
inline void beginShouldersPath(CGContext& c, CGPoint foot, CGPoint neck, CGFloat rise, CGFloat ease) {
  const CGFloat right = 2 * neck.x - foot.x;
  c.beginPath();
  c.moveToPoint(foot.x, foot.y);
  c.addCurveToPoint(foot.x, foot.y - rise, foot.x + ease, neck.y, neck.x, neck.y);
  c.addCurveToPoint(right - ease, neck.y, right, foot.y - rise, right, foot.y);
}

// --- Discs and rings -------------------------------------------------------------

// Fills the ellipse in `rect`.
inline void fillDisc(CGContext& c, const UIColor& color, CGRect rect) {
  c.setFillColor(color);
  c.fillEllipseInRect(rect);
}

// Fills the ellipse in `rect` over a shadow of `shadow`, one point lower and `blur`
// soft; the shadow is off afterwards.
inline void fillShadowedDisc(CGContext& c, const UIColor& color, CGRect rect, CGFloat blur, const UIColor& shadow) {
  c.setShadow(CGSizeMake(0, 1), blur, shadow);
  fillDisc(c, color, rect);
  c.setShadow(CGSizeMake(0, 0), 0, std::nullopt);
}

// Strokes the ellipse in `rect`, `width` wide.
inline void strokeRing(CGContext& c, const UIColor& color, CGFloat width, CGRect rect) {
  c.setStrokeColor(color);
  c.setLineWidth(width);
  c.strokeEllipseInRect(rect);
}

// A disc in `rect` with a ring of `ringWidth` lying just inside its edge.
inline void fillRingedDisc(CGContext& c, CGRect rect, const UIColor& fill, const UIColor& ring, CGFloat ringWidth) {
  fillDisc(c, fill, rect);
  const CGFloat inset = ringWidth / 2;
  strokeRing(c, ring, ringWidth,
             CGRectMake(rect.origin.x + inset, rect.origin.y + inset, rect.size.width - ringWidth,
                        rect.size.height - ringWidth));
}

// A sun: a disc of radius `core` around `centre` and eight rays, `rayLength` long and
// `rayWidth` wide, from two points beyond the disc.
inline void drawSun(CGContext& c, const UIColor& color, CGPoint centre, CGFloat core, CGFloat rayLength,
                    CGFloat rayWidth) {
  fillDisc(c, color, CGRectMake(centre.x - core, centre.y - core, 2 * core, 2 * core));
  roundPen(c, color, rayWidth);
  c.beginPath();
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    const CGFloat from = core + 2, to = core + 2 + rayLength;
    c.moveToPoint(centre.x + std::cos(a) * from, centre.y + std::sin(a) * from);
    c.addLineToPoint(centre.x + std::cos(a) * to, centre.y + std::sin(a) * to);
  }
  c.strokePath();
}

// --- Bands -----------------------------------------------------------------------

// Paints the band from the picture's top edge down to `height`, fading from `top`
// to `bottom`.
inline void fillVerticalGradient(CGContext& c, const UIColor& top, const UIColor& bottom, CGFloat height) {
  CGGradient g{{top, bottom}, {0, 1}};
  c.drawLinearGradient(g, CGPointMake(0, 0), CGPointMake(0, height), 0);
}

// A bar's background of `size`: a band fading from `top` to `bottom` with a hairline of
// `hairline` along its bottom edge.
inline void fillBarBackground(CGContext& c, CGSize size, const UIColor& top, const UIColor& bottom,
                              const UIColor& hairline) {
  fillVerticalGradient(c, top, bottom, size.height);
  c.setFillColor(hairline);
  c.fillRect(CGRectMake(0, size.height - 0.5, size.width, 0.5));
}

}  // namespace picture_shapes
