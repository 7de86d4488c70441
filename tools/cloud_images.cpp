// Draws the cloud disk lists' pictures into resources/images/ at scale 2: the
// default disk cover, the add and done marks of the file rows, the file-type icons
// the covers' overlays, the more menu's icons, the search field's arrow and pop-up,
// the transfer row's state buttons, the root screen's more button, bottom bar and
// its items and the guide's arrow and bubble, and the contributions' small arrow:
//   build/bin/cloud_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillVerticalGradient;
using picture_shapes::fillPolygon;
using picture_shapes::fillRoundedRect;
using picture_shapes::strokePlus;
using picture_shapes::strokeRing;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;

UIColor cloudBlue() { return UIColor::colorWithRGB255(14, 111, 231); }
UIColor cloudWhite() { return UIColor::colorWithRGB255(255, 255, 255); }

// A cloud over a shelf of books on a pale blue ground, 50 x 50 points.
void defaultCover(CGContext& c) {
  fillRoundedRect(c, UIColor::colorWithRGB255(222, 234, 250), CGRectMake(0, 0, 50, 50), 4);
  fillDisc(c, cloudBlue(), CGRectMake(12, 12, 14, 14));
  fillDisc(c, cloudBlue(), CGRectMake(20, 8, 18, 18));
  fillRoundedRect(c, cloudBlue(), CGRectMake(10, 18, 30, 9), 4.5);
  fillRoundedRect(c, UIColor::colorWithRGB255(120, 160, 220), CGRectMake(13, 31, 6, 12), 1);
  fillRoundedRect(c, UIColor::colorWithRGB255(90, 140, 210), CGRectMake(21, 31, 6, 12), 1);
  fillRoundedRect(c, UIColor::colorWithRGB255(150, 180, 230), CGRectMake(29, 31, 6, 12), 1);
}

// A plus in a blue ring, 30 x 30 points.
void addMark(CGContext& c) {
  strokeRing(c, cloudBlue(), 1.6, CGRectMake(4, 4, 22, 22));
  strokePlus(c, cloudBlue(), 2, CGPointMake(15, 15), 6);
}

// A tick on a grey disc, 30 x 30 points.
void doneMark(CGContext& c) {
  fillDisc(c, UIColor::colorWithRGB255(170, 178, 189), CGRectMake(4, 4, 22, 22));
  strokeRoundLine(c, cloudWhite(), 2.2, {CGPointMake(9.5, 15.5), CGPointMake(13.5, 19.5), CGPointMake(20.5, 11)});
}

// A page with a folded corner in the kind's colour, 32 x 32 points.
void fileIcon(CGContext& c, const UIColor& colour) {
  fillPolygon(c, colour,
              {CGPointMake(6, 2), CGPointMake(20, 2), CGPointMake(27, 9), CGPointMake(27, 30), CGPointMake(6, 30)});
  fillPolygon(c, UIColor::colorWithRGB255(255, 255, 255, 0.55),
              {CGPointMake(20, 2), CGPointMake(27, 9), CGPointMake(20, 9)});
  for (CGFloat y : {15.0, 19.5, 24.0}) fillRoundedRect(c, cloudWhite(), CGRectMake(10, y, 13, 2), 1);
}

// A rounded frame that softens a cover's edge, 50 x 50 points.
void coverMask(CGContext& c, const UIColor& edge) {
  c.setStrokeColor(edge);
  c.setLineWidth(2);
  c.addRect(CGRectMake(1, 1, 48, 48));
  c.strokePath();
}

// The more menu's icons, 26 x 26 points: a globe (public), an upward arrow into a
// tray (upload), a list (uploads).
void moreOpen(CGContext& c) {
  strokeRing(c, cloudBlue(), 2, CGRectMake(3, 3, 20, 20));
  strokeRoundLine(c, cloudBlue(), 1.6, {CGPointMake(3, 13), CGPointMake(23, 13)});
  c.setStrokeColor(cloudBlue());
  c.setLineWidth(1.6);
  c.addEllipseInRect(CGRectMake(8.5, 3, 9, 20));
  c.strokePath();
}

void moreUpload(CGContext& c) {
  strokeRoundLine(c, cloudBlue(), 2.2, {CGPointMake(13, 18), CGPointMake(13, 4)});
  strokeRoundLine(c, cloudBlue(), 2.2, {CGPointMake(7.5, 9.5), CGPointMake(13, 4), CGPointMake(18.5, 9.5)});
  strokeRoundLine(c, cloudBlue(), 2.2,
                  {CGPointMake(4, 16), CGPointMake(4, 22), CGPointMake(22, 22), CGPointMake(22, 16)});
}

