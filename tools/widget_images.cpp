// Draws the pictures of the shared widgets into resources/images/ at scale 2:
//   build/bin/widget_images <resources folder>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::addPolyline;
using picture_shapes::beginShouldersPath;
using picture_shapes::fillDisc;
using picture_shapes::fillBarBackground;
using picture_shapes::fillPolygon;
using picture_shapes::fillRingedDisc;
using picture_shapes::fillRoundedRect;
using picture_shapes::fillVerticalGradient;
using picture_shapes::roundPen;
using picture_shapes::strokeCross;
using picture_shapes::strokeLeftChevron;
using picture_shapes::strokePlus;
using picture_shapes::strokeRing;
using picture_shapes::strokeRoundLine;
using picture_shapes::strokeRoundLines;
using picture_writer::draw;
using picture_writer::drawNested;

UIColor rgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// A white tick in a white ring, for the dark hint box.
void doneMark(CGContext& c) {
  strokeRing(c, UIColor::whiteColor(), 1.6, CGRectMake(1, 1, 18, 18));
  strokeRoundLine(c, UIColor::whiteColor(), 2, {{5.5, 10.2}, {8.8, 13.4}, {14.6, 6.8}});
}

// A slender blue arrow pointing down: pull the list down.
void refreshArrow(CGContext& c) {
  const UIColor blue = rgb(38, 140, 230);
  c.setFillColor(blue);
  c.fillRect(CGRectMake(6, 2, 3, 25));
  fillPolygon(c, blue, {{0.5, 24}, {14.5, 24}, {7.5, 38}});
}

// A light bar with a hairline along its bottom edge.
void banner(CGContext& c, CGSize size) {
  fillBarBackground(c, size, rgb(255, 255, 255), rgb(244, 245, 247), rgb(205, 207, 212));
}

// A dashed grey arrow curving up to the right, pointing at the screen's add button.
void tipArrow(CGContext& c) {
  const UIColor grey = rgb(200, 200, 200);
  c.setStrokeColor(grey);
  c.setLineWidth(2);
  c.setLineCap(kCGLineCapRound);
  c.setLineDash(0, {4, 4});
  c.beginPath();
  c.moveToPoint(6, 56);
  c.addCurveToPoint(8, 28, 22, 12, 46, 9);
  c.strokePath();
  c.setLineDash(0, {});
  fillPolygon(c, grey, {{54, 8}, {43, 2}, {45, 16}});
}

// A circular arrow: tap to load again.
void reloadIcon(CGContext& c) {
  const UIColor grey = rgb(160, 166, 176);
  c.setStrokeColor(grey);
  c.setLineWidth(5);
  c.setLineCap(kCGLineCapRound);
  c.beginPath();
  c.addArc(40, 40, 26, -M_PI / 2 + 0.5, -M_PI / 2 + 2 * M_PI - 0.2, true);
  c.strokePath();
  fillPolygon(c, grey, {{40 + 2, 40 - 26 - 11}, {40 + 2, 40 - 26 + 11}, {40 + 17, 40 - 26}});
}

void star(CGContext& c, CGPoint centre, double outer, double inner) {
  c.beginPath();
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double x = centre.x + r * std::cos(a), y = centre.y + r * std::sin(a);
    if (i == 0) c.moveToPoint(x, y);
    else c.addLineToPoint(x, y);
  }
  c.closePath();
}

// Five stars in 65 x 13 points.
void ratingStrip(CGContext& c, const UIColor& color) {
  c.setFillColor(color);
  for (int i = 0; i < 5; ++i) {
    star(c, CGPointMake(6.5 + 13 * i, 6.9), 6.2, 2.6);
    c.fillPath();
  }
}

// A grey magnifier, 20 x 20 points: the idle search field's icon.
void magnifier(CGContext& c) {
  strokeRing(c, rgb(160, 160, 160), 1.6, CGRectMake(4, 4, 9.5, 9.5));
  strokeRoundLine(c, rgb(160, 160, 160), 2, {{12.4, 12.4}, {16, 16}});
}

