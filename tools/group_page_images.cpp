// Draws the group page's pictures into resources/images/ at scale 2: the title
// bar's menu, sheet and compose buttons, the scroll-to-top button and the search
// history's trash button:
//   build/bin/group_page_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::strokeRoundLine;
using picture_shapes::strokeRoundLines;
using picture_writer::draw;

UIColor groupPageBlue() { return UIColor::colorWithRGB255(0, 122, 255); }

// Three stacked lines, 22 x 22.
void menuButton(CGContext& c) {
  for (CGFloat y : {5.5, 11.0, 16.5}) strokeRoundLine(c, groupPageBlue(), 2, {CGPointMake(3, y), CGPointMake(19, y)});
}

// A pen over a line, 22 x 22: compose a topic.
void composeButton(CGContext& c) {
  strokeRoundLines(c, groupPageBlue(), 1.8,
                   {{CGPointMake(5, 17), CGPointMake(6, 13), CGPointMake(15.5, 3.5), CGPointMake(18.5, 6.5),
                     CGPointMake(9, 16), CGPointMake(5, 17)},
                    {CGPointMake(13.5, 5.5), CGPointMake(16.5, 8.5)},
                    {CGPointMake(3, 20), CGPointMake(19, 20)}});
}

// Three dots in a row, 22 x 22: the sheet of a resource group.
void sheetButton(CGContext& c) {
  for (CGFloat x : {4.0, 11.0, 18.0}) fillDisc(c, groupPageBlue(), CGRectMake(x - 2, 9, 4, 4));
}

// A grey disc with an upward arrow, 44 x 44.
void scrollTopButton(CGContext& c) {
  fillDisc(c, UIColor::colorWithRGB255(0, 0, 0, 0.35), CGRectMake(2, 2, 40, 40));
  strokeRoundLines(c, UIColor::whiteColor(), 2.4,
                   {{CGPointMake(22, 31), CGPointMake(22, 13)}, {CGPointMake(14, 20), CGPointMake(22, 12), CGPointMake(30, 20)}});
  strokeRoundLine(c, UIColor::whiteColor(), 2.4, {CGPointMake(14, 9), CGPointMake(30, 9)});
}

// A trash can, 18 x 18, grey.
void trashButton(CGContext& c) {
  const UIColor grey = UIColor::colorWithWhite(0.6);
  strokeRoundLine(c, grey, 1.4, {CGPointMake(2.5, 4.5), CGPointMake(15.5, 4.5)});
  strokeRoundLine(c, grey, 1.4, {CGPointMake(7, 4.5), CGPointMake(7, 2.5), CGPointMake(11, 2.5), CGPointMake(11, 4.5)});
  strokeRoundLine(c, grey, 1.4,
                  {CGPointMake(4, 6.5), CGPointMake(5, 16), CGPointMake(13, 16), CGPointMake(14, 6.5)});
  for (CGFloat x : {7.3, 10.7}) strokeRoundLine(c, grey, 1.2, {CGPointMake(x, 8), CGPointMake(x, 13.5)});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "main_page_menu", {22, 22}, menuButton);
  ok &= draw(folder, "group_publish_btn", {22, 22}, composeButton);
  ok &= draw(folder, "scrollToTop", {44, 44}, scrollTopButton);
  ok &= draw(folder, "horizontal_more", {22, 22}, sheetButton);
  ok &= draw(folder, "circle_src_trash", {18, 18}, trashButton);
  return ok ? 0 : 1;
}
