/*
 * Draws the bubble and fits the content view into the space that border and arrow leave. One
 * outline calculation, based on the bounds, the arrow direction and the anchor in relativeOrigin_,
 * supplies the paths for filling and for both strokes. Setters store a value and ask for a redraw;
 * those that change the insets or the size also run setupViews. A caller that moves the bubble
 * sets the arrow direction first, then the frame, then the relative origin.
 */
#include "app/widgets/PopoverView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIGraphics.h"

namespace popover_view_detail {

// The first four are gradient ends: the Up pair serves an upward arrow, the Other pair the
// remaining directions. The body colour fills what lies below the gradient.
struct TintColors {
  UIColor topUp, topOther, bottomUp, bottomOther, body;
};

UIColor rgba(double r, double g, double b, double a) { return UIColor::colorWithRed(r, g, b, a); }

// With the same colour at both ends the gradient comes out flat and matches the body.
TintColors plain(double r, double g, double b, double a) {
  const UIColor c = rgba(r, g, b, a);
  return {c, c, c, c, c};
}

TintColors colorsOfTint(int tint) {
  switch (tint) {
    case PopoverTintDark:
      return {rgba(0.8, 0.8, 0.8, 0.7), rgba(0.6, 0.6, 0.6, 0.7), rgba(0.3, 0.3, 0.3, 0.7), rgba(0.1, 0.1, 0.1, 0.7),
              rgba(0.3, 0.3, 0.3, 0.5)};
    case PopoverTintGreen:
      return {rgba(0.35, 0.72, 0.17, 0.7), rgba(0.45, 0.82, 0.27, 0.7), rgba(0.18, 0.3, 0.03, 0.7),
              rgba(0.18, 0.3, 0.03, 0.7), rgba(0.18, 0.3, 0.03, 0.5)};
    case PopoverTintRed:
      return {rgba(0.72, 0.35, 0.32, 0.7), rgba(0.82, 0.45, 0.42, 0.7), rgba(0.36, 0, 0.09, 0.7),
              rgba(0.36, 0, 0.09, 0.7), rgba(0.36, 0, 0.09, 0.5)};
    case PopoverTintPaper: return plain(0.94, 0.93, 0.9, 1);
    case PopoverTintDarkGrey: return plain(0.3, 0.3, 0.3, 1);
    case PopoverTintTransparent: return plain(0, 0, 0, 0);
    case PopoverTintNearBlack: return plain(0.15, 0.15, 0.15, 1);
    default: return plain(1, 1, 1, 1);  // white, also for values outside the eight
  }
}

}  // namespace popover_view_detail

PopoverView::PopoverView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
  setClipsToBounds(true);
  layer().setShadowOpacity(0.4);
  layer().setShadowRadius(3);
  layer().setShadowOffset(CGSizeMake(-1, 1));
  layer().setCornerRadius(3);
  // Redraws on a change of size; otherwise the old image, arrow included, would be stretched.
  setContentMode(UIViewContentModeRedraw);
  tint_ = PopoverTintWhite;
  setupViews();
}

// Only the drawing follows at once. The content keeps its old insets until the next setupViews,
// which setFrame triggers.
void PopoverView::setArrowDirection(int direction) {
  arrowDirection_ = direction;
  setNeedsDisplay();
}

// Passing the current view again only repeats the layout; passing null removes the content.
void PopoverView::addContentView(const std::shared_ptr<UIView>& view) {
  if (view != contentView_) {
    if (contentView_) contentView_->removeFromSuperview();
    contentView_ = view;
    if (contentView_) addSubview(contentView_);
  }
  setupViews();
}