// The drop-down sheet's box: a white card with a soft shadow and a small arrow near
// its top-right corner, 50 x 40 points, stretched between caps of 10, 10, 15, 25.
void sheetBackground(CGContext& c) {
  c.saveGState();
  c.setShadow(CGSizeMake(0, 1.5), 4, rgb(0, 0, 0, 0.25));
  fillRoundedRect(c, UIColor::whiteColor(), CGRectMake(3, 6, 44, 29), 4);
  fillPolygon(c, UIColor::whiteColor(), {{30, 6.5}, {36, 0.5}, {42, 6.5}});
  c.restoreGState();
}

// One star in 14 x 14 points.
void singleStar(CGContext& c, const UIColor& color) {
  c.setFillColor(color);
  star(c, CGPointMake(7, 7.4), 6.8, 2.9);
  c.fillPath();
}

// A clock face: a word searched before, 20 x 20 points.
void historyClock(CGContext& c) {
  strokeRing(c, rgb(170, 170, 170), 1.4, CGRectMake(3, 3, 14, 14));
  // The hands meet in a mitred corner: only their ends are round.
  c.setLineCap(kCGLineCapRound);
  c.beginPath();
  addPolyline(c, {{10, 6}, {10, 10.3}, {13, 12}});
  c.strokePath();
}

// A thin grey cross: delete one word, 16 x 16 points.
void deleteCross(CGContext& c) {
  strokeCross(c, rgb(180, 180, 180), 1.5, CGRectMake(4, 4, 8, 8));
}

// A waste bin: clear the history, 18 x 18 points.
void wasteBin(CGContext& c) {
  strokeRoundLines(c, rgb(140, 140, 140), 1.3,
                   {{{3, 5}, {15, 5}},                                   // the lid
                    {{7, 5}, {7.5, 3}, {10.5, 3}, {11, 5}},              // its handle
                    {{4.5, 5}, {5.5, 15.5}, {12.5, 15.5}, {13.5, 5}},    // the bin
                    {{7.5, 8}, {7.8, 13}},
                    {{10.5, 8}, {10.2, 13}}});
}

// The title bar's back arrow: a blue chevron, 24 x 24 points.
void backChevron(CGContext& c) {
  strokeLeftChevron(c, rgb(38, 140, 230), 2.4, {7, 12}, 8, 8);
}

// A microphone glyph centred on (cx, cy), `size` points high: a capsule, the
// U-shaped holder, the stem and the foot.
void microphone(CGContext& c, double cx, double cy, double size, const UIColor& color) {
  const double u = size / 40;
  fillRoundedRect(c, color, CGRectMake(cx - 7 * u, cy - 20 * u, 14 * u, 25 * u), 7 * u);
  c.setStrokeColor(color);
  c.setLineWidth(3 * u);
  c.setLineCap(kCGLineCapRound);
  c.beginPath();
  c.addArc(cx, cy - 2 * u, 12 * u, 0, M_PI, true);
  c.strokePath();
  c.beginPath();
  c.moveToPoint(cx, cy + 10 * u);
  c.addLineToPoint(cx, cy + 17 * u);
  c.moveToPoint(cx - 8 * u, cy + 18.5 * u);
  c.addLineToPoint(cx + 8 * u, cy + 18.5 * u);
  c.strokePath();
}

// The ellipse in `rect` fading from `top` at its top to `bottom` at its bottom.
void gradientDisc(CGContext& c, CGRect rect, const UIColor& top, const UIColor& bottom) {
  CGGradient g{{top, bottom}, {0, 1}};
  c.saveGState();
  c.addEllipseInRect(rect);
  c.clip();
  c.drawLinearGradient(g, CGPointMake(0, rect.origin.y), CGPointMake(0, rect.origin.y + rect.size.height), 0);
  c.restoreGState();
}

// The dictation pop-up's microphone: a blue disc with a soft top light and a white
// microphone, 74 x 74 points.
void mike(CGContext& c) {
  gradientDisc(c, CGRectMake(1, 1, 72, 72), rgb(64, 164, 244), rgb(24, 120, 214));
  strokeRing(c, rgb(255, 255, 255, 0.35), 1, CGRectMake(1.5, 1.5, 71, 71));
  microphone(c, 37, 37, 36, UIColor::whiteColor());
}

// The hold-to-talk button of the recorder: a light blue disc in a white ring with a
// white microphone, 100 x 100 points.
void holdToTalk(CGContext& c) {
  fillDisc(c, UIColor::whiteColor(), CGRectMake(0, 0, 100, 100));
  gradientDisc(c, CGRectMake(6, 6, 88, 88), rgb(120, 200, 232), rgb(72, 160, 204));
  microphone(c, 50, 50, 46, UIColor::whiteColor());
}

