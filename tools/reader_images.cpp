// Draws the pictures of the page reader's bars (the top bar, the bottom bar with its
// panels and note tools, the contents panel's tab) and of the shelf's download mask
// into resources/images/Folivant.bundle/ at scale 2:
//   build/bin/reader_images <resources folder>
#include <cstdio>
#include <string>

#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIFont.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::addPolyline;
using picture_shapes::beginRibbonPath;
using picture_shapes::drawSun;
using picture_shapes::fillBarBackground;
using picture_shapes::fillDisc;
using picture_shapes::fillRingedDisc;
using picture_shapes::fillRoundedRect;
using picture_shapes::fillShadowedDisc;
using picture_shapes::fillVerticalGradient;
using picture_shapes::roundPen;
using picture_shapes::strokeLeftChevron;
using picture_shapes::strokeRoundLine;
using picture_shapes::strokeRoundLines;
using picture_writer::drawNested;

UIColor readerRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// The bar: warm paper white fading a little towards the bottom, with a hairline.
void toolbarBackground(CGContext& c) {
  fillBarBackground(c, {320, 64}, readerRgb(252, 250, 246), readerRgb(240, 236, 228), readerRgb(200, 194, 182));
}

// A dark chevron at the left of a 45 x 25 button.
void goBack(CGContext& c) { strokeLeftChevron(c, readerRgb(70, 70, 70), 2.4, {13, 12.5}, 9, 8.5); }

// A ribbon hanging in the middle of a 45 x 25 button.
void ribbonPath(CGContext& c) { beginRibbonPath(c, CGRectMake(16.5, 2, 12, 21), 5.5); }

void bookmarkOutline(CGContext& c) {
  c.setStrokeColor(readerRgb(90, 90, 90));
  c.setLineWidth(1.8);
  c.setLineJoin(kCGLineJoinRound);
  ribbonPath(c);
  c.strokePath();
}

void bookmarkSelected(CGContext& c) {
  c.setFillColor(readerRgb(214, 58, 49));
  ribbonPath(c);
  c.fillPath();
}

// A white ring, 36 x 36 points, with a mark inside.
void ring(CGContext& c) {
  fillRingedDisc(c, CGRectMake(2, 2, 32, 32), readerRgb(0, 0, 0, 0.25), UIColor::whiteColor(), 2);
}

void downloadArrow(CGContext& c) {
  ring(c);
  strokeRoundLines(c, UIColor::whiteColor(), 2.6, {{{18, 10}, {18, 25}}, {{12, 19.5}, {18, 25.5}, {24, 19.5}}});
}

void pauseBars(CGContext& c) {
  ring(c);
  c.setFillColor(UIColor::whiteColor());
  c.fillRect(CGRectMake(13, 11, 3.5, 14));
  c.fillRect(CGRectMake(19.5, 11, 3.5, 14));
}


// --- The bottom bar --------------------------------------------------------------

const UIColor kBarInk = readerRgb(78, 72, 64);
const UIColor kBarAccent = readerRgb(214, 58, 49);

// The bottom bar: the top bar's paper, lighter at the top, with a hairline above.
void bottomBarBackground(CGContext& c) {
  fillVerticalGradient(c, readerRgb(250, 248, 243), readerRgb(238, 233, 224), 44);
  c.setFillColor(readerRgb(200, 194, 182));
  c.fillRect(CGRectMake(0, 0, 8, 0.5));
}

// A 70 x 29 button: an icon of 20 points at the left, its name beside it.
void barButton(CGContext& c, const std::string& name, void (*icon)(CGContext&)) {
  c.saveGState();
  c.translateCTM(8, 4.5);
  icon(c);
  c.restoreGState();
  drawTextInRect(name, CGRectMake(32, 6, 36, 18), UIFont::systemFontOfSize(13), kBarInk);
}

void listIcon(CGContext& c) {
  c.setFillColor(kBarInk);
  for (int i = 0; i < 4; ++i) {
    c.fillEllipseInRect(CGRectMake(1, 3.2 + i * 4.5, 2.6, 2.6));
    c.fillRect(CGRectMake(6, 3.8 + i * 4.5, i % 2 ? 10 : 13, 1.5));
  }
}

