/*
 * Draws a small flower with five petals sized by activity counts, followed by a row of stars, and
 * runs a block when tapped. The counts and the number of stars live in the model; the setters
 * change it and ask for a redraw, and drawRect reads it back. A new star count also changes the
 * control's width, so that setter resizes before it redraws.
 */
#include "app/shell/HomepagePetalBadge.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"

namespace petal_badge_detail {

// A petal's length grows with its count in steps, from a bud to a full petal.
CGFloat petalLength(int64_t count) {
  // Zero or less draws a bud of 2.5. Above that the length grows with the logarithm: 9 gives 3.5 +
  // 1.6 = 5.1, 99 gives 6.7, and from about 153 on it stays at 7.
  if (count <= 0) return 2.5;
  return std::min<CGFloat>(7, 3.5 + std::log10(static_cast<double>(count) + 1) * 1.6);
}

void star(CGContext& c, CGPoint centre, CGFloat outer) {
  c.beginPath();
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting straight up; even ones lie on the outer radius, odd
    // ones at 0.45 of it. An outer radius of 6 gives an inner one of 2.7.
    const double angle = -M_PI / 2 + i * M_PI / 5;
    const CGFloat radius = i % 2 == 0 ? outer : outer * 0.45;
    const CGFloat x = centre.x + radius * std::cos(angle);
    const CGFloat y = centre.y + radius * std::sin(angle);
    i == 0 ? c.moveToPoint(x, y) : c.addLineToPoint(x, y);
  }
  c.closePath();
  c.fillPath();
}

}  // namespace petal_badge_detail

HomepagePetalBadge::HomepagePetalBadge(CGRect frame) : UIControl(frame) {
  setBackgroundColor(UIColor::clearColor());
  addTarget(
      [this](UIControl&, UIEvent*) {
        // The block is looked up at the tap, so it may be set or replaced after construction.
        if (block_) block_();
      },
      UIControlEventTouchUpInside, this);
  resize();
}

void HomepagePetalBadge::setPetalShowArray(const std::vector<int64_t>& counts) {
  model_.setPetalShowArray(counts);
  setNeedsDisplay();
}

void HomepagePetalBadge::setStarViewOfCount(double count) {
  model_.setStarViewOfCount(count);
  resize();
  setNeedsDisplay();
}

void HomepagePetalBadge::resize() {
  CGRect box = frame();
  // Only the origin of the given frame survives; width comes from the model and height is fixed.
  box.size = CGSizeMake(model_.width(), kHeight);
  setFrame(box);
}

void HomepagePetalBadge::drawRect(CGRect) {
  namespace d = petal_badge_detail;
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c) return;
  const CGPoint centre = CGPointMake(kHeight / 2, kHeight / 2);
  const auto& counts = model_.petalShowArray();
  const UIColor petalColors[] = {UIColor::colorWithRGB255(255, 160, 190), UIColor::colorWithRGB255(255, 206, 84),
                                 UIColor::colorWithRGB255(140, 214, 120), UIColor::colorWithRGB255(120, 190, 255),
                                 UIColor::colorWithRGB255(200, 150, 240)};
  for (int i = 0; i < 5; ++i) {
    const double angle = -M_PI / 2 + i * 2 * M_PI / 5;
    // A list shorter than five leaves the remaining petals as buds; entries past the fifth are not
    // drawn.
    const CGFloat length = d::petalLength(i < static_cast<int>(counts.size()) ? counts[i] : 0);
    // Each petal's inner edge lies 1.5 from the centre whatever its length, so the centre disc of
    // radius 2.5, drawn later, covers the joint. A full petal of 7 reaches 8.5, inside the half
    // height of 9.
    const CGFloat x = centre.x + (length / 2 + 1.5) * std::cos(angle);
    const CGFloat y = centre.y + (length / 2 + 1.5) * std::sin(angle);
    c->setFillColor(petalColors[i]);
    c->fillEllipseInRect(CGRectMake(x - length / 2, y - length / 2, length, length));
  }
  c->setFillColor(UIColor::colorWithRGB255(255, 236, 120));
  c->fillEllipseInRect(CGRectMake(centre.x - 2.5, centre.y - 2.5, 5, 5));
  c->setFillColor(UIColor::colorWithRGB255(255, 214, 64));
  // The cast drops a fraction, so only whole stars are drawn.
  const int stars = static_cast<int>(model_.starCount());
  for (int i = 0; i < stars; ++i)
    d::star(*c, CGPointMake(PetalStarView::kBaseWidth + PetalStarView::kStarWidth * i + 7, centre.y), 6);
}
