// Draws the me page's pictures into resources/images/ at scale 2: the about
// screen's logo (an open book on a blue rounded square), the settings' colour
// mark and brightness slider (tracks and thumb), the message centre's channel
// marker and login placeholder, and the feedback conversation's square bubbles,
// avatars, failure mark and camera button:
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

// A square bubble, 50 x 36, with its tail near the top of the side it comes from.
void meSquareBubble(CGContext& c, bool outgoing, const UIColor& colour) {
  if (outgoing) {
    fillRoundedRect(c, colour, CGRectMake(0, 0, 44, 36), 6);
    fillPolygon(c, colour, {CGPointMake(43, 7), CGPointMake(50, 12), CGPointMake(43, 17)});
  } else {
    fillRoundedRect(c, colour, CGRectMake(6, 0, 44, 36), 6);
    fillPolygon(c, colour, {CGPointMake(7, 7), CGPointMake(0, 12), CGPointMake(7, 17)});
  }
}

// An avatar: a disc with a person's head and shoulders.
void meAvatar(CGContext& c, const UIColor& disc) {
  picture_shapes::fillDisc(c, disc, CGRectMake(0, 0, 50, 50));
  const UIColor white = UIColor::whiteColor();
  picture_shapes::fillDisc(c, white, CGRectMake(17, 10, 16, 16));
  picture_shapes::beginShouldersPath(c, CGPointMake(11, 40), CGPointMake(25, 28), 6, 4);
  c.closePath();
  c.setFillColor(white);
  c.fillPath();
}

// The desk: a disc with an open book.
void meDeskAvatar(CGContext& c) {
  picture_shapes::fillDisc(c, UIColor::colorWithRGB255(14, 111, 231), CGRectMake(0, 0, 50, 50));
  const UIColor white = UIColor::whiteColor();
  fillPolygon(c, white, {CGPointMake(11, 16), CGPointMake(24, 19), CGPointMake(24, 36), CGPointMake(11, 33)});
  fillPolygon(c, white, {CGPointMake(26, 19), CGPointMake(39, 16), CGPointMake(39, 33), CGPointMake(26, 36)});
}

void meFailMark(CGContext& c) {
  picture_shapes::fillDisc(c, UIColor::colorWithRGB255(230, 70, 60), CGRectMake(1, 1, 20, 20));
  const UIColor white = UIColor::whiteColor();
  strokeRoundLine(c, white, 2.4, {CGPointMake(11, 6), CGPointMake(11, 12.5)});
  picture_shapes::fillDisc(c, white, CGRectMake(9.6, 14.6, 2.8, 2.8));
}

void meCamera(CGContext& c) {
  const UIColor grey = UIColor::colorWithRGB255(120, 124, 130);
  fillRoundedRect(c, grey, CGRectMake(1, 7, 26, 18), 3);
  fillPolygon(c, grey, {CGPointMake(8, 8), CGPointMake(11, 3), CGPointMake(17, 3), CGPointMake(20, 8)});
  picture_shapes::fillDisc(c, UIColor::whiteColor(), CGRectMake(8, 10, 12, 12));
  picture_shapes::fillDisc(c, grey, CGRectMake(10.5, 12.5, 7, 7));
}

// The empty message box of the login placeholder: an envelope.
void meMessagePlaceholder(CGContext& c) {
  const UIColor grey = UIColor::colorWithRGB255(170, 178, 190);
  fillRoundedRect(c, grey, CGRectMake(6, 18, 68, 46), 6);
  strokeRoundLine(c, UIColor::colorWithRGB255(230, 233, 237), 3, {CGPointMake(10, 22), CGPointMake(40, 44), CGPointMake(70, 22)});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = draw(folder, "about_logo", {70, 70}, meAboutLogo);
  ok &= draw(folder, "style_mark", {23, 23}, meStyleMark);
  ok &= draw(folder, "global_process_on", {20, 4}, [](CGContext& c) { meTrack(c, UIColor::colorWithRGB255(14, 111, 231)); });
  ok &= draw(folder, "global_process_back", {20, 4}, [](CGContext& c) { meTrack(c, UIColor::colorWithRGB255(208, 212, 218)); });
  ok &= draw(folder, "global_progress_thumb", {24, 24}, meThumb);
  ok &= draw(folder, "global_segment_triangle", {9, 3}, [](CGContext& c) {
    fillPolygon(c, UIColor::whiteColor(), {CGPointMake(0, 3), CGPointMake(4.5, 0), CGPointMake(9, 3)});
  });
  ok &= draw(folder, "user_center_default_message", {80, 80}, meMessagePlaceholder);
  const UIColor outgoing = UIColor::colorWithRGB255(214, 232, 252);
  const UIColor incoming = UIColor::colorWithRGB255(14, 111, 231);
  ok &= draw(folder, "bubble-square-outgoing", {50, 36}, [&](CGContext& c) { meSquareBubble(c, true, outgoing); });
  ok &= draw(folder, "bubble-square-incoming", {50, 36}, [&](CGContext& c) { meSquareBubble(c, false, incoming); });
  ok &= draw(folder, "bubble-square-outgoing-selected", {50, 36},
             [](CGContext& c) { meSquareBubble(c, true, UIColor::colorWithRGB255(170, 200, 240)); });
  ok &= draw(folder, "bubble-square-incoming-selected", {50, 36},
             [](CGContext& c) { meSquareBubble(c, false, UIColor::colorWithRGB255(10, 80, 170)); });
  ok &= draw(folder, "outgoing", {50, 50}, [](CGContext& c) { meAvatar(c, UIColor::colorWithRGB255(160, 168, 180)); });
  ok &= draw(folder, "incoming", {50, 50}, meDeskAvatar);
  ok &= draw(folder, "feedback_fail", {22, 22}, meFailMark);
  ok &= draw(folder, "PhotoIcon", {28, 26}, meCamera);
  return ok ? 0 : 1;
}