void penIcon(CGContext& c) {
  c.setStrokeColor(kBarInk);
  c.setLineWidth(1.6);
  c.setLineJoin(kCGLineJoinRound);
  c.beginPath();
  addPolyline(c, {{4, 16}, {5, 12}, {14, 3}, {17, 6}, {8, 15}}, true);
  c.strokePath();
  c.setFillColor(kBarAccent);
  c.fillRect(CGRectMake(3, 18, 14, 1.5));
}

// A sun with rays 1.4 wide.
void sun(CGContext& c, CGFloat cx, CGFloat cy, CGFloat r, CGFloat rays, const UIColor& colour) {
  drawSun(c, colour, {cx, cy}, r, rays, 1.4);
}

void lightIcon(CGContext& c) { sun(c, 10, 10, 3.6, 3, kBarInk); }

void jumpIcon(CGContext& c) {
  c.setStrokeColor(kBarInk);
  c.setLineWidth(1.5);
  c.strokeRect(CGRectMake(2.5, 3.5, 9, 13));
  strokeRoundLines(c, kBarInk, 1.5, {{{9, 10}, {18, 10}}, {{14.5, 6.5}, {18, 10}, {14.5, 13.5}}});
}

// The slider: a round thumb with a soft shadow, a red track left of it, grey right.
void sliderThumb(CGContext& c) {
  fillShadowedDisc(c, UIColor::whiteColor(), CGRectMake(3, 3, 16, 16), 2, readerRgb(0, 0, 0, 0.3));
  fillDisc(c, kBarAccent, CGRectMake(8, 8, 6, 6));
}

// Stretched to the track's length, so square-ended.
void sliderTrack(CGContext& c, const UIColor& colour) {
  c.setFillColor(colour);
  c.fillRect(CGRectMake(0, 0.5, 10, 3));
}

// --- The note panel --------------------------------------------------------------

const UIColor kToolInk = readerRgb(86, 80, 72);

void noteExit(CGContext& c) { strokeLeftChevron(c, kToolInk, 2, {15, 17.5}, 8, 7.5); }

void toolClickBackground(CGContext& c) {
  fillRoundedRect(c, readerRgb(214, 58, 49, 0.14), CGRectMake(2, 2, 36, 31), 6);
}

// The tools, in 40 x 35: grey, or in the pen's red while chosen.
void stickyTool(CGContext& c, bool chosen) {
  const UIColor ink = chosen ? kBarAccent : kToolInk;
  c.setStrokeColor(ink);
  c.setLineWidth(1.6);
  c.setLineJoin(kCGLineJoinRound);
  c.beginPath();
  addPolyline(c, {{12, 8}, {28, 8}, {28, 21}, {22, 27}, {12, 27}}, true);
  addPolyline(c, {{28, 21}, {22, 21}, {22, 27}});
  c.strokePath();
  c.setFillColor(ink);
  c.fillRect(CGRectMake(15, 13, 9, 1.4));
  c.fillRect(CGRectMake(15, 17, 6, 1.4));
}

void lineTool(CGContext& c, bool chosen) {
  strokeRoundLine(c, chosen ? kBarAccent : kToolInk, 2.2, {{11, 25}, {29, 10}});
}

void freelineTool(CGContext& c, bool chosen) {
  roundPen(c, chosen ? kBarAccent : kToolInk, 2.2);
  c.beginPath();
  c.moveToPoint(9, 22);
  c.addCurveToPoint(13, 8, 18, 8, 20, 17);
  c.addCurveToPoint(22, 26, 27, 26, 31, 12);
  c.strokePath();
}

void highlightTool(CGContext& c, bool chosen) {
  c.setFillColor(chosen ? readerRgb(229, 63, 63, 0.55) : readerRgb(240, 200, 60, 0.7));
  c.fillRect(CGRectMake(9, 15, 22, 7));
  c.setFillColor(chosen ? kBarAccent : kToolInk);
  c.fillRect(CGRectMake(9, 12, 14, 1.4));
  c.fillRect(CGRectMake(9, 24.5, 18, 1.4));
}