// A grey disc with a white cross: close the voice screen, 30 x 30 points.
void quitButton(CGContext& c) {
  fillDisc(c, rgb(90, 96, 104), CGRectMake(0.5, 0.5, 29, 29));
  strokeCross(c, UIColor::whiteColor(), 2.4, CGRectMake(10, 10, 10, 10));
}

// The web-app host's close button: a grey cross, 20 x 20 points.
void closeCross(CGContext& c) {
  strokeCross(c, rgb(90, 96, 104), 2, CGRectMake(5, 5, 10, 10));
}

// The upload panels' marks, 22 x 22 points: a red disc with a white cross, a green
// disc with a white tick.
void uploadMark(CGContext& c, bool succeeded) {
  fillDisc(c, succeeded ? rgb(76, 175, 80) : rgb(229, 83, 75), CGRectMake(1, 1, 20, 20));
  if (succeeded) strokeRoundLine(c, UIColor::whiteColor(), 2.2, {{6.5, 11.2}, {9.8, 14.4}, {15.6, 7.8}});
  else strokeCross(c, UIColor::whiteColor(), 2.2, CGRectMake(7.5, 7.5, 7, 7));
}

// The panels' close button, 20 x 20 points: a grey ring with a cross.
void panelClose(CGContext& c) {
  strokeRing(c, rgb(150, 156, 162), 1.4, CGRectMake(1.5, 1.5, 17, 17));
  strokeCross(c, rgb(150, 156, 162), 1.6, CGRectMake(7, 7, 6, 6));
}

// The web-app host's home button: a house outline, 20 x 20 points.
void homeHouse(CGContext& c) {
  c.setStrokeColor(rgb(38, 140, 230));
  c.setLineWidth(1.8);
  c.setLineJoin(kCGLineJoinRound);
  c.beginPath();
  addPolyline(c, {{2, 10}, {10, 3}, {18, 10}});         // the roof
  addPolyline(c, {{5, 8}, {5, 17}, {15, 17}, {15, 8}});  // the walls
  c.strokePath();
}

// The in-app browser's bottom bar: a light band with a hairline on top, 4 x 44 points.
void bottomBarBand(CGContext& c) {
  c.setFillColor(rgb(246, 246, 246));
  c.fillRect(CGRectMake(0, 0, 4, 44));
  c.setFillColor(rgb(200, 200, 200));
  c.fillRect(CGRectMake(0, 0, 4, 0.5));
}

// The in-app browser's page-back arrow, 24 x 24 points.
void pageBackArrow(CGContext& c) {
  strokeRoundLines(c, rgb(80, 86, 94), 2.2, {{{14, 5}, {7, 12}, {14, 19}}, {{7, 12}, {20, 12}}});
}

// The home tab's title bar: a deep blue band, darker at its top, 320 x 64 points.
void homeTitleBand(CGContext& c) {
  fillVerticalGradient(c, rgb(20, 92, 178), rgb(38, 132, 226), 64);
}

// The home tab's search strip: the bar's blue fading into a light band, 320 x 60 points.
void homeSearchBand(CGContext& c) {
  fillVerticalGradient(c, rgb(38, 132, 226), rgb(52, 144, 232), 60);
}

// The default head picture: a grey person on a light disc, 30 x 30 points.
void defaultHead(CGContext& c) {
  c.setFillColor(rgb(226, 232, 240));
  c.fillRect(CGRectMake(0, 0, 30, 30));
  c.setFillColor(rgb(160, 172, 188));
  c.fillEllipseInRect(CGRectMake(10, 6, 10, 10));
  c.fillEllipseInRect(CGRectMake(4, 18, 22, 18));
}

// The white "+" of the home title bar, 20 x 20 points.
void whitePlus(CGContext& c) {
  strokePlus(c, UIColor::whiteColor(), 2.2, {10, 10}, 7);
}

// The down arrow after the home title, 10 x 6 points.
void titleArrow(CGContext& c) {
  fillPolygon(c, UIColor::whiteColor(), {{0.5, 0.5}, {9.5, 0.5}, {5, 5.5}});
}

