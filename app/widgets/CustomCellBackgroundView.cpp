/*
 * Paints the fill and one-device-pixel outline of a list row, rounding corners according to the
 * stored position. drawRect derives the pixel size from the screen scale, gets the path from
 * shapeInRect and paints fill and stroke together. The view is not opaque because the side offsets
 * and the areas outside rounded corners are left unpainted.
 */
#include "app/widgets/CustomCellBackgroundView.h"

#include <cmath>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIScreen.h"

CustomCellBackgroundView::CustomCellBackgroundView(CGRect frame) : UIView(frame) { setOpaque(false); }

std::shared_ptr<CustomCellBackgroundView> CustomCellBackgroundView::initWithCellPosition(int32_t position) {
  auto view = std::make_shared<CustomCellBackgroundView>(CGRectMake(0, 0, 320, 40));
  view->setPosition(position);
  return view;
}

// The coordinates are the centre of the stroke, so they sit half of p inside the rect to keep the
// line on whole pixels. For a 320 x 40 rect at the origin with offsetX_ 10 and p 0.5, x0 is 10.25,
// x1 309.75, y0 0.25 and y1 39.75.
UIBezierPathPtr CustomCellBackgroundView::shapeInRect(CGRect rect, CGFloat p) const {
  const CGFloat r = static_cast<CGFloat>(cornerRadius_);
  const CGFloat x0 = CGRectGetMinX(rect) + offsetX_ + p / 2;
  const CGFloat x1 = CGRectGetMaxX(rect) - offsetX_ - p / 2;
  const CGFloat y0 = CGRectGetMinY(rect) + p / 2;
  const CGFloat y1 = CGRectGetMaxY(rect) - p / 2;
  auto path = UIBezierPath::bezierPath();
  switch (position_) {
    case kFirst:
      path->moveToPoint({x0, y0 + r});
      path->addArcWithCenter({x0 + r, y0 + r}, r, M_PI, 1.5 * M_PI, true);
      path->addLineToPoint({x1 - r, y0});
      path->addArcWithCenter({x1 - r, y0 + r}, r, 1.5 * M_PI, 2 * M_PI, true);
      path->addLineToPoint({x1, y1});
      path->addLineToPoint({x0, y1});
      break;
    case kMiddle:
      // The top edge lies half a pixel above the rect, at -0.25 in that example. That is where an
      // adjoining row above has its bottom line, so the two coincide instead of making a double
      // border.
      path->moveToPoint({x0, y0 - p});
      path->addLineToPoint({x1, y0 - p});
      path->addLineToPoint({x1, y1});
      path->addLineToPoint({x0, y1});
      break;
    case kLast:
      path->moveToPoint({x0, y0 - p});
      path->addLineToPoint({x1, y0 - p});
      path->addLineToPoint({x1, y1 - r});
      path->addArcWithCenter({x1 - r, y1 - r}, r, 0, 0.5 * M_PI, true);
      path->addLineToPoint({x0 + r, y1});
      path->addArcWithCenter({x0 + r, y1 - r}, r, 0.5 * M_PI, M_PI, true);
      break;
    case kAlone:
      path->moveToPoint({x0, y0 + r});
      path->addArcWithCenter({x0 + r, y0 + r}, r, M_PI, 1.5 * M_PI, true);
      path->addLineToPoint({x1 - r, y0});
      path->addArcWithCenter({x1 - r, y0 + r}, r, 1.5 * M_PI, 2 * M_PI, true);
      path->addLineToPoint({x1, y1 - r});
      path->addArcWithCenter({x1 - r, y1 - r}, r, 0, 0.5 * M_PI, true);
      path->addLineToPoint({x0 + r, y1});
      path->addArcWithCenter({x0 + r, y1 - r}, r, 0.5 * M_PI, M_PI, true);
      break;
    default:
      return nullptr;
  }
  path->closePath();
  return path;
}

void CustomCellBackgroundView::drawRect(CGRect rect) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c) return;
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  auto shape = shapeInRect(rect, pixel);
  if (!shape) return;
  c->setFillColor(fillColor_);
  c->setStrokeColor(borderColor_);
  c->setLineWidth(pixel);
  c->beginPath();
  c->addPath(*shape);
  c->drawPath(kCGPathFillStroke);
}
