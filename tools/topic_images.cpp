// Draws the topic pictures into resources/images/ at scale 2: the topic row's
// reply and praise marks and its "more pictures" badge, the replies row's card
// shadow and header arrow line, the topic page's
// bottom bar buttons (add a picture, praise, forward), its reply sort button
// (oldest or newest first), a reply's praise button, the title bar's forward
// button and the floating load-all button, and the composer's album and camera
// buttons:
//   build/bin/topic_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillPolygon;
using picture_shapes::fillRoundedRect;
using picture_shapes::roundPen;
using picture_shapes::strokePlus;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;

UIColor topicRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// A heart inside a box of side `side` at (x, y).
void heartPath(CGContext& c, CGFloat x, CGFloat y, CGFloat side) {
  const CGFloat s = side / 15;
  c.beginPath();
  c.moveToPoint(x + 7.5 * s, y + 13.5 * s);
  c.addCurveToPoint(x + 2 * s, y + 9.5 * s, x + 0.8 * s, y + 6.5 * s, x + 1.2 * s, y + 4.6 * s);
  c.addCurveToPoint(x + 1.8 * s, y + 1.6 * s, x + 5.6 * s, y + 0.9 * s, x + 7.5 * s, y + 3.8 * s);
  c.addCurveToPoint(x + 9.4 * s, y + 0.9 * s, x + 13.2 * s, y + 1.6 * s, x + 13.8 * s, y + 4.6 * s);
  c.addCurveToPoint(x + 14.2 * s, y + 6.5 * s, x + 13 * s, y + 9.5 * s, x + 7.5 * s, y + 13.5 * s);
  c.closePath();
}

void strokedHeart(CGContext& c, const UIColor& color, CGFloat x, CGFloat y, CGFloat side, CGFloat width) {
  roundPen(c, color, width);
  heartPath(c, x, y, side);
  c.strokePath();
}

void filledHeart(CGContext& c, const UIColor& color, CGFloat x, CGFloat y, CGFloat side) {
  c.setFillColor(color);
  heartPath(c, x, y, side);
  c.fillPath();
}

// The row's reply mark: a speech bubble, 15 x 15.
void commentMark(CGContext& c) {
  roundPen(c, topicRgb(174, 174, 174), 1.2);
  c.beginPath();
  c.moveToPoint(3.5, 2);
  c.addLineToPoint(11.5, 2);
  c.addQuadCurveToPoint(13.5, 2, 13.5, 4);
  c.addLineToPoint(13.5, 8.5);
  c.addQuadCurveToPoint(13.5, 10.5, 11.5, 10.5);
  c.addLineToPoint(7, 10.5);
  c.addLineToPoint(4, 13);
  c.addLineToPoint(4.3, 10.5);
  c.addLineToPoint(3.5, 10.5);
  c.addQuadCurveToPoint(1.5, 10.5, 1.5, 8.5);
  c.addLineToPoint(1.5, 4);
  c.addQuadCurveToPoint(1.5, 2, 3.5, 2);
  c.closePath();
  c.strokePath();
}

// The "more pictures" badge in a tile's corner: three dots on a dark plate, 20 x 12.
void moreBadge(CGContext& c) {
  fillRoundedRect(c, topicRgb(0, 0, 0, 0.45), CGRectMake(0, 0, 20, 12), 3);
  for (const double x : {5.0, 10.0, 15.0}) fillDisc(c, topicRgb(255, 255, 255), CGRectMake(x - 1.3, 4.7, 2.6, 2.6));
}

// The replies row's card shadow, 12 x 12, stretched with caps of 5: a soft grey rim,
// heavier at the foot, around the card's face (the card itself covers all but 1 point).
void cardShadow(CGContext& c) {
  fillRoundedRect(c, topicRgb(0, 0, 0, 0.05), CGRectMake(0, 0, 12, 12), 4);
  fillRoundedRect(c, topicRgb(0, 0, 0, 0.07), CGRectMake(0.5, 0.5, 11, 11.5), 3.5);
  fillRoundedRect(c, topicRgb(252, 252, 255), CGRectMake(1, 1, 10, 10), 3);
}

// The replies row's header foot, 40 x 5, stretched right of 30 points: the grey header
// ends on a hairline, and the card's face points up into it under the author's photo.
void headerArrowLine(CGContext& c) {
  c.setFillColor(topicRgb(242, 242, 242));
  c.fillRect(CGRectMake(0, 0, 40, 5));
  fillPolygon(c, topicRgb(252, 252, 255), {CGPointMake(16, 5), CGPointMake(23, 0.5), CGPointMake(30, 5)});
  strokeRoundLine(c, topicRgb(222, 222, 222), 0.6,
                  {CGPointMake(0, 4.7), CGPointMake(16, 4.7), CGPointMake(23, 0.5), CGPointMake(30, 4.7), CGPointMake(40, 4.7)});
}