// The picture of a home resource without a logo: a blue rounded tile with a page, 56 x 56 points.
void gridPlaceholder(CGContext& c) {
  c.setFillColor(rgb(120, 176, 236));
  c.fillRect(CGRectMake(0, 0, 56, 56));
  c.setFillColor(UIColor::whiteColor());
  c.fillRect(CGRectMake(17, 13, 22, 30));
  c.setFillColor(rgb(120, 176, 236));
  for (int i = 0; i < 4; ++i) c.fillRect(CGRectMake(21, 19 + i * 6, 14, 2));
}

// The photo picker's selection marks, 24 x 24 points: a blue disc with a white tick,
// and a white ring over a faint shade for an unselected item.
void pickerChecked(CGContext& c) {
  fillDisc(c, rgb(0, 153, 255), CGRectMake(2, 2, 20, 20));
  strokeRing(c, UIColor::whiteColor(), 1.5, CGRectMake(2, 2, 20, 20));
  strokeRoundLine(c, UIColor::whiteColor(), 2.2, {{7.5, 12.2}, {10.8, 15.4}, {16.6, 8.8}});
}

void pickerUnchecked(CGContext& c) {
  fillRingedDisc(c, CGRectMake(2, 2, 20, 20), rgb(0, 0, 0, 0.18), UIColor::whiteColor(), 1.5);
}

// A small white film camera for the video strip, 14 x 8 points.
void pickerVideoMark(CGContext& c) {
  fillRoundedRect(c, UIColor::whiteColor(), CGRectMake(0, 0.5, 9, 7), 1.5);
  fillPolygon(c, UIColor::whiteColor(), {{9.5, 4}, {14, 1}, {14, 7}});
}

// The camera item's grey camera, 40 x 32 points.
void pickerCamera(CGContext& c) {
  const UIColor grey = rgb(130, 134, 140);
  fillRoundedRect(c, grey, CGRectMake(2, 8, 36, 22), 4);
  fillRoundedRect(c, grey, CGRectMake(13, 4, 14, 6), 2);
  fillDisc(c, rgb(229, 229, 229), CGRectMake(12, 11, 16, 16));
  fillDisc(c, grey, CGRectMake(15, 14, 10, 10));
  c.setFillColor(rgb(229, 229, 229));
  c.fillRect(CGRectMake(31, 11, 4, 2));
}

// The picker's padlock over a refused library, 60 x 76 points.
void pickerPadlock(CGContext& c) {
  const UIColor grey = rgb(129, 136, 148);
  c.setStrokeColor(grey);
  c.setLineWidth(6);
  c.beginPath();
  c.moveToPoint(14, 34);
  c.addLineToPoint(14, 22);
  c.addArc(30, 22, 16, 3.14159265358979, 0, true);
  c.addLineToPoint(46, 34);
  c.strokePath();
  fillRoundedRect(c, grey, CGRectMake(4, 32, 52, 42), 6);
  c.setFillColor(UIColor::whiteColor());
  c.fillEllipseInRect(CGRectMake(25, 44, 10, 10));
  c.fillRect(CGRectMake(28, 50, 4, 12));
}

// The preview's white back chevron, 24 x 24 points.
void pickerBackWhite(CGContext& c) {
  strokeLeftChevron(c, UIColor::whiteColor(), 2.6, {7, 12}, 8, 8);
}

// Frame n (1 to 5) of the badge ball's burst, 34 x 34 points: orange drops flying
// apart and fading.
void badgeBurst(CGContext& c, int n) {
  const double spread = 4 + 3 * n;
  const double radius = 4.2 - 0.6 * n;
  const double alpha = 1.0 - 0.16 * (n - 1);
  c.setFillColor(rgb(255, 126, 0, alpha));
  for (int i = 0; i < 8; ++i) {
    const double angle = i * 3.14159265358979 / 4 + (n % 2) * 0.2;
    const double x = 17 + spread * std::cos(angle), y = 17 + spread * std::sin(angle);
    c.fillEllipseInRect(CGRectMake(x - radius, y - radius, 2 * radius, 2 * radius));
  }
  if (n <= 2) {
    const double core = 6 - 2 * n;
    c.fillEllipseInRect(CGRectMake(17 - core, 17 - core, 2 * core, 2 * core));
  }
}

// --- the login and unit screens ---