void moreList(CGContext& c) {
  for (CGFloat y : {6.0, 13.0, 20.0}) {
    fillDisc(c, cloudBlue(), CGRectMake(3, y - 1.8, 3.6, 3.6));
    strokeRoundLine(c, cloudBlue(), 2.2, {CGPointMake(10, y), CGPointMake(23, y)});
  }
}

// The field button's small down arrow, 10 x 10 points.
void fieldArrow(CGContext& c) {
  fillPolygon(c, UIColor::colorWithWhite(0.4, 1), {CGPointMake(1.5, 3), CGPointMake(8.5, 3), CGPointMake(5, 7.5)});
}

// The field pop-up's dark bubble with its pointer at the top left, 64 x 110 points.
void fieldBackground(CGContext& c) {
  const UIColor bubble = UIColor::colorWithRGB255(51, 51, 51, 0.92);
  fillPolygon(c, bubble, {CGPointMake(14, 8), CGPointMake(20, 1), CGPointMake(26, 8)});
  fillRoundedRect(c, bubble, CGRectMake(0, 7, 64, 103), 4);
}

// The transfer row's state buttons, 30 x 30 points: running (an upward arrow),
// stopped (two bars) and waiting (a clock).
void uploadStart(CGContext& c) {
  strokeRing(c, cloudBlue(), 1.6, CGRectMake(4, 4, 22, 22));
  strokeRoundLine(c, cloudBlue(), 2, {CGPointMake(15, 21), CGPointMake(15, 9)});
  strokeRoundLine(c, cloudBlue(), 2, {CGPointMake(10.5, 13.5), CGPointMake(15, 9), CGPointMake(19.5, 13.5)});
}

void downloadPause(CGContext& c) {
  strokeRing(c, cloudBlue(), 1.6, CGRectMake(4, 4, 22, 22));
  fillRoundedRect(c, cloudBlue(), CGRectMake(11, 10, 3, 10), 1);
  fillRoundedRect(c, cloudBlue(), CGRectMake(16, 10, 3, 10), 1);
}

void downloadWait(CGContext& c) {
  const UIColor grey = UIColor::colorWithRGB255(150, 158, 170);
  strokeRing(c, grey, 1.6, CGRectMake(4, 4, 22, 22));
  strokeRoundLine(c, grey, 2, {CGPointMake(15, 9), CGPointMake(15, 15), CGPointMake(19, 18)});
}

// Three dots across, 24 x 24 points.
void moreButton(CGContext& c) {
  for (CGFloat x : {4.0, 10.5, 17.0}) fillDisc(c, cloudBlue(), CGRectMake(x, 10, 3.5, 3.5));
}

// The bottom bar: a pale band with a hairline along its top, 320 x 49 points.
void tabbarBackground(CGContext& c) {
  fillVerticalGradient(c, UIColor::colorWithRGB255(250, 251, 252), UIColor::colorWithRGB255(238, 240, 243), 49);
  c.setFillColor(UIColor::colorWithRGB255(200, 204, 210));
  c.fillRect(CGRectMake(0, 0, 320, 0.5));
}

// A flame (popular disks), 24 x 24 points.
void hotItem(CGContext& c, const UIColor& colour) {
  fillPolygon(c, colour,
              {CGPointMake(12, 2), CGPointMake(17, 9), CGPointMake(19, 15), CGPointMake(16, 21), CGPointMake(8, 21),
               CGPointMake(5, 15), CGPointMake(8, 10), CGPointMake(10, 13)});
  fillDisc(c, cloudWhite(), CGRectMake(9.5, 14, 5, 5));
}

// A cloud (my disk), 24 x 24 points.
void mineItem(CGContext& c, const UIColor& colour) {
  fillDisc(c, colour, CGRectMake(4, 9, 9, 9));
  fillDisc(c, colour, CGRectMake(9, 5, 11, 11));
  fillRoundedRect(c, colour, CGRectMake(3, 13, 19, 6), 3);
}

// The guide's arrow from the text up to the more button, 262 x 163 points.
void guideArrow(CGContext& c) {
  strokeRoundLine(c, cloudWhite(), 3,
                  {CGPointMake(40, 150), CGPointMake(120, 130), CGPointMake(190, 90), CGPointMake(238, 30)});
  strokeRoundLine(c, cloudWhite(), 3, {CGPointMake(222, 34), CGPointMake(240, 26), CGPointMake(244, 46)});
}