// The bar's add-picture button: a framed landscape with a plus, 28 x 28.
void addImageButton(CGContext& c) {
  const UIColor grey = topicRgb(140, 140, 140);
  roundPen(c, grey, 1.5);
  c.strokeRect(CGRectMake(3, 6, 19, 16));
  strokeRoundLine(c, grey, 1.5, {CGPointMake(5, 19.5), CGPointMake(10, 13.5), CGPointMake(13.5, 17), CGPointMake(16, 15),
                                 CGPointMake(20, 19.5)});
  fillDisc(c, grey, CGRectMake(15.5, 8.5, 3, 3));
  fillDisc(c, topicRgb(255, 255, 255), CGRectMake(17, 15, 11, 11));
  strokePlus(c, topicRgb(0, 153, 255), 1.6, CGPointMake(22.5, 20.5), 3.5);
}

// The bar's praise button, outlined or filled, 22 x 40.
void barPraise(CGContext& c) { strokedHeart(c, topicRgb(140, 140, 140), 2, 10, 18, 1.5); }
void barPraised(CGContext& c) { filledHeart(c, topicRgb(0, 153, 255), 2, 10, 18); }

// The bar's forward button: an arrow leaving a tray, 22 x 40.
void barForward(CGContext& c) {
  const UIColor grey = topicRgb(140, 140, 140);
  strokeRoundLine(c, grey, 1.5, {CGPointMake(3, 20), CGPointMake(3, 28), CGPointMake(19, 28), CGPointMake(19, 20)});
  strokeRoundLine(c, grey, 1.5, {CGPointMake(11, 23), CGPointMake(11, 11)});
  strokeRoundLine(c, grey, 1.5, {CGPointMake(7, 15), CGPointMake(11, 11), CGPointMake(15, 15)});
}

// A reply's praise button, outlined or filled, 16 x 16.
void replyPraise(CGContext& c) { strokedHeart(c, topicRgb(171, 174, 178), 1, 1.5, 14, 1.2); }
void replyPraised(CGContext& c) { filledHeart(c, topicRgb(0, 135, 255), 1, 1.5, 14); }

// The topic page's title-bar forward button: the bar's arrow in blue, 45 x 25.
void titleForward(CGContext& c) {
  const UIColor blue = topicRgb(0, 122, 255);
  strokeRoundLine(c, blue, 1.5, {CGPointMake(15, 11), CGPointMake(15, 19), CGPointMake(30, 19), CGPointMake(30, 11)});
  strokeRoundLine(c, blue, 1.5, {CGPointMake(22.5, 14), CGPointMake(22.5, 3)});
  strokeRoundLine(c, blue, 1.5, {CGPointMake(18.5, 7), CGPointMake(22.5, 3), CGPointMake(26.5, 7)});
}

// The floating load-all button: a white disc with a grey ring and two up chevrons, 44 x 44.
void loadAllButton(CGContext& c) {
  fillDisc(c, topicRgb(255, 255, 255, 0.95), CGRectMake(2, 2, 40, 40));
  picture_shapes::strokeRing(c, topicRgb(200, 200, 200), 1, CGRectMake(2.5, 2.5, 39, 39));
  const UIColor blue = topicRgb(0, 102, 204);
  strokeRoundLine(c, blue, 2, {CGPointMake(15, 21), CGPointMake(22, 14), CGPointMake(29, 21)});
  strokeRoundLine(c, blue, 2, {CGPointMake(15, 29), CGPointMake(22, 22), CGPointMake(29, 29)});
}

// The composer's picture panel: the album (a framed landscape) and the camera, 40 x 40.
void albumButton(CGContext& c) {
  const UIColor grey = topicRgb(130, 130, 130);
  roundPen(c, grey, 1.6);
  c.strokeRect(CGRectMake(6, 9, 28, 22));
  strokeRoundLine(c, grey, 1.6, {CGPointMake(9, 27), CGPointMake(16, 19), CGPointMake(21, 24), CGPointMake(25, 21),
                                 CGPointMake(31, 27)});
  fillDisc(c, grey, CGRectMake(24, 12.5, 4, 4));
}

void cameraButton(CGContext& c) {
  const UIColor grey = topicRgb(130, 130, 130);
  roundPen(c, grey, 1.6);
  c.beginPath();
  c.moveToPoint(6, 14);
  c.addLineToPoint(13, 14);
  c.addLineToPoint(15.5, 10);
  c.addLineToPoint(24.5, 10);
  c.addLineToPoint(27, 14);
  c.addLineToPoint(34, 14);
  c.addLineToPoint(34, 31);
  c.addLineToPoint(6, 31);
  c.closePath();
  c.strokePath();
  c.beginPath();
  c.addEllipseInRect(CGRectMake(14, 16, 12, 12));
  c.strokePath();
}