// A person's head and shoulders in grey, 18 x 18 points: the account field.
void accountIcon(CGContext& c) {
  fillDisc(c, rgb(150, 160, 170), CGRectMake(5.5, 1.5, 7, 7));
  beginShouldersPath(c, {2, 17}, {9, 9.8}, 6, 3.5);
  c.closePath();
  c.fillPath();
}

// A padlock in grey, 18 x 18 points: the password field.
void passwordIcon(CGContext& c) {
  c.setStrokeColor(rgb(150, 160, 170));
  c.setLineWidth(1.6);
  c.beginPath();
  c.moveToPoint(5.5, 8);
  c.addLineToPoint(5.5, 5.5);
  c.addArc(9, 5.5, 3.5, M_PI, 0, true);
  c.addLineToPoint(12.5, 8);
  c.strokePath();
  fillRoundedRect(c, rgb(150, 160, 170), CGRectMake(3, 8, 12, 9), 1.5);
  fillDisc(c, UIColor::whiteColor(), CGRectMake(7.8, 10.8, 2.4, 2.4));
}

// A small grey chevron to the right, 8 x 12 points: "先用用看".
void tryArrow(CGContext& c) {
  strokeRoundLine(c, rgb(153, 153, 153), 1.5, {{2, 2}, {6.5, 6}, {2, 10}});
}

// A round badge with a white mark, 44 x 44 points: the QQ and WeChat logins.
void loginBadge(CGContext& c, const UIColor& color, bool bubbles) {
  c.setFillColor(color);
  c.fillEllipseInRect(CGRectMake(1, 1, 42, 42));
  c.setFillColor(UIColor::whiteColor());
  if (bubbles) {
    c.fillEllipseInRect(CGRectMake(9, 12, 18, 14));
    c.fillEllipseInRect(CGRectMake(19, 19, 16, 12));
    c.setFillColor(color);
    c.fillEllipseInRect(CGRectMake(14, 17, 2.4, 2.4));
    c.fillEllipseInRect(CGRectMake(20, 17, 2.4, 2.4));
    return;
  }
  // A penguin: head, body and two feet.
  c.fillEllipseInRect(CGRectMake(15, 8, 14, 14));
  c.fillEllipseInRect(CGRectMake(12.5, 16, 19, 19));
  c.fillEllipseInRect(CGRectMake(12, 32, 8, 4));
  c.fillEllipseInRect(CGRectMake(24, 32, 8, 4));
  c.setFillColor(color);
  c.fillEllipseInRect(CGRectMake(18.5, 12.5, 2.4, 3));
  c.fillEllipseInRect(CGRectMake(23.1, 12.5, 2.4, 3));
}

// A blue tick, 16 x 16 points: the marked unit.
void blueTick(CGContext& c) {
  strokeRoundLine(c, rgb(2, 153, 255), 2, {{2.5, 8.5}, {6.5, 12.5}, {13.5, 4}});
}

// A grey microphone, 20 x 20 points: the voice search in a search field.
void voiceSearch(CGContext& c) {
  const UIColor grey = rgb(140, 140, 140);
  fillRoundedRect(c, grey, CGRectMake(7, 2, 6, 10), 3);
  c.setStrokeColor(grey);
  c.setLineWidth(1.5);
  c.setLineCap(kCGLineCapRound);
  c.beginPath();
  c.addArc(10, 9, 5, M_PI, 0, false);
  c.moveToPoint(10, 14);
  c.addLineToPoint(10, 17.5);
  c.moveToPoint(7, 17.5);
  c.addLineToPoint(13, 17.5);
  c.strokePath();
}

// The launch picture: a pale sky with an open book and the client's name.
void launchPicture(CGContext& c, CGSize size) {
  fillVerticalGradient(c, rgb(232, 244, 253), rgb(255, 255, 255), size.height);
  const CGFloat cx = size.width / 2;
  const CGFloat cy = size.height * 0.36;
  c.setFillColor(rgb(2, 153, 255));
  c.beginPath();
  c.moveToPoint(cx, cy + 8);
  c.addCurveToPoint(cx - 20, cy - 6, cx - 44, cy - 6, cx - 58, cy);
  c.addLineToPoint(cx - 58, cy + 52);
  c.addCurveToPoint(cx - 44, cy + 46, cx - 20, cy + 46, cx, cy + 60);
  c.addCurveToPoint(cx + 20, cy + 46, cx + 44, cy + 46, cx + 58, cy + 52);
  c.addLineToPoint(cx + 58, cy);
  c.addCurveToPoint(cx + 44, cy - 6, cx + 20, cy - 6, cx, cy + 8);
  c.closePath();
  c.fillPath();
  c.setStrokeColor(UIColor::whiteColor());
  c.setLineWidth(2);
  c.beginPath();
  c.moveToPoint(cx, cy + 10);
  c.addLineToPoint(cx, cy + 58);
  c.strokePath();
  c.setFillColor(rgb(2, 153, 255, 0.18));
  c.fillEllipseInRect(CGRectMake(cx - 70, cy + 76, 140, 10));
}