// The guide's bubble with an upward arrow into a tray, 228 x 90 points.
void guideBubble(CGContext& c) {
  fillRoundedRect(c, UIColor::colorWithRGB255(255, 255, 255, 0.92), CGRectMake(2, 2, 224, 86), 14);
  strokeRoundLine(c, cloudBlue(), 4, {CGPointMake(114, 62), CGPointMake(114, 24)});
  strokeRoundLine(c, cloudBlue(), 4, {CGPointMake(100, 38), CGPointMake(114, 24), CGPointMake(128, 38)});
  strokeRoundLine(c, cloudBlue(), 4, {CGPointMake(92, 56), CGPointMake(92, 70), CGPointMake(136, 70), CGPointMake(136, 56)});
}

// A small blue chevron to the right, 8 x 12 points.
void uploadArrow(CGContext& c) {
  strokeRoundLine(c, cloudBlue(), 1.6, {CGPointMake(2, 2), CGPointMake(6, 6), CGPointMake(2, 10)});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "cs_cs_default", {50, 50}, defaultCover);
  ok &= draw(folder, "cs_cell_add", {30, 30}, addMark);
  ok &= draw(folder, "cs_cell_add_done", {30, 30}, doneMark);
  struct Kind {
    const char* name;
    UIColor colour;
  };
  for (const Kind& kind : {Kind{"cs_res_epub", UIColor::colorWithRGB255(76, 175, 80)},
                           Kind{"cs_res_pdz", UIColor::colorWithRGB255(121, 85, 172)},
                           Kind{"cs_res_pdzx", UIColor::colorWithRGB255(94, 53, 177)},
                           Kind{"cs_res_pdf", UIColor::colorWithRGB255(229, 57, 53)},
                           Kind{"cs_res_txt", UIColor::colorWithRGB255(120, 144, 156)},
                           Kind{"cs_res_word", UIColor::colorWithRGB255(30, 136, 229)}}) {
    const UIColor colour = kind.colour;
    ok &= draw(folder, kind.name, {32, 32}, [colour](CGContext& c) { fileIcon(c, colour); });
  }
  ok &= draw(folder, "cs_mask_image", {50, 50},
             [](CGContext& c) { coverMask(c, UIColor::colorWithRGB255(255, 255, 255, 0.8)); });
  ok &= draw(folder, "cs_cata_mask", {50, 50},
             [](CGContext& c) { coverMask(c, UIColor::colorWithRGB255(240, 241, 246, 0.9)); });
  ok &= draw(folder, "cs_more_open", {26, 26}, moreOpen);
  ok &= draw(folder, "cs_more_upload", {26, 26}, moreUpload);
  ok &= draw(folder, "cs_more_list", {26, 26}, moreList);
  ok &= draw(folder, "cs_field_arrow", {10, 10}, fieldArrow);
  ok &= draw(folder, "cs_field_bgr", {64, 110}, fieldBackground);
  ok &= draw(folder, "cs_upload_start", {30, 30}, uploadStart);
  ok &= draw(folder, "cs_download_pause", {30, 30}, downloadPause);
  ok &= draw(folder, "cs_download_wait", {30, 30}, downloadWait);
  ok &= draw(folder, "cs_more_btn", {24, 24}, moreButton);
  ok &= draw(folder, "cs_tabbar_background", {320, 49}, tabbarBackground);
  const UIColor grey = UIColor::colorWithRGB255(150, 156, 165);
  ok &= draw(folder, "cs_hot_normal", {24, 24}, [grey](CGContext& c) { hotItem(c, grey); });
  ok &= draw(folder, "cs_hot_highlighted", {24, 24}, [](CGContext& c) { hotItem(c, cloudBlue()); });
  ok &= draw(folder, "cs_mine_normal", {24, 24}, [grey](CGContext& c) { mineItem(c, grey); });
  ok &= draw(folder, "cs_mine_highlighted", {24, 24}, [](CGContext& c) { mineItem(c, cloudBlue()); });
  ok &= draw(folder, "cs_guide_arrow", {262, 163}, guideArrow);
  ok &= draw(folder, "cs_guide_text", {228, 90}, guideBubble);
  ok &= draw(folder, "upload_arrow", {8, 12}, uploadArrow);
  return ok ? 0 : 1;
}
