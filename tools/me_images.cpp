// Draws the me page's pictures into resources/images/ at scale 2: the about
// screen's logo (an open book on a blue rounded square):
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

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  return draw(folder, "about_logo", {70, 70}, meAboutLogo) ? 0 : 1;
}
