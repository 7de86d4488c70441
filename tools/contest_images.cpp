// Draws the photo contest's pictures into resources/images/ at scale 2: the tile
// placeholder and its small vote heart, the ranking's loading picture and page dot,
// the viewer's back, save, vote and hide buttons and the words-only background,
// the search history's clock, cross and clear icons, and the main page's tab icons
// (plain and selected), title-bar buttons, own-entries badge, invitation and
// picture placeholder, the banner, the awards' waiting picture and the done tick,
// and the submission form's picture button and mark of a required input:
//   build/bin/contest_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIFont.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillPolygon;
using picture_shapes::fillRoundedRect;
using picture_shapes::roundPen;
using picture_shapes::strokeCross;
using picture_shapes::strokeLeftChevron;
using picture_shapes::strokePlus;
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

// The main page's tab icons, 22 x 18 points, grey or (selected) blue.
UIColor contestTabInk(bool selected) { return selected ? contestRgb(37, 134, 222) : contestRgb(140, 140, 140); }

void tabNewest(CGContext& c, bool selected) {
  const UIColor ink = contestTabInk(selected);
  strokeRoundLine(c, ink, 1.6, {{3, 4}, {19, 4}, {19, 16}, {3, 16}, {3, 4}});
  landscape(c, {22, 18}, ink);
}

void tabRanking(CGContext& c, bool selected) {
  const UIColor ink = contestTabInk(selected);
  c.setFillColor(ink);
  c.fillRect(CGRectMake(3, 9, 4.5, 8));
  c.fillRect(CGRectMake(8.75, 3, 4.5, 14));
  c.fillRect(CGRectMake(14.5, 6, 4.5, 11));
}

void tabPublish(CGContext& c, bool selected) {
  const UIColor ink = contestTabInk(selected);
  strokeRoundLine(c, ink, 1.6, {{2.5, 6}, {7, 6}, {8.5, 3.5}, {13.5, 3.5}, {15, 6}, {19.5, 6}, {19.5, 16}, {2.5, 16}, {2.5, 6}});
  strokeRing(c, ink, 1.6, CGRectMake(7.5, 7.5, 7, 7));
}

void tabMine(CGContext& c, bool selected) {
  const UIColor ink = contestTabInk(selected);
  strokeRing(c, ink, 1.6, CGRectMake(7.5, 1.5, 7, 7));
  strokeRoundLine(c, ink, 1.6, {{3.5, 16.5}, {5, 12}, {8.5, 10}, {13.5, 10}, {17, 12}, {18.5, 16.5}});
}

// The title bar's information button, 45 x 25 points: an "i" in a ring.
void infoButton(CGContext& c) {
  const UIColor white = contestRgb(255, 255, 255);
  strokeRing(c, white, 1.6, CGRectMake(13.5, 3.5, 18, 18));
  fillDisc(c, white, CGRectMake(21.3, 7, 2.4, 2.4));
  strokeRoundLine(c, white, 2, {{22.5, 11.5}, {22.5, 17.5}});
}

// The awards button, 21 x 21 points: a cup.
void awardsButton(CGContext& c) {
  const UIColor gold = contestRgb(255, 206, 84);
  fillPolygon(c, gold, {{5, 3}, {16, 3}, {15, 9}, {12.5, 12}, {8.5, 12}, {6, 9}});
  strokeRoundLine(c, gold, 1.4, {{5, 4.5}, {2.5, 4.5}, {3, 7.5}, {6, 9}});
  strokeRoundLine(c, gold, 1.4, {{16, 4.5}, {18.5, 4.5}, {18, 7.5}, {15, 9}});
  c.setFillColor(gold);
  c.fillRect(CGRectMake(9.5, 12, 2, 4));
  fillRoundedRect(c, gold, CGRectMake(6, 16, 9, 3), 1);
}

// The blue button of the title bar, 45 x 25 points.
void blueButton(CGContext& c) { fillRoundedRect(c, contestRgb(37, 134, 222), CGRectMake(0.5, 0.5, 44, 24), 4); }

// The under-review badge of an own entry, 44 x 18 points.
void auditingBadge(CGContext& c) {
  fillRoundedRect(c, contestRgb(255, 153, 0), CGRectMake(0, 0, 44, 18), 3);
  drawTextInRect("审核中", CGRectMake(4, 2, 38, 14), UIFont::systemFontOfSize(11), contestRgb(255, 255, 255));
}

// The invitation to publish, 65 x 65 points: a camera in a ring.
void myWorksPrompt(CGContext& c) {
  const UIColor grey = contestRgb(180, 184, 188);
  strokeRing(c, grey, 2, CGRectMake(2, 2, 61, 61));
  strokeRoundLine(c, grey, 2, {{16, 24}, {25, 24}, {28, 19}, {37, 19}, {40, 24}, {49, 24}, {49, 46}, {16, 46}, {16, 24}});
  strokeRing(c, grey, 2, CGRectMake(25.5, 27.5, 14, 14));
}

