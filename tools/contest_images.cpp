// Draws the photo contest's pictures into resources/images/ at scale 2: the tile
// placeholder and its small vote heart, the ranking's loading picture and page dot,
// the viewer's back, save, vote and hide buttons and the words-only background,
// and the search history's clock, cross and clear icons:
//   build/bin/contest_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillPolygon;
using picture_shapes::fillRoundedRect;
using picture_shapes::roundPen;
using picture_shapes::strokeCross;
using picture_shapes::strokeLeftChevron;
using picture_shapes::strokeRing;
using picture_shapes::strokeRoundLine;
using picture_shapes::strokeRoundLines;
using picture_writer::draw;

UIColor contestRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// A heart filling `box`.
void fillHeart(CGContext& c, const UIColor& color, CGRect box) {
  const CGFloat x = box.origin.x, y = box.origin.y, w = box.size.width, h = box.size.height;
  c.setFillColor(color);
  c.beginPath();
  c.moveToPoint(x + w / 2, y + h);
  c.addCurveToPoint(x - w * 0.05, y + h * 0.55, x, y - h * 0.05, x + w / 4, y + h * 0.05);
  c.addCurveToPoint(x + w * 0.4, y + h * 0.1, x + w / 2, y + h * 0.25, x + w / 2, y + h * 0.3);
  c.addCurveToPoint(x + w / 2, y + h * 0.25, x + w * 0.6, y + h * 0.1, x + w * 0.75, y + h * 0.05);
  c.addCurveToPoint(x + w, y - h * 0.05, x + w * 1.05, y + h * 0.55, x + w / 2, y + h);
  c.closePath();
  c.fillPath();
}

// A mountain and a sun in grey: where a picture will be, 66 x 66 points.
void landscape(CGContext& c, CGSize size, const UIColor& tint) {
  const CGFloat w = size.width, h = size.height;
  fillDisc(c, tint, CGRectMake(w * 0.62, h * 0.22, w * 0.16, w * 0.16));
  fillPolygon(c, tint, {{w * 0.14, h * 0.76}, {w * 0.4, h * 0.4}, {w * 0.56, h * 0.6}, {w * 0.66, h * 0.5},
                        {w * 0.86, h * 0.76}});
}

// A round dark button of the viewer's bar with its mark, 40 x 40 points.
void barDisc(CGContext& c) { fillDisc(c, contestRgb(0, 0, 0, 0.45), CGRectMake(2, 2, 36, 36)); }

void backButton(CGContext& c) {
  barDisc(c);
  strokeLeftChevron(c, contestRgb(255, 255, 255), 2.6, {15, 20}, 8, 8);
}

void saveButton(CGContext& c) {
  barDisc(c);
  const UIColor white = contestRgb(255, 255, 255);
  strokeRoundLines(c, white, 2.4, {{{20, 11}, {20, 23}}, {{15, 18.5}, {20, 23.5}, {25, 18.5}}});
  strokeRoundLine(c, white, 2.4, {{13, 24}, {13, 28}, {27, 28}, {27, 24}});
}

void voteButton(CGContext& c) {
  barDisc(c);
  fillHeart(c, contestRgb(255, 96, 110), CGRectMake(11, 12, 18, 16));
}

// The info panel's fold-away arrow, 24 x 14 points.
void hideButton(CGContext& c) {
  strokeRoundLine(c, contestRgb(255, 255, 255), 2.2, {{5, 4}, {12, 10}, {19, 4}});
}

// The page dot of the ranking, 6 x 6 points.
void pageDot(CGContext& c) { fillDisc(c, contestRgb(255, 255, 255, 0.9), CGRectMake(0.5, 0.5, 5, 5)); }

// A dark slate with faint ruled lines that the words-only entries show white on,
// 40 x 40 points.
void textBackground(CGContext& c) {
  c.setFillColor(contestRgb(46, 58, 66));
  c.fillRect(CGRectMake(0, 0, 40, 40));
  c.setFillColor(contestRgb(60, 74, 82));
  c.fillRect(CGRectMake(0, 39, 40, 1));
}

// The history row's clock, 16 x 16 points.
void historyClock(CGContext& c) {
  const UIColor grey = contestRgb(150, 150, 150);
  strokeRing(c, grey, 1.4, CGRectMake(2, 2, 12, 12));
  strokeRoundLine(c, grey, 1.4, {{8, 4.5}, {8, 8}, {10.5, 9.5}});
}

// The history row's cross, 15 x 15 points.
void historyCross(CGContext& c) { strokeCross(c, contestRgb(160, 160, 160), 1.4, CGRectMake(4, 4, 7, 7)); }

// The clear-history row's bin, 16 x 16 points.
void historyBin(CGContext& c) {
  const UIColor grey = contestRgb(130, 130, 130);
  strokeRoundLines(c, grey, 1.3, {{{2.5, 4}, {13.5, 4}}, {{6, 4}, {6.5, 2}, {9.5, 2}, {10, 4}}});
  strokeRoundLine(c, grey, 1.3, {{4, 4}, {5, 14}, {11, 14}, {12, 4}});
  strokeRoundLines(c, grey, 1.1, {{{7, 6.5}, {7, 11.5}}, {{9, 6.5}, {9, 11.5}}});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "eb_item_default", {66, 66}, [](CGContext& c) { landscape(c, {66, 66}, contestRgb(196, 203, 206)); });
  ok &= draw(folder, "eb_loading", {120, 90}, [](CGContext& c) { landscape(c, {120, 90}, contestRgb(190, 196, 200)); });
  ok &= draw(folder, "eb_vote_small", {11, 10}, [](CGContext& c) { fillHeart(c, contestRgb(255, 96, 110), CGRectMake(0.5, 0.5, 10, 9)); });
  ok &= draw(folder, "eb_page_point", {6, 6}, pageDot);
  ok &= draw(folder, "eb_back", {40, 40}, backButton);
  ok &= draw(folder, "eb_save", {40, 40}, saveButton);
  ok &= draw(folder, "eb_vote", {40, 40}, voteButton);
  ok &= draw(folder, "eb_hide", {24, 14}, hideButton);
  ok &= draw(folder, "eb_text_background", {40, 40}, textBackground);
  ok &= draw(folder, "academic_search_record_cell_icon", {16, 16}, historyClock);
  ok &= draw(folder, "academic_search_record_cell_delete", {15, 15}, historyCross);
  ok &= draw(folder, "academic_search_record_delete", {16, 16}, historyBin);
  return ok ? 0 : 1;
}
