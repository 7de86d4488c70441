/*
 * Draws the small marks and buttons of a table cell with plain strokes and fills. The kind given
 * at construction decides the natural size, whether touches are taken and which shapes are drawn.
 * The shapes use fixed measures that suit those natural sizes, so a change of one usually needs a
 * change of the other.
 */
#include "platform/ui/internal/TableCellControl.h"

#include <cmath>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"

namespace ui_internal {

namespace {
const UIColor kChevronGray = UIColor::colorWithRGB255(199, 199, 204);
const UIColor kTint = UIColor::colorWithRGB255(0, 122, 255);
const UIColor kDeleteRed = UIColor::colorWithRGB255(255, 59, 48);
const UIColor kInsertGreen = UIColor::colorWithRGB255(76, 217, 100);
const UIColor kHandleGray = UIColor::colorWithRGB255(199, 199, 204);
}  // namespace

TableCellControl::TableCellControl(Kind kind) : kind_(kind) {
  setOpaque(false);
  setBackgroundColor(UIColor::clearColor());
  setUserInteractionEnabled(takesTouches());
  // The size depends on kind_, which the initializer list has already set.
  sizeToFit();
}

bool TableCellControl::takesTouches() const {
  // Disclosure and Checkmark are left out: they are mere marks, and the reorder handle counts as a
  // control.
  return kind_ == Kind::Detail || kind_ == Kind::DetailDisclosure || kind_ == Kind::Delete || kind_ == Kind::Insert ||
         kind_ == Kind::Reorder;
}

CGSize TableCellControl::sizeThatFits(CGSize) const {
  switch (kind_) {
    case Kind::Disclosure: return {8, 13};
    case Kind::Checkmark: return {14, 11};
    case Kind::Detail: return {22, 22};
    case Kind::DetailDisclosure: return {40, 22};
    case Kind::Delete:
    case Kind::Insert: return {22, 22};
    case Kind::Reorder: return {38, 44};
  }
  return {};
}

void TableCellControl::drawRect(CGRect rect) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c) return;
  // Shapes are laid out from the size of rect, which is taken as the whole control.
  CGFloat w = rect.size.width, h = rect.size.height;
  // The chevron hangs from its right edge, so it serves both kinds that show one: for a width of 8
  // it spans x from 1 to 6.5, for 40 from 33 to 38.5.
  auto chevron = [&](CGFloat right) {
    CGFloat cy = h / 2;
    c->setStrokeColor(kChevronGray);
    c->setLineWidth(2);
    c->beginPath();
    c->moveToPoint(right - 7, cy - 5.5);
    c->addLineToPoint(right - 1.5, cy);
    c->addLineToPoint(right - 7, cy + 5.5);
    c->strokePath();
  };
  auto info = [&](CGRect box) {
    c->setStrokeColor(kTint);
    c->setFillColor(kTint);
    c->setLineWidth(1);
    c->strokeEllipseInRect(CGRectInset(box, 1, 1));
    // In the 22 by 22 box the centre is (11, 11): the dot covers y from 5 to 7 and the stem from 9
    // to 17.
    CGFloat cx = CGRectGetMidX(box), cy = CGRectGetMidY(box);
    c->fillEllipseInRect({{cx - 1, cy - 6}, {2, 2}});
    c->fillRect({{cx - 1, cy - 2}, {2, 8}});
  };
  auto circle = [&](const UIColor& colour, bool plus) {
    CGRect box = CGRectInset(rect, 1, 1);
    c->setFillColor(colour);
    c->fillEllipseInRect(box);
    c->setFillColor(UIColor::whiteColor());
    CGFloat cx = CGRectGetMidX(box), cy = CGRectGetMidY(box);
    // The horizontal bar alone makes a minus; the upright one turns it into a plus.
    c->fillRect({{cx - 5.5, cy - 1}, {11, 2}});
    if (plus) c->fillRect({{cx - 1, cy - 5.5}, {2, 11}});
  };
  switch (kind_) {
    case Kind::Disclosure: chevron(w); break;
    case Kind::Checkmark:
      c->setStrokeColor(kTint);
      c->setLineWidth(2);
      c->beginPath();
      c->moveToPoint(1, h / 2);
      c->addLineToPoint(w * 0.38, h - 1.5);
      c->addLineToPoint(w - 1, 1);
      c->strokePath();
      break;
    case Kind::Detail: info({{0, 0}, {22, 22}}); break;
    case Kind::DetailDisclosure:
      info({{0, 0}, {22, 22}});
      chevron(w);
      break;
    case Kind::Delete: circle(kDeleteRed, false); break;
    case Kind::Insert: circle(kInsertGreen, true); break;
    case Kind::Reorder:
      c->setFillColor(kHandleGray);
      // At 38 by 44 the three bars start at x = 10 and at y = 16.5, 21.5 and 26.5.
      for (int i = -1; i <= 1; ++i) c->fillRect({{w / 2 - 9, h / 2 + i * 5 - 0.5}, {18, 1}});
      break;
  }
}

}  // namespace ui_internal
