// Draws the me page's pictures into resources/images/ at scale 2: the about
// screen's logo (an open book on a blue rounded square), and the settings' colour
// mark and brightness slider (tracks and thumb):
//   build/bin/me_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillPolygon;
using picture_shapes::fillRoundedRect;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;

void meAboutLogo(CGContext& c) {
  fillRoundedRect(c, UIColor::colorWithRGB255(14, 111, 231), CGRectMake(1, 1, 68, 68), 14);
  const UIColor white = UIColor::whiteColor();
  fillPolygon(c, white, {CGPointMake(14, 22), CGPointMake(33, 26), CGPointMake(33, 52), CGPointMake(14, 48)});
  fillPolygon(c, white, {CGPointMake(37, 26), CGPointMake(56, 22), CGPointMake(56, 48), CGPointMake(37, 52)});
  const UIColor blue = UIColor::colorWithRGB255(120, 170, 240);
  for (CGFloat y : {31.0, 37.0, 43.0}) {
    strokeRoundLine(c, blue, 1.4, {CGPointMake(18, y - 2), CGPointMake(29, y)});
    strokeRoundLine(c, blue, 1.4, {CGPointMake(41, y), CGPointMake(52, y - 2)});
  }
}

// A white tick in the corner of a 23 x 23 colour button.
void meStyleMark(CGContext& c) {
  strokeRoundLine(c, UIColor::whiteColor(), 2.4, {CGPointMake(5, 12), CGPointMake(10, 17), CGPointMake(18, 7)});
}

void meTrack(CGContext& c, const UIColor& colour) { fillRoundedRect(c, colour, CGRectMake(0, 0, 20, 4), 2); }

void meThumb(CGContext& c) {
  picture_shapes::fillDisc(c, UIColor::colorWithRGB255(178, 178, 178), CGRectMake(1, 1, 22, 22));
  picture_shapes::fillDisc(c, UIColor::whiteColor(), CGRectMake(2, 2, 20, 20));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = draw(folder, "about_logo", {70, 70}, meAboutLogo);
  ok &= draw(folder, "style_mark", {23, 23}, meStyleMark);
  ok &= draw(folder, "global_process_on", {20, 4}, [](CGContext& c) { meTrack(c, UIColor::colorWithRGB255(14, 111, 231)); });
  ok &= draw(folder, "global_process_back", {20, 4}, [](CGContext& c) { meTrack(c, UIColor::colorWithRGB255(208, 212, 218)); });
  ok &= draw(folder, "global_progress_thumb", {24, 24}, meThumb);
  return ok ? 0 : 1;
}