// A blue plus, 20 x 20 points: the add button of a light title bar.
void bluePlus(CGContext& c) {
  strokePlus(c, rgb(38, 140, 230), 2.2, {10, 10}, 7);
}

// The default logo of a web app, 40 x 40 points: a green tile with four squares.
void webAppTile(CGContext& c) {
  c.setFillColor(rgb(72, 186, 140));
  c.fillRect(CGRectMake(0, 0, 40, 40));
  c.setFillColor(UIColor::whiteColor());
  for (int i = 0; i < 4; ++i) c.fillRect(CGRectMake(10 + (i % 2) * 11, 10 + (i / 2) * 11, 8, 8));
}

// The launcher home's add tile, 40 x 40 points: a white rounded square with a grey plus.
void launcherAddTile(CGContext& c) {
  fillRoundedRect(c, rgb(200, 204, 208), CGRectMake(0, 0, 40, 40), 8);
  fillRoundedRect(c, UIColor::whiteColor(), CGRectMake(1, 1, 38, 38), 7);
  strokePlus(c, rgb(160, 166, 172), 3, {20, 20}, 10);
}

// The stand-by cover of a newspaper, 90 x 125 points: paper with a masthead and two
// columns of text lines.
void newspaperStandBy(CGContext& c) {
  c.setFillColor(rgb(246, 244, 238));
  c.fillRect(CGRectMake(0, 0, 90, 125));
  c.setFillColor(rgb(70, 110, 170));
  c.fillRect(CGRectMake(8, 9, 74, 13));
  c.setFillColor(rgb(200, 205, 212));
  for (int row = 0; row < 11; ++row)
    for (int col = 0; col < 2; ++col) c.fillRect(CGRectMake(8 + col * 40, 30 + row * 8, 34, 3));
}

// The stand-by icon of an audio book, 40 x 40 points: an orange disc with a note.
void audioStandBy(CGContext& c) {
  fillDisc(c, rgb(245, 140, 40), CGRectMake(2, 2, 36, 36));
  fillDisc(c, UIColor::whiteColor(), CGRectMake(13, 21, 9, 9));
  c.setFillColor(UIColor::whiteColor());
  c.fillRect(CGRectMake(20, 11, 2.5, 15));
  c.fillRect(CGRectMake(20, 11, 8, 3));
}

// The frame around a loaded newspaper cover, 12 x 12 points, stretched with 5-point
// caps: a hairline grey edge with a soft shadow along the right and bottom.
void newspaperBorder(CGContext& c) {
  c.setFillColor(rgb(0, 0, 0, 0.10));
  c.fillRect(CGRectMake(1, 11, 11, 1));
  c.fillRect(CGRectMake(11, 1, 1, 10));
  c.setStrokeColor(rgb(200, 200, 196));
  c.setLineWidth(0.5);
  c.strokeRect(CGRectMake(0.25, 0.25, 10.5, 10.5));
}

// The stand-by cover of a video tile on the media shelf, 135 x 84 points: a dark
// screen with a white play mark.
void videoStandBy(CGContext& c) {
  c.setFillColor(rgb(60, 68, 80));
  c.fillRect(CGRectMake(0, 0, 135, 84));
  fillDisc(c, rgb(255, 255, 255, 0.22), CGRectMake(50.5, 25, 34, 34));
  fillPolygon(c, UIColor::whiteColor(), {CGPointMake(62, 33), CGPointMake(76, 42), CGPointMake(62, 51)});
}