// The contest banner of the awards and the description, 320 x 160 points.
void contestBanner(CGContext& c) {
  c.setFillColor(contestRgb(64, 140, 214));
  c.fillRect(CGRectMake(0, 0, 320, 160));
  fillDisc(c, contestRgb(255, 236, 170), CGRectMake(236, 24, 44, 44));
  fillPolygon(c, contestRgb(235, 240, 246), {{70, 132}, {160, 70}, {250, 132}});
  c.setFillColor(contestRgb(235, 240, 246));
  c.fillRect(CGRectMake(86, 120, 148, 40));
  drawTextInRect("最美图书馆", CGRectMake(20, 20, 200, 34), UIFont::boldSystemFontOfSize(26), contestRgb(255, 255, 255));
}

// What the awards screen shows until the winners are out, 320 x 400 points.
void awardsWaiting(CGContext& c) {
  c.setFillColor(contestRgb(255, 255, 255));
  c.fillRect(CGRectMake(0, 0, 320, 400));
  const UIColor gold = contestRgb(255, 206, 84);
  fillPolygon(c, gold, {{120, 90}, {200, 90}, {193, 150}, {175, 172}, {145, 172}, {127, 150}});
  strokeRoundLine(c, gold, 6, {{122, 102}, {100, 102}, {104, 130}, {128, 146}});
  strokeRoundLine(c, gold, 6, {{198, 102}, {220, 102}, {216, 130}, {192, 146}});
  c.setFillColor(gold);
  c.fillRect(CGRectMake(153, 172, 14, 26));
  fillRoundedRect(c, gold, CGRectMake(128, 198, 64, 16), 4);
  drawTextInRect("评选进行中，获奖名单即将公布", CGRectMake(40, 240, 240, 24), UIFont::systemFontOfSize(16),
                 contestRgb(150, 150, 150));
}

// The white tick that closes the awards and the description, 20 x 20 points.
void doneTick(CGContext& c) { strokeRoundLine(c, contestRgb(37, 134, 222), 2.4, {{3, 10.5}, {8, 15.5}, {17, 5}}); }

// The submission form's empty picture button, 60 x 60 points: a white tile with a
// grey frame, a camera and a plus sign.
void addPictureButton(CGContext& c) {
  const UIColor grey = contestRgb(186, 190, 194);
  fillRoundedRect(c, contestRgb(206, 210, 214), CGRectMake(0, 0, 60, 60), 5);
  fillRoundedRect(c, contestRgb(255, 255, 255), CGRectMake(1, 1, 58, 58), 4.5);
  strokeRoundLine(c, grey, 1.6, {{14, 22}, {21, 22}, {24, 18}, {32, 18}, {35, 22}, {42, 22}, {42, 40}, {14, 40}, {14, 22}});
  strokeRing(c, grey, 1.6, CGRectMake(22, 25, 12, 12));
  fillDisc(c, contestRgb(37, 134, 222), CGRectMake(36, 34, 18, 18));
  strokePlus(c, contestRgb(255, 255, 255), 2, {45, 43}, 4.5);
}

// The red mark beside a required input, 8 x 8 points.
void requiredAsterisk(CGContext& c) {
  const UIColor red = contestRgb(230, 60, 50);
  strokeRoundLines(c, red, 1.4, {{{4, 0.8}, {4, 7.2}}, {{1.2, 2.4}, {6.8, 5.6}}, {{1.2, 5.6}, {6.8, 2.4}}});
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
  ok &= draw(folder, "eb_new", {22, 18}, [](CGContext& c) { tabNewest(c, false); });
  ok &= draw(folder, "selected_eb_new", {22, 18}, [](CGContext& c) { tabNewest(c, true); });
  ok &= draw(folder, "eb_order", {22, 18}, [](CGContext& c) { tabRanking(c, false); });
  ok &= draw(folder, "selected_eb_order", {22, 18}, [](CGContext& c) { tabRanking(c, true); });
  ok &= draw(folder, "eb_takepart", {22, 18}, [](CGContext& c) { tabPublish(c, false); });
  ok &= draw(folder, "selected_eb_takepart", {22, 18}, [](CGContext& c) { tabPublish(c, true); });
  ok &= draw(folder, "eb_my_work", {22, 18}, [](CGContext& c) { tabMine(c, false); });
  ok &= draw(folder, "selected_eb_my_work", {22, 18}, [](CGContext& c) { tabMine(c, true); });
  ok &= draw(folder, "eb_info", {45, 25}, infoButton);
  ok &= draw(folder, "eb_awards_button_background", {21, 21}, awardsButton);
  ok &= draw(folder, "global_button_backgroud_blue", {45, 25}, blueButton);
  ok &= draw(folder, "eb_my_works_auditing", {44, 18}, auditingBadge);
  ok &= draw(folder, "eb_myworks_prompt", {65, 65}, myWorksPrompt);
  ok &= draw(folder, "eb_text_bgr", {90, 130}, [](CGContext& c) {
    c.setFillColor(contestRgb(236, 238, 240));
    c.fillRect(CGRectMake(0, 0, 90, 130));
    landscape(c, {90, 130}, contestRgb(196, 203, 206));
  });
  ok &= draw(folder, "eb_about", {320, 160}, contestBanner);
  ok &= draw(folder, "eb_awards_waiting", {320, 400}, awardsWaiting);
  ok &= draw(folder, "rss_button_done", {20, 20}, doneTick);
  ok &= draw(folder, "eb_takepart_add_btn", {60, 60}, addPictureButton);
  ok &= draw(folder, "eb_takepart_asterisk", {8, 8}, requiredAsterisk);
  return ok ? 0 : 1;
}
