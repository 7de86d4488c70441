// Draws the focus feed's pictures into resources/images/ at scale 2: the
// notebook arrow of the friend-activity row, the forward mark whose size sets
// the height of the row's count line, and the note and topic marks before the
// notebook or group name of the shared-note row:
//   build/bin/focus_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillRoundedRect;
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

// A grey page with three lines, 12 x 14.
void noteMark(CGContext& c) {
  const UIColor grey = focusRgb(174, 174, 174);
  strokeRoundLine(c, grey, 1.2, {CGPointMake(1.5, 1.5), CGPointMake(8, 1.5), CGPointMake(10.5, 4), CGPointMake(10.5, 12.5),
                                 CGPointMake(1.5, 12.5), CGPointMake(1.5, 1.5)});
  for (const double y : {5.0, 7.5, 10.0}) strokeRoundLine(c, grey, 1, {CGPointMake(3.8, y), CGPointMake(8.2, y)});
}

// A blue speech bubble, 14 x 14.
void topicMark(CGContext& c) {
  const UIColor blue = focusRgb(153, 204, 255);
  fillRoundedRect(c, blue, CGRectMake(1, 1.5, 12, 9), 2.5);
  picture_shapes::fillPolygon(c, blue, {CGPointMake(3.5, 10), CGPointMake(7, 10), CGPointMake(3.5, 13)});
  for (const double x : {4.0, 7.0, 10.0}) picture_shapes::fillDisc(c, UIColor::whiteColor(), CGRectMake(x - 0.9, 5.1, 1.8, 1.8));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "note_dir_next", {8, 13}, notebookArrow);
  ok &= draw(folder, "friendActivity_transmit", {16, 20}, forwardMark);
  ok &= draw(folder, "note_note", {12, 14}, noteMark);
  ok &= draw(folder, "note_topic", {14, 14}, topicMark);
  return ok ? 0 : 1;
}
