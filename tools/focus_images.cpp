// Draws the focus feed's pictures into resources/images/ at scale 2: the
// notebook arrow of the friend-activity row and the forward mark whose size sets
// the height of the row's count line:
//   build/bin/focus_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::strokeRoundLine;
using picture_writer::draw;

UIColor focusRgb(int r, int g, int b) { return UIColor::colorWithRGB255(r, g, b); }

// A grey chevron pointing right, 8 x 13.
void notebookArrow(CGContext& c) {
  strokeRoundLine(c, focusRgb(170, 170, 170), 1.5, {CGPointMake(2, 2), CGPointMake(6.5, 6.5), CGPointMake(2, 11)});
}

// An arrow leaving a tray, 16 x 20 (the icon sits in the middle of the line).
void forwardMark(CGContext& c) {
  const UIColor grey = focusRgb(174, 174, 174);
  strokeRoundLine(c, grey, 1.2, {CGPointMake(2, 10), CGPointMake(2, 15.5), CGPointMake(14, 15.5), CGPointMake(14, 10)});
  strokeRoundLine(c, grey, 1.2, {CGPointMake(8, 12.5), CGPointMake(8, 4.5)});
  strokeRoundLine(c, grey, 1.2, {CGPointMake(5, 7.5), CGPointMake(8, 4.5), CGPointMake(11, 7.5)});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "note_dir_next", {8, 13}, notebookArrow);
  ok &= draw(folder, "friendActivity_transmit", {16, 20}, forwardMark);
  return ok ? 0 : 1;
}