PopoverView::Outline PopoverView::outlineWithBorderWidth(CGFloat b, int direction) const {
  Outline o;
  const CGRect r = bounds();
  const bool arrow = !noTriangle_;
  const CGFloat halfBase = !arrow ? 0 : noBorder_ ? kBorderlessArrowHalfBase : kArrowHalfBase;
  const CGFloat depth = !arrow ? 0 : noBorder_ ? kBorderlessArrowDepth : kArrowDepth;
  o.cornerRadius = kCornerRadius;
  // The separate radius applies only to the borderless style with an arrow, and a negative value
  // counts as 0. Borderless without an arrow keeps kCornerRadius.
  if (noBorder_ && arrow) o.cornerRadius = noBorderCornerRadius_ > 0 ? noBorderCornerRadius_ : 0;

  o.body = CGRectInset(r, b, b);
  const bool vertical = direction == PopoverArrowDirectionUp || direction == PopoverArrowDirectionDown;
  const bool horizontal = direction == PopoverArrowDirectionLeft || direction == PopoverArrowDirectionRight;
  // A direction that isn't exactly one side, such as 0 or a combination, gives a plain body
  // without an arrow.
  o.hasArrow = arrow && (vertical || horizontal);
  if (!o.hasArrow) return o;
  // The body gives up the arrow's depth on the side the arrow points to, so that the tip stays
  // within the bounds, b away from the edge.
  switch (direction) {
    case PopoverArrowDirectionUp: o.body.origin.y += depth; o.body.size.height -= depth; break;
    case PopoverArrowDirectionDown: o.body.size.height -= depth; break;
    case PopoverArrowDirectionLeft: o.body.origin.x += depth; o.body.size.width -= depth; break;
    default: o.body.size.width -= depth; break;
  }
  // Where the base starts along its edge: under the anchor, kept off the corners.
  const CGFloat edgeLength = vertical ? r.size.width : r.size.height;
  const CGFloat anchor = vertical ? relativeOrigin_.x : relativeOrigin_.y;
  // The base is centred on the anchor, then limited at both ends, so an anchor beyond the edge
  // leaves the arrow at the nearest permitted place. The lower limit is applied last and therefore
  // wins on an edge too short for both.
  CGFloat start = std::min(anchor - halfBase, edgeLength - 2 * halfBase - 2 * b);
  start = std::max(start, halfBase + b);
  switch (direction) {
    case PopoverArrowDirectionUp:
      o.baseStart = {start, CGRectGetMinY(o.body)};
      o.baseEnd = {start + 2 * halfBase, CGRectGetMinY(o.body)};
      o.tip = {start + halfBase, CGRectGetMinY(r) + b};
      break;
    case PopoverArrowDirectionDown:
      o.baseStart = {start, CGRectGetMaxY(o.body)};
      o.baseEnd = {start + 2 * halfBase, CGRectGetMaxY(o.body)};
      o.tip = {start + halfBase, CGRectGetMaxY(r) - b};
      break;
    case PopoverArrowDirectionLeft:
      o.baseStart = {CGRectGetMinX(o.body), start};
      o.baseEnd = {CGRectGetMinX(o.body), start + 2 * halfBase};
      o.tip = {CGRectGetMinX(r) + b, start + halfBase};
      break;
    default:
      o.baseStart = {CGRectGetMaxX(o.body), start};
      o.baseEnd = {CGRectGetMaxX(o.body), start + 2 * halfBase};
      o.tip = {CGRectGetMaxX(r) - b, start + halfBase};
      break;
  }
  return o;
}

// A rounded rectangle of the body drawn clockwise from the top-left corner, with the
// arrow let into the edge that faces the anchor.
std::shared_ptr<UIBezierPath> PopoverView::createContentPathWithBorderWidth(CGFloat borderWidth, int direction) const {
  const Outline o = outlineWithBorderWidth(borderWidth, direction);
  const CGFloat x0 = CGRectGetMinX(o.body), y0 = CGRectGetMinY(o.body);
  const CGFloat x1 = CGRectGetMaxX(o.body), y1 = CGRectGetMaxY(o.body);
  // No more than half the shorter side, or the arcs of neighbouring corners would overlap.
  const CGFloat rad = std::clamp(o.cornerRadius, 0.0, std::min(o.body.size.width, o.body.size.height) / 2);
  auto path = UIBezierPath::bezierPath();
  // The path runs clockwise, so the bottom edge is walked right to left and the left edge upwards.
  // There the base must be entered at baseEnd, or the outline would cross itself.
  auto arrowOn = [&](int edge, bool reversed) {
    if (!o.hasArrow || direction != edge) return;
    path->addLineToPoint(reversed ? o.baseEnd : o.baseStart);
    path->addLineToPoint(o.tip);
    path->addLineToPoint(reversed ? o.baseStart : o.baseEnd);
  };
  path->moveToPoint({x0 + rad, y0});
  arrowOn(PopoverArrowDirectionUp, false);
  path->addLineToPoint({x1 - rad, y0});
  // With a radius of 0 the preceding line already ends in the corner, so no arc is needed.
  if (rad > 0) path->addArcWithCenter({x1 - rad, y0 + rad}, rad, -M_PI / 2, 0, true);
  arrowOn(PopoverArrowDirectionRight, false);
  path->addLineToPoint({x1, y1 - rad});
  if (rad > 0) path->addArcWithCenter({x1 - rad, y1 - rad}, rad, 0, M_PI / 2, true);
  arrowOn(PopoverArrowDirectionDown, true);
  path->addLineToPoint({x0 + rad, y1});
  if (rad > 0) path->addArcWithCenter({x0 + rad, y1 - rad}, rad, M_PI / 2, M_PI, true);
  arrowOn(PopoverArrowDirectionLeft, true);
  path->addLineToPoint({x0, y0 + rad});
  if (rad > 0) path->addArcWithCenter({x0 + rad, y0 + rad}, rad, M_PI, 3 * M_PI / 2, true);
  path->closePath();
  return path;
}

CGGradient PopoverView::createGradient() const {
  const auto colors = popover_view_detail::colorsOfTint(tint_);
  const bool up = arrowDirection_ == PopoverArrowDirectionUp;
  return CGGradient{{up ? colors.topUp : colors.topOther, up ? colors.bottomUp : colors.bottomOther}, {0, 1}};
}

