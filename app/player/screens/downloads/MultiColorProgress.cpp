/*
 * Draws coloured blocks side by side with up to two titles over them. The setters replace a whole
 * list and ask for a redraw, and `drawRect` works from the three lists as they stand, so colours
 * and fractions may be set in either order.
 */
#include "app/player/screens/downloads/MultiColorProgress.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIGraphics.h"

MultiColorProgress::MultiColorProgress(CGRect frame) : UIView(frame) {
  // Clear and not opaque: where the blocks end before the right edge, what lies behind shows
  // through.
  setBackgroundColor(UIColor::clearColor());
  setOpaque(false);
}

void MultiColorProgress::setColors(std::vector<UIColor> colors) {
  colors_ = std::move(colors);
  setNeedsDisplay();
}

void MultiColorProgress::setProgresses(std::vector<double> progresses) {
  progresses_ = std::move(progresses);
  setNeedsDisplay();
}

void MultiColorProgress::setTitles(std::vector<std::string> titles) {
  titles_ = std::move(titles);
  setNeedsDisplay();
}

void MultiColorProgress::drawRect(CGRect) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c || colors_.size() != progresses_.size()) return;
  const CGRect all = bounds();
  CGFloat x = all.origin.x;
  for (size_t i = 0; i < colors_.size(); ++i) {
    // Fractions 0.25 and 0.5 of a width of 200 fill 0 to 50 and 50 to 150.
    const CGFloat width = all.size.width * progresses_[i];
    c->setFillColor(colors_[i]);
    c->fillRect(CGRectMake(x, all.origin.y, width, all.size.height));
    x += width;
  }
  if (titles_.size() != 2) return;
  const auto font = getDefaultFontWithSize(10);
  const CGFloat half = all.size.width / 2;
  for (size_t i = 0; i < 2; ++i) {
    const CGSize size = sizeWithFont(titles_[i], font);
    // In a width of 200, titles 30 wide start at 35 and 135.
    const CGRect box = CGRectMake(all.origin.x + half * i + (half - size.width) / 2,
                                  all.origin.y + (all.size.height - size.height) / 2, size.width, size.height);
    drawTextInRect(titles_[i], box, font, UIColor::whiteColor());
  }
}
