// Draws the forwarding pictures into resources/images/ at scale 2: the private and
// shared notebook icons of the forwarded card and the grid items' placeholder of
// the forwarding centre:
//   build/bin/forward_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillRoundedRect;
using picture_shapes::roundPen;
using picture_writer::draw;

UIColor forwardRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// A notebook cover with its spine, 40 x 40 points.
void notebook(CGContext& c, const UIColor& cover) {
  fillRoundedRect(c, cover, CGRectMake(8, 4, 26, 32), 3);
  fillRoundedRect(c, forwardRgb(0, 0, 0, 0.15), CGRectMake(8, 4, 5, 32), 2);
  roundPen(c, forwardRgb(255, 255, 255, 0.9), 1.5);
  c.beginPath();
  c.moveToPoint(17, 12);
  c.addLineToPoint(29, 12);
  c.moveToPoint(17, 17);
  c.addLineToPoint(26, 17);
  c.strokePath();
}

// Orange cover with a padlock.
void privateNotebook(CGContext& c) {
  notebook(c, forwardRgb(242, 156, 60));
  fillRoundedRect(c, forwardRgb(255, 255, 255), CGRectMake(17, 23, 11, 8), 1.5);
  roundPen(c, forwardRgb(255, 255, 255), 1.6);
  c.strokeEllipseInRect(CGRectMake(19, 18.5, 7, 8));
}

// Blue cover with two heads.
void sharedNotebook(CGContext& c) {
  notebook(c, forwardRgb(64, 150, 230));
  for (const double x : {19.0, 25.0}) {
    fillDisc(c, forwardRgb(255, 255, 255), CGRectMake(x - 2.5, 21, 5, 5));
    fillRoundedRect(c, forwardRgb(255, 255, 255), CGRectMake(x - 3.5, 27, 7, 4), 2);
  }
}

// A soft grid mark on the item's light ground, 62 x 62 points.
void categoryPlaceholder(CGContext& c) {
  for (const double x : {20.0, 33.0})
    for (const double y : {20.0, 33.0}) fillRoundedRect(c, forwardRgb(214, 210, 205), CGRectMake(x, y, 9, 9), 2);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "note_private", {40, 40}, privateNotebook);
  ok &= draw(folder, "note_share", {40, 40}, sharedNotebook);
  ok &= draw(folder, "group_category_default", {62, 62}, categoryPlaceholder);
  return ok ? 0 : 1;
}