UIColor PopoverView::bodyFillColor() const { return popover_view_detail::colorsOfTint(tint_).body; }

void PopoverView::drawRect(CGRect) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c) return;
  const CGRect r = bounds();
  const auto outline = createContentPathWithBorderWidth(2, arrowDirection_);
  // An upward arrow takes up the top of the bounds, so the gradient runs 15 points further down to
  // reach into the body.
  const CGFloat gradientEnd = arrowDirection_ == PopoverArrowDirectionUp ? 35 : 20;
  // The saved state confines the clip to the fill. If it stayed, the last stroke, whose path is 1
  // point from the bounds, would be cut by the clip path at 2 points.
  c->saveGState();
  c->addPath(*outline);
  c->clip();
  c->drawLinearGradient(createGradient(), CGPointMake(0, 0), CGPointMake(0, gradientEnd), 0);
  c->setFillColor(bodyFillColor());
  // A bubble shorter than the gradient has no rest to fill: a height of 30 with an upward arrow
  // gives -5, taken as 0.
  c->fillRect(CGRectMake(0, gradientEnd, r.size.width, std::max(0.0, r.size.height - gradientEnd)));
  c->restoreGState();

  c->setLineWidth(1);
  c->setLineCap(kCGLineCapRound);
  c->setLineJoin(kCGLineJoinRound);
  if (!noBorder_) {
    c->setStrokeColor(tint_ == PopoverTintNearBlack ? UIColor::colorWithRed(0.2, 0.2, 0.2, 1)
                                                    : UIColor::colorWithRed(0.7, 0.7, 0.7, 0.5));
    // Clipping used up the context's current path, so the outline has to be added again before it
    // can be stroked.
    c->addPath(*outline);
    c->strokePath();
  }
  // This outer line is drawn for both styles; noBorder_ leaves out only the inner one.
  c->setStrokeColor(UIColor::colorWithRed(0.4, 0.4, 0.4, 0.5));
  c->addPath(*createContentPathWithBorderWidth(1, arrowDirection_));
  c->strokePath();
}

// Here a is the room for the arrow and m the border on each side. A 220 x 135 bubble with border
// and upward arrow puts the content at (10, 20) with 200 x 105. Without a triangle nothing is set,
// and the content follows the bubble through the autoresizing mask its owner gave it.
void PopoverView::setupViews() {
  if (!contentView_ || noTriangle_) return;
  const CGFloat a = noBorder_ ? 5 : 10;
  const CGFloat m = noBorder_ ? 0 : 10;
  const CGSize s = bounds().size;
  switch (arrowDirection_) {
    case PopoverArrowDirectionUp: contentView_->setFrame(CGRectMake(m, a + m, s.width - 2 * m, s.height - a - 2 * m)); break;
    case PopoverArrowDirectionDown: contentView_->setFrame(CGRectMake(m, m, s.width - 2 * m, s.height - a - 2 * m)); break;
    case PopoverArrowDirectionRight: contentView_->setFrame(CGRectMake(m, m, s.width - a - 2 * m, s.height - 2 * m)); break;
    case PopoverArrowDirectionLeft: contentView_->setFrame(CGRectMake(a + m, m, s.width - a - 2 * m, s.height - 2 * m)); break;
    default: break;  // not placed yet: the content keeps its frame
  }
}

void PopoverView::layoutSubviews() {
  UIView::layoutSubviews();
  // Runs after the base class so that the insets computed here have the last word.
  setupViews();
}

void PopoverView::setFrame(CGRect frame) {
  // The base class must store the frame first, since setupViews reads the size from bounds().
  UIView::setFrame(frame);
  setupViews();
}

void PopoverView::setBounds(CGRect bounds) {
  UIView::setBounds(bounds);
  setupViews();
}

// Affects just the position of the arrow along its edge, so no new layout is needed.
void PopoverView::setRelativeOrigin(CGPoint origin) {
  relativeOrigin_ = origin;
  setNeedsDisplay();
}

// Any number is stored as given; one that colorsOfTint doesn't know is drawn white.
void PopoverView::setTint(int tint) {
  tint_ = tint;
  setNeedsDisplay();
}

void PopoverView::setNoBorder(bool noBorder) {
  noBorder_ = noBorder;
  // The border changes the insets, so the content is refitted as well as the bubble redrawn.
  setupViews();
  setNeedsDisplay();
}

void PopoverView::setNoTriangle(bool noTriangle) {
  noTriangle_ = noTriangle;
  // Turning the triangle off leaves the content's frame as it is; turning it on again restores the
  // insets for the current arrow.
  setupViews();
  setNeedsDisplay();
}

void PopoverView::setNoBorderCornerRadius(CGFloat radius) {
  noBorderCornerRadius_ = radius;
  setNeedsDisplay();
}
