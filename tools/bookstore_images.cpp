// Draws the book store's pictures at scale 2: the stretchable backgrounds of a
// book cover in a strip (a page edge on the right, a soft spine on the left) and
// of a recommendation banner (a light rounded frame):
//   build/bin/bookstore_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillRoundedRect;
using picture_writer::drawNested;

UIColor storeRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// 12 x 20 points, even from top to bottom so that it stretches cleanly: caps of 5
// at top and bottom, 2 at the sides.
void bookBackground(CGContext& c) {
  c.setFillColor(storeRgb(228, 231, 236));
  c.fillRect(CGRectMake(0, 0, 12, 20));
  c.setFillColor(storeRgb(0, 0, 0, 0.10));
  c.fillRect(CGRectMake(0, 0, 1.5, 20));
  c.setFillColor(storeRgb(255, 255, 255, 0.8));
  c.fillRect(CGRectMake(10.5, 0, 1.5, 20));
}

// 14 x 14 points: caps of 5 top, 3 left, 5 bottom, 5 right.
void bannerBackground(CGContext& c) {
  fillRoundedRect(c, storeRgb(200, 205, 212), CGRectMake(0, 0, 14, 14), 4);
  fillRoundedRect(c, storeRgb(246, 247, 249), CGRectMake(1, 1, 12, 12), 3);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= drawNested(folder, "Folivant.bundle/book_store_book_bg", {12, 20}, bookBackground);
  ok &= drawNested(folder, "Folivant.bundle/book_store_recommend_bg", {14, 14}, bannerBackground);
  return ok ? 0 : 1;
}
