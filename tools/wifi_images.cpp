// Draws the pictures of the Wi-Fi transfer screen and of the shelf grid (the back
// chevron and the PDF badge come from shelf_images) into
// resources/images/Folivant.bundle/ (and the grid's checkboxes into
// resources/images/) at scale 2:
//   build/bin/wifi_images <resources folder>
#include <cmath>
#include <string>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIBezierPath.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::addPolyline;
using picture_shapes::fillDisc;
using picture_shapes::fillRingedDisc;
using picture_shapes::fillRoundedRect;
using picture_shapes::roundPen;
using picture_shapes::strokePlus;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;
using picture_writer::drawNested;

UIColor wifiRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// Three arcs and a dot: the Wi-Fi sign, in the screen's blue.
void wifiSign(CGContext& c, CGFloat cx, CGFloat cy, CGFloat scale, const UIColor& colour) {
  const double start = -M_PI * 3 / 4, end = -M_PI / 4;
  roundPen(c, colour, 3.2 * scale);
  for (int i = 1; i <= 3; ++i) {
    c.beginPath();
    c.addArc(cx, cy, 8.5 * i * scale, start, end, true);
    c.strokePath();
  }
  fillDisc(c, colour, CGRectMake(cx - 3 * scale, cy - 3 * scale, 6 * scale, 6 * scale));
}

void wifiLogo(CGContext& c) { wifiSign(c, 25, 36, 1, wifiRgb(57, 159, 248)); }

// A device's white rounded frame with its pale screen. The frame is stroked by its
// path with the path's own pen (so is the add tile's): solid and one point wide.
void wifiDevice(CGContext& c, CGRect frame, CGFloat radius, CGRect screen) {
  c.setStrokeColor(UIColor::whiteColor());
  UIBezierPath::bezierPathWithRoundedRect(frame, radius)->stroke();
  c.setFillColor(wifiRgb(255, 255, 255, 0.25));
  c.fillRect(screen);
}

// A monitor on its stand, white on the blue band (47 x 37).
void computer(CGContext& c) {
  wifiDevice(c, CGRectMake(5, 2, 37, 25), 2.5, CGRectMake(8, 5, 31, 19));
  strokeRoundLine(c, UIColor::whiteColor(), 2, {{23.5, 27}, {23.5, 32}});
  strokeRoundLine(c, UIColor::whiteColor(), 2, {{15, 34}, {32, 34}});
}

// A phone standing upright, white on the blue band (47 x 37).
void phone(CGContext& c) {
  wifiDevice(c, CGRectMake(13.5, 1.5, 20, 34), 3.5, CGRectMake(16.5, 6, 14, 22));
  fillDisc(c, UIColor::whiteColor(), CGRectMake(21.7, 30, 3.6, 3.6));
}

// The grid's add tile: a pale card in a thin frame with a plus (90 x 125).
void addCover(CGContext& c) {
  fillRoundedRect(c, wifiRgb(246, 248, 250), CGRectMake(1, 1, 88, 123), 3);
  c.setStrokeColor(wifiRgb(180, 192, 206));
  UIBezierPath::bezierPathWithRoundedRect(CGRectMake(1, 1, 88, 123), 3)->stroke();
  strokePlus(c, wifiRgb(150, 165, 182), 3, {45, 62}, 14);
}

// The frame behind a cover: a soft shadow edge, stretched with caps of 5 (12 x 12).
void coverFrame(CGContext& c) {
  fillRoundedRect(c, wifiRgb(0, 0, 0, 0.12), CGRectMake(0, 0, 12, 12), 2);
  c.setFillColor(UIColor::whiteColor());
  c.fillRect(CGRectMake(1, 1, 10, 10));
}

// The edit checkbox, round (25 x 25).
void checkbox(CGContext& c, bool selected) {
  if (selected) {
    fillDisc(c, wifiRgb(14, 111, 231), CGRectMake(2, 2, 21, 21));
    strokeRoundLine(c, UIColor::whiteColor(), 2.2, {{7.5, 12.8}, {11, 16.3}, {17.5, 9.2}});
    return;
  }
  fillRingedDisc(c, CGRectMake(2, 2, 21, 21), wifiRgb(255, 255, 255, 0.85), wifiRgb(160, 170, 182), 1.5);
}

// The action sheet's icons (24 x 24): a book store and the Wi-Fi sign.
void storeIcon(CGContext& c) {
  roundPen(c, wifiRgb(14, 111, 231), 1.8);
  c.beginPath();
  addPolyline(c, {{3, 6}, {12, 8.5}, {21, 6}, {21, 19}, {12, 21.5}, {3, 19}}, true);
  c.strokePath();
  strokeRoundLine(c, wifiRgb(14, 111, 231), 1.8, {{12, 8.5}, {12, 21.5}});
}
void wifiIcon(CGContext& c) { wifiSign(c, 12, 19, 0.55, wifiRgb(14, 111, 231)); }

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  const std::string bundle = "Folivant.bundle/";
  bool ok = true;
  ok &= drawNested(folder, bundle + "wifi_logo", {50, 40}, wifiLogo);
  ok &= drawNested(folder, bundle + "wifi_transfer_pc", {47, 37}, computer);
  ok &= drawNested(folder, bundle + "wifi_transfer_phone", {47, 37}, phone);
  ok &= drawNested(folder, bundle + "default_add_cover", {90, 125}, addCover);
  ok &= drawNested(folder, bundle + "book_background", {12, 12}, coverFrame);
  ok &= drawNested(folder, bundle + "book_vevavov", {24, 24}, storeIcon);
  ok &= drawNested(folder, bundle + "book_wifi_transfer", {24, 24}, wifiIcon);
  ok &= draw(folder, "round_checkbox_selected", {25, 25}, [](CGContext& c) { checkbox(c, true); });
  ok &= draw(folder, "round_checkbox_deselected", {25, 25}, [](CGContext& c) { checkbox(c, false); });
  return ok ? 0 : 1;
}