// The default cover of a web reading tile, 48 x 48 points, centred on the tile's
// blue: a pale dot with two quarter rings, the sign of a feed.
void webReadingStandBy(CGContext& c) {
  const UIColor pale = rgb(255, 255, 255, 0.85);
  fillDisc(c, pale, CGRectMake(10, 31, 8, 8));
  c.setStrokeColor(pale);
  c.setLineWidth(4.5);
  c.setLineCap(kCGLineCapRound);
  for (const CGFloat radius : {13.0, 23.0}) {
    c.beginPath();
    c.addArc(13, 36, radius, -1.5708, 0, true);
    c.strokePath();
  }
}

// The default cover of a journal, 40 x 55 points: a red cover with a title band.
void journalTile(CGContext& c) {
  c.setFillColor(rgb(196, 72, 64));
  c.fillRect(CGRectMake(0, 0, 40, 55));
  c.setFillColor(UIColor::whiteColor());
  c.fillRect(CGRectMake(6, 9, 28, 6));
  c.setFillColor(rgb(255, 255, 255, 0.6));
  for (int i = 0; i < 3; ++i) c.fillRect(CGRectMake(6, 22 + i * 6, 20, 2));
}

// A yellow folder, 36 x 36 points.
void folderIcon(CGContext& c) {
  fillRoundedRect(c, rgb(248, 190, 64), CGRectMake(2, 6, 14, 8), 2);
  fillRoundedRect(c, rgb(252, 206, 92), CGRectMake(2, 9, 32, 23), 3);
}

// A grey chevron to the right, 14 x 14 points: a row that leads on.
void rowChevron(CGContext& c) {
  strokeRoundLine(c, rgb(190, 190, 196), 1.8, {{5, 2.5}, {10, 7}, {5, 11.5}});
}