// The reply sort button at the praise bar's right end, 74 x 40: a divider, bars
// growing downwards (oldest first) or shrinking (newest first, in blue) and an arrow.
void sortButton(CGContext& c, bool newestFirst) {
  c.setFillColor(topicRgb(225, 225, 225));
  c.fillRect(CGRectMake(0, 10, 0.5, 20));
  const UIColor ink = newestFirst ? topicRgb(0, 102, 204) : topicRgb(140, 140, 140);
  const double lengths[] = {6, 10, 14};
  for (int i = 0; i < 3; ++i) {
    const double length = lengths[newestFirst ? 2 - i : i];
    fillRoundedRect(c, ink, CGRectMake(26, 13 + 6 * i, length, 2), 1);
  }
  strokeRoundLine(c, ink, 1.5, {CGPointMake(46, 12), CGPointMake(46, 28)});
  if (newestFirst) strokeRoundLine(c, ink, 1.5, {CGPointMake(42.5, 15.5), CGPointMake(46, 12), CGPointMake(49.5, 15.5)});
  else strokeRoundLine(c, ink, 1.5, {CGPointMake(42.5, 24.5), CGPointMake(46, 28), CGPointMake(49.5, 24.5)});
}

// The first row of one's topic list: a speech bubble with lines on a blue
// rounded square, 20 x 20 points.
void myRepliesLogo(CGContext& c) {
  fillRoundedRect(c, topicRgb(0, 153, 255), CGRectMake(0, 0, 20, 20), 4);
  fillRoundedRect(c, topicRgb(255, 255, 255), CGRectMake(4, 4.5, 12, 9), 2);
  picture_shapes::fillPolygon(c, topicRgb(255, 255, 255),
                              {CGPointMake(6.5, 13), CGPointMake(6, 16.5), CGPointMake(10, 13)});
  strokeRoundLine(c, topicRgb(0, 153, 255), 1.2, {CGPointMake(6.5, 7.5), CGPointMake(13.5, 7.5)});
  strokeRoundLine(c, topicRgb(0, 153, 255), 1.2, {CGPointMake(6.5, 10.5), CGPointMake(11.5, 10.5)});
}

// A grey right chevron, 14 x 14 points.
void intoNextArrow(CGContext& c) {
  strokeRoundLine(c, topicRgb(199, 199, 204), 1.6, {CGPointMake(5, 2.5), CGPointMake(9.5, 7), CGPointMake(5, 11.5)});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "group_topic_comment", {15, 15}, commentMark);
  ok &= draw(folder, "group_topic_parise", {15, 15},
             [](CGContext& c) { strokedHeart(c, topicRgb(174, 174, 174), 0.5, 1, 14, 1.2); });
  ok &= draw(folder, "group_topic_parised", {15, 15},
             [](CGContext& c) { filledHeart(c, topicRgb(0, 135, 255), 0.5, 1, 14); });
  ok &= draw(folder, "group_topic_image_more", {20, 12}, moreBadge);
  ok &= draw(folder, "group_topic_bg_shadow", {12, 12}, cardShadow);
  ok &= draw(folder, "group_topic_cell_arrow_line", {40, 5}, headerArrowLine);
  ok &= draw(folder, "reply_add_image", {28, 28}, addImageButton);
  ok &= draw(folder, "group_parised", {22, 40}, barPraise);
  ok &= draw(folder, "group_parised_down", {22, 40}, barPraised);
  ok &= draw(folder, "group_info_transmit", {22, 40}, barForward);
  ok &= draw(folder, "reply_add_image_album", {40, 40}, albumButton);
  ok &= draw(folder, "reply_add_image_canmera", {40, 40}, cameraButton);
  ok &= draw(folder, "group_topic_detail_praise", {16, 16}, replyPraise);
  ok &= draw(folder, "group_topic_detail_praised", {16, 16}, replyPraised);
  ok &= draw(folder, "group_transmit", {45, 25}, titleForward);
  ok &= draw(folder, "reply_load_all_reply", {44, 44}, loadAllButton);
  ok &= draw(folder, "myreply_in_mytopic", {20, 20}, myRepliesLogo);
  ok &= draw(folder, "group_into_next", {14, 14}, intoNextArrow);
  ok &= draw(folder, "group_topic_reply_asce_Btn", {74, 40}, [](CGContext& c) { sortButton(c, false); });
  ok &= draw(folder, "group_topic_reply_desc_Btn", {74, 40}, [](CGContext& c) { sortButton(c, true); });
  return ok ? 0 : 1;
}