void rectTool(CGContext& c, bool chosen) {
  c.setFillColor(chosen ? readerRgb(229, 63, 63, 0.3) : readerRgb(240, 200, 60, 0.45));
  c.fillRect(CGRectMake(10, 9, 20, 17));
  c.setStrokeColor(chosen ? kBarAccent : kToolInk);
  c.setLineWidth(1.6);
  c.strokeRect(CGRectMake(10, 9, 20, 17));
}

// --- The contents panel ----------------------------------------------------------

// The tab on the panel's right edge that closes it: a rounded flap with a chevron.
void catalogueExit(CGContext& c) {
  fillRoundedRect(c, readerRgb(255, 255, 255, 0.96), CGRectMake(2, 2, 41, 65), 8);
  c.setStrokeColor(readerRgb(200, 194, 182));
  c.setLineWidth(1);
  c.addPath(*UIBezierPath::bezierPathWithRoundedRect(CGRectMake(2.5, 2.5, 41, 64), 8));
  c.strokePath();
  strokeLeftChevron(c, kToolInk, 2.2, {12, 34.5}, 8, 8.5);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= drawNested(folder, "Folivant.bundle/standard_toolbar_background_ios7", {320, 64}, toolbarBackground);
  ok &= drawNested(folder, "Folivant.bundle/pdg_goback", {45, 25}, goBack);
  ok &= drawNested(folder, "Folivant.bundle/pdg_bookmark", {45, 25}, bookmarkOutline);
  ok &= drawNested(folder, "Folivant.bundle/pdg_bookmark_selected", {45, 25}, bookmarkSelected);
  ok &= drawNested(folder, "Folivant.bundle/book_shelf_download", {36, 36}, downloadArrow);
  ok &= drawNested(folder, "Folivant.bundle/book_shelf_pause", {36, 36}, pauseBars);
  const std::string bundle = "Folivant.bundle/";
  ok &= drawNested(folder, bundle + "bottom_toolbar_background", {8, 44}, bottomBarBackground);
  ok &= drawNested(folder, bundle + "pdg_catelogue", {70, 29}, [](CGContext& c) { barButton(c, "目录", listIcon); });
  ok &= drawNested(folder, bundle + "pdg_note", {70, 29}, [](CGContext& c) { barButton(c, "标注", penIcon); });
  ok &= drawNested(folder, bundle + "pdg_lightness", {70, 29}, [](CGContext& c) { barButton(c, "亮度", lightIcon); });
  ok &= drawNested(folder, bundle + "pdg_skippage", {70, 29}, [](CGContext& c) { barButton(c, "跳页", jumpIcon); });
  ok &= drawNested(folder, bundle + "pdg_scroll_point", {22, 22}, sliderThumb);
  ok &= drawNested(folder, bundle + "pdg_progress_foreground", {10, 4}, [](CGContext& c) { sliderTrack(c, kBarAccent); });
  ok &= drawNested(folder, bundle + "pdg_progress_background", {10, 4},
                   [](CGContext& c) { sliderTrack(c, readerRgb(206, 200, 190)); });
  ok &= drawNested(folder, bundle + "pdg_low_lum", {21, 21}, [](CGContext& c) { sun(c, 10.5, 10.5, 2.8, 1.6, kToolInk); });
  ok &= drawNested(folder, bundle + "pdg_high_lum", {21, 21}, [](CGContext& c) { sun(c, 10.5, 10.5, 4, 3, kToolInk); });
  ok &= drawNested(folder, bundle + "pdg_note_exit", {40, 35}, noteExit);
  ok &= drawNested(folder, bundle + "note_click_background", {40, 35}, toolClickBackground);
  const struct {
    const char* name;
    void (*paint)(CGContext&, bool);
  } tools[] = {{"note_icon", stickyTool},
               {"pdg_note_line", lineTool},
               {"pdg_note_freeline", freelineTool},
               {"pdg_note_highlight", highlightTool},
               {"pdg_note_rect", rectTool}};
  for (const auto& tool : tools) {
    auto paint = tool.paint;
    ok &= drawNested(folder, bundle + tool.name, {40, 35}, [paint](CGContext& c) { paint(c, false); });
    ok &= drawNested(folder, bundle + tool.name + "_click", {40, 35}, [paint](CGContext& c) { paint(c, true); });
  }
  ok &= drawNested(folder, bundle + "pdg_catelogue_exit", {35, 69}, catalogueExit);
  return ok ? 0 : 1;
}