// A blue folder outline with a plus, 22 x 22 points: make a new folder.
void newFolder(CGContext& c) {
  // A closed outline has no ends, so the round pen draws it as a round-cornered one.
  roundPen(c, rgb(38, 140, 230), 1.6);
  c.beginPath();
  addPolyline(c, {{2, 5}, {8, 5}, {10, 7.5}, {20, 7.5}, {20, 18}, {2, 18}}, true);
  c.strokePath();
  strokePlus(c, rgb(38, 140, 230), 1.6, {11, 13}, 3);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  ok &= draw(folder, "loading_done", {20, 20}, doneMark);
  ok &= draw(folder, "table_refresh_blueArrow", {15, 40}, refreshArrow);
  ok &= draw(folder, "toolbar_banner_background_ios7", {320, 64}, [](CGContext& c) { banner(c, {320, 64}); });
  ok &= draw(folder, "toolbar_banner_background", {320, 44}, [](CGContext& c) { banner(c, {320, 44}); });
  ok &= draw(folder, "tip_prompt", {60, 60}, tipArrow);
  ok &= draw(folder, "eb_refresh_icon", {80, 80}, reloadIcon);
  ok &= draw(folder, "online_resource_rating_background", {65, 13},
             [](CGContext& c) { ratingStrip(c, rgb(214, 214, 214)); });
  ok &= draw(folder, "online_resource_rating_foreground", {65, 13},
             [](CGContext& c) { ratingStrip(c, rgb(255, 176, 32)); });
  ok &= draw(folder, "circle_group_search", {20, 20}, magnifier);
  ok &= draw(folder, "group_sheet_bg", {50, 40}, sheetBackground);
  ok &= draw(folder, "goback_button_background", {24, 24}, backChevron);
  ok &= draw(folder, "res_app_close", {20, 20}, closeCross);
  ok &= draw(folder, "main_webapp_home", {20, 20}, homeHouse);
  ok &= draw(folder, "bottom_toolbar_bg", {4, 44}, bottomBarBand);
  ok &= draw(folder, "button_goback", {24, 24}, pageBackArrow);
  ok &= drawNested(folder, "StarRating.Bundle/Images/stars_background", {14, 14},
                   [](CGContext& c) { singleStar(c, rgb(214, 214, 214)); });
  ok &= drawNested(folder, "StarRating.Bundle/Images/stars_foreground", {14, 14},
                   [](CGContext& c) { singleStar(c, rgb(255, 176, 32)); });
  ok &= drawNested(folder, "Folivant.bundle/search_history", {20, 20}, historyClock);
  ok &= drawNested(folder, "Folivant.bundle/search_history_delete", {16, 16}, deleteCross);
  ok &= drawNested(folder, "Folivant.bundle/search_history_clear", {18, 18}, wasteBin);
  ok &= draw(folder, "mike", {74, 74}, mike);
  ok &= draw(folder, "voice", {100, 100}, holdToTalk);
  ok &= draw(folder, "voice_quit_button", {30, 30}, quitButton);
  ok &= draw(folder, "user_login_account", {18, 18}, accountIcon);
  ok &= draw(folder, "user_login_password", {18, 18}, passwordIcon);
  ok &= draw(folder, "login_try_arrow", {8, 12}, tryArrow);
  ok &= draw(folder, "user_account_qq", {44, 44}, [](CGContext& c) { loginBadge(c, rgb(30, 150, 235), false); });
  ok &= draw(folder, "wechat", {44, 44}, [](CGContext& c) { loginBadge(c, rgb(60, 190, 70), true); });
  ok &= draw(folder, "rss_add_to_collection_done", {16, 16}, blueTick);
  ok &= draw(folder, "voice_search_btn", {20, 20}, voiceSearch);
  ok &= draw(folder, "LaunchImage-700-568h", {320, 568}, [](CGContext& c) { launchPicture(c, {320, 568}); });
  ok &= draw(folder, "LaunchImage", {320, 480}, [](CGContext& c) { launchPicture(c, {320, 480}); });
  ok &= draw(folder, "title_backgroud", {320, 64}, homeTitleBand);
  ok &= draw(folder, "search_backgroud", {320, 60}, homeSearchBand);
  ok &= draw(folder, "user_center_user_photo", {30, 30}, defaultHead);
  ok &= draw(folder, "global_add_white", {20, 20}, whitePlus);
  ok &= draw(folder, "indicator_arrow_down", {10, 6}, titleArrow);
  ok &= draw(folder, "home_grid_placeholder", {56, 56}, gridPlaceholder);
  for (int n = 1; n <= 5; ++n)
    ok &= draw(folder, "id_" + std::to_string(n), {34, 34}, [n](CGContext& c) { badgeBurst(c, n); });
  ok &= draw(folder, "eb_upload_fail", {22, 22}, [](CGContext& c) { uploadMark(c, false); });
  ok &= draw(folder, "eb_upload_success", {22, 22}, [](CGContext& c) { uploadMark(c, true); });
  ok &= draw(folder, "closeButton", {20, 20}, panelClose);
  ok &= draw(folder, "global_add_horizontal", {20, 20}, bluePlus);
  ok &= draw(folder, "item_web_app", {40, 40}, webAppTile);
  ok &= draw(folder, "item_web_qikan", {40, 55}, journalTile);
  ok &= draw(folder, "rss_add_more_background", {40, 40}, launcherAddTile);
  ok &= draw(folder, "media_np_default", {90, 125}, newspaperStandBy);
  ok &= draw(folder, "media_audio_default", {40, 40}, audioStandBy);
  ok &= draw(folder, "media_video_default", {135, 84}, videoStandBy);
  ok &= draw(folder, "media_np_border", {12, 12}, newspaperBorder);
  ok &= draw(folder, "item_default", {48, 48}, webReadingStandBy);
  ok &= draw(folder, "tip_session", {60, 60}, tipArrow);
  ok &= draw(folder, "res_folder_logo", {36, 36}, folderIcon);
  ok &= draw(folder, "global_table_accessory", {14, 14}, rowChevron);
  ok &= draw(folder, "res_new_folder", {22, 22}, newFolder);
  const std::string picker = "AssetPicker.bundle/Images/";
  ok &= drawNested(folder, picker + "AssetsPickerChecked", {24, 24}, pickerChecked);
  ok &= drawNested(folder, picker + "AssetsPickerUnChecked", {24, 24}, pickerUnchecked);
  ok &= drawNested(folder, picker + "AssetsPickerVideo", {14, 8}, pickerVideoMark);
  ok &= drawNested(folder, picker + "assetspicker_camera", {40, 32}, pickerCamera);
  ok &= drawNested(folder, picker + "AssetsPickerLocked", {60, 76}, pickerPadlock);
  ok &= drawNested(folder, picker + "goback_button_white", {24, 24}, pickerBackWhite);
  return ok ? 0 : 1;
}
