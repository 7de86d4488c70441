// Draws the group area's widget pictures into resources/images/ at scale 2: the
// group logo placeholder, the picture placeholder, the viewer's delete button and
// the picture strip's add tile and delete badge, the market row's join buttons and
// the market search's dustbin, the group card's code mark, the member list's next
// page button and the join request's stand-by face:
//   build/bin/group_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillRoundedRect;
using picture_shapes::roundPen;
using picture_shapes::strokeRing;
using picture_shapes::strokeRoundLine;
using picture_shapes::strokeCross;
using picture_shapes::strokePlus;
using picture_writer::draw;

UIColor groupRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// Three heads side by side on a soft blue square, 80 x 80 points.
void groupLogoPlaceholder(CGContext& c) {
  fillRoundedRect(c, groupRgb(196, 214, 232), CGRectMake(0, 0, 80, 80), 0);
  const struct { CGFloat x, y, r; } heads[] = {{24, 34, 9}, {56, 34, 9}, {40, 30, 11}};
  for (const auto& h : heads) {
    fillDisc(c, groupRgb(255, 255, 255, 0.9), CGRectMake(h.x - h.r, h.y - h.r, 2 * h.r, 2 * h.r));
    fillRoundedRect(c, groupRgb(255, 255, 255, 0.9), CGRectMake(h.x - h.r * 1.6, h.y + h.r + 3, h.r * 3.2, 16), 8);
  }
}

// A landscape sign on light grey, 80 x 80 points.
void pictureFramePlaceholder(CGContext& c) {
  fillRoundedRect(c, groupRgb(235, 235, 235), CGRectMake(0, 0, 80, 80), 0);
  roundPen(c, groupRgb(190, 190, 190), 2.5);
  c.strokeRect(CGRectMake(20, 24, 40, 32));
  fillDisc(c, groupRgb(190, 190, 190), CGRectMake(27, 30, 8, 8));
  c.setFillColor(groupRgb(190, 190, 190));
  c.beginPath();
  c.moveToPoint(22, 54);
  c.addLineToPoint(36, 40);
  c.addLineToPoint(46, 48);
  c.addLineToPoint(52, 43);
  c.addLineToPoint(58, 54);
  c.closePath();
  c.fillPath();
}

// A white dustbin for the viewer's bar, 65 x 41 points.
void viewerDeleteButton(CGContext& c) {
  roundPen(c, groupRgb(255, 255, 255), 2);
  c.strokeRect(CGRectMake(26, 14, 13, 17));
  c.beginPath();
  c.moveToPoint(22, 14);
  c.addLineToPoint(43, 14);
  c.moveToPoint(29.5, 11);
  c.addLineToPoint(35.5, 11);
  c.moveToPoint(30.5, 18);
  c.addLineToPoint(30.5, 27);
  c.moveToPoint(34.5, 18);
  c.addLineToPoint(34.5, 27);
  c.strokePath();
}

// A grey plus in a dashed-looking frame, 68 x 68 points.
void addTile(CGContext& c) {
  fillRoundedRect(c, groupRgb(246, 246, 246), CGRectMake(0, 0, 68, 68), 0);
  strokePlus(c, groupRgb(180, 180, 180), 3, {34, 34}, 14);
}

// The market row's join button: a blue ring with a plus, 30 x 30 points.
void marketJoinButton(CGContext& c) {
  strokeRing(c, groupRgb(0, 153, 255), 1.5, CGRectMake(3, 3, 24, 24));
  strokePlus(c, groupRgb(0, 153, 255), 2, {15, 15}, 6);
}

// The same button once joined: a grey ring with a tick, 30 x 30 points.
void marketJoinedButton(CGContext& c) {
  strokeRing(c, groupRgb(190, 190, 190), 1.5, CGRectMake(3, 3, 24, 24));
  strokeRoundLine(c, groupRgb(190, 190, 190), 2, {{9.5, 15.5}, {13.5, 19.5}, {20.5, 11}});
}

// The group card's code mark, 17 x 17 points: three corner squares and a few dots.
void groupCodeMark(CGContext& c) {
  const UIColor ink = groupRgb(120, 120, 120);
  roundPen(c, ink, 1.2);
  for (const CGPoint corner : {CGPointMake(1, 1), CGPointMake(10, 1), CGPointMake(1, 10)}) {
    c.strokeRect(CGRectMake(corner.x + 0.6, corner.y + 0.6, 4.8, 4.8));
    fillRoundedRect(c, ink, CGRectMake(corner.x + 2, corner.y + 2, 2, 2), 0);
  }
  for (const CGPoint dot : {CGPointMake(10, 10), CGPointMake(14, 10), CGPointMake(12, 12), CGPointMake(10, 14),
                            CGPointMake(14, 14)})
    fillRoundedRect(c, ink, CGRectMake(dot.x, dot.y, 2, 2), 0);
}

// The member list's next page button, 45 x 45 points: a grey ring with a chevron down.
void nextPageButton(CGContext& c) {
  strokeRing(c, groupRgb(200, 200, 200), 1.2, CGRectMake(10.5, 10.5, 24, 24));
  strokeRoundLine(c, groupRgb(150, 150, 150), 2, {{16.5, 20}, {22.5, 26}, {28.5, 20}});
}

// A person's stand-by face on a soft grey square, 80 x 80 points.
void personPlaceholder(CGContext& c) {
  fillRoundedRect(c, groupRgb(214, 218, 224), CGRectMake(0, 0, 80, 80), 0);
  fillDisc(c, groupRgb(255, 255, 255, 0.9), CGRectMake(27, 16, 26, 26));
  fillRoundedRect(c, groupRgb(255, 255, 255, 0.9), CGRectMake(16, 46, 48, 34), 17);
}

// A red disc with a white cross, 22 x 22 points.
void deleteBadge(CGContext& c) {
  fillDisc(c, groupRgb(235, 75, 60), CGRectMake(2, 2, 18, 18));
  strokeCross(c, groupRgb(255, 255, 255), 2, CGRectMake(7.5, 7.5, 7, 7));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "group_default_head_pic", {80, 80}, groupLogoPlaceholder);
  ok &= draw(folder, "group_topic_image_placeholder", {80, 80}, pictureFramePlaceholder);
  ok &= draw(folder, "group_ImagePreView", {65, 41}, viewerDeleteButton);
  ok &= draw(folder, "discuss_item_add", {68, 68}, addTile);
  ok &= draw(folder, "discuss_item_delete", {22, 22}, deleteBadge);
  ok &= draw(folder, "circle_tableCell_join_group_pic", {30, 30}, marketJoinButton);
  ok &= draw(folder, "circle_tableCell_join_group__done_pic", {30, 30}, marketJoinedButton);
  ok &= draw(folder, "group_QR_code", {17, 17}, groupCodeMark);
  ok &= draw(folder, "group_next_page_btn", {45, 45}, nextPageButton);
  ok &= draw(folder, "group_check_default", {80, 80}, personPlaceholder);
  return ok ? 0 : 1;
}
