// Draws the pictures of the bookshelf screen at scale 2: the five default covers
// (JPEG, as the shelf names them), the title bar's back chevron and add cross and
// the PDF badge of a row, and the shelf's tile among the subscribed apps:
//   build/bin/shelf_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIFont.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::addPolyline;
using picture_shapes::fillVerticalGradient;
using picture_shapes::strokeLeftChevron;
using picture_shapes::strokePlus;
using picture_writer::draw;
using picture_writer::drawJpeg;
using picture_writer::drawNested;

UIColor shelfRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// A cloth cover: a deep colour fading a little, a darker spine band on the left, a
// thin gold rule near the top and the bottom, and a small open-book mark in the
// middle (the shelf lays the title over it).
void cover(CGContext& c, const UIColor& top, const UIColor& bottom, const UIColor& spine) {
  constexpr CGFloat h = 100;
  fillVerticalGradient(c, top, bottom, h);
  c.setFillColor(spine);
  c.fillRect(CGRectMake(0, 0, 9, h));
  c.setFillColor(shelfRgb(0, 0, 0, 0.12));
  c.fillRect(CGRectMake(9, 0, 1.5, h));
  c.setFillColor(shelfRgb(232, 206, 140, 0.85));
  c.fillRect(CGRectMake(18, 10, 72, 1.2));
  c.fillRect(CGRectMake(18, 88.8, 72, 1.2));
  // The mark: two pages meeting at a spine.
  c.setStrokeColor(shelfRgb(255, 255, 255, 0.35));
  c.setLineWidth(1.6);
  c.beginPath();
  addPolyline(c, {{54, 24}, {54, 40}});
  addPolyline(c, {{54, 24}, {42, 21}, {42, 37}, {54, 40}, {66, 37}, {66, 21}, {54, 24}});
  c.strokePath();
}

// A dark chevron pointing left, 12 x 20 points.
void backChevron(CGContext& c) {
  strokeLeftChevron(c, shelfRgb(60, 60, 60), 2.4, {2, 10}, 8, 8);
}

// A blue plus sign, 20 x 20 points.
void addCross(CGContext& c) {
  strokePlus(c, shelfRgb(14, 111, 231), 2.2, {10, 10}, 8);
}

// A red tag reading "PDF", 37 x 22 points.
void pdfBadge(CGContext& c) {
  c.setFillColor(shelfRgb(214, 58, 49));
  c.fillRect(CGRectMake(0, 3, 37, 16));
  drawTextInRect("PDF", CGRectMake(0, 4, 37, 14), UIFont::boldSystemFontOfSize(11), UIColor::whiteColor(),
                 NSLineBreakByClipping, NSTextAlignmentCenter);
}

// The bookshelf's tile among the subscribed apps, 40 x 40 points: three book spines
// standing on a shelf board, white on the shelf's blue.
void shelfTile(CGContext& c) {
  c.setFillColor(shelfRgb(46, 94, 140));
  c.fillRect(CGRectMake(0, 0, 40, 40));
  c.setFillColor(UIColor::whiteColor());
  c.fillRect(CGRectMake(8, 29, 24, 2.5));
  c.fillRect(CGRectMake(11, 12, 4.5, 16));
  c.fillRect(CGRectMake(17.5, 9, 4.5, 19));
  c.fillRect(CGRectMake(24, 14, 4.5, 14));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  const struct {
    UIColor top, bottom, spine;
  } covers[] = {
      {shelfRgb(46, 94, 140), shelfRgb(32, 70, 108), shelfRgb(24, 54, 86)},
      {shelfRgb(150, 62, 54), shelfRgb(118, 44, 40), shelfRgb(92, 32, 30)},
      {shelfRgb(58, 120, 92), shelfRgb(40, 94, 70), shelfRgb(30, 74, 54)},
      {shelfRgb(196, 142, 64), shelfRgb(164, 112, 44), shelfRgb(132, 88, 32)},
      {shelfRgb(92, 78, 140), shelfRgb(70, 58, 112), shelfRgb(54, 44, 90)},
  };
  for (int i = 0; i < 5; ++i) {
    const auto& look = covers[i];
    ok &= drawJpeg(folder, "Folivant.bundle/default_cover_" + std::to_string(i), {100, 100},
                   [&look](CGContext& c) { cover(c, look.top, look.bottom, look.spine); });
  }
  ok &= drawNested(folder, "Folivant.bundle/book_store_nav_last", {12, 20}, backChevron);
  ok &= drawNested(folder, "global_add_cross", {20, 20}, addCross);
  ok &= drawNested(folder, "Folivant.bundle/book_type_pdf", {37, 22}, pdfBadge);
  ok &= draw(folder, "item_shelf", {40, 40}, shelfTile);
  return ok ? 0 : 1;
}
