// Draws the book scanner's pictures (the mask over the camera and the toolbar's
// four button images) and the QR instruction pictures into resources/images/ at
// scale 2:
//   build/bin/scanner_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillPolygon;
using picture_shapes::fillRoundedRect;
using picture_shapes::strokeCross;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;

const UIColor kScanGreen = UIColor::colorWithRGB255(40, 200, 110);

// The scan window of the mask, in the mask's points.
constexpr CGRect kScanWindow{{50, 110}, {220, 220}};

// A dim cover with a clear square window and green corner marks (320 x 568; the
// scanner stretches it over the whole camera picture).
void scannerMask(CGContext& c) {
  const CGRect w = kScanWindow;
  c.setFillColor(UIColor::colorWithWhite(0, 0.55));
  c.fillRect(CGRectMake(0, 0, 320, w.origin.y));
  c.fillRect(CGRectMake(0, w.origin.y + w.size.height, 320, 568 - w.origin.y - w.size.height));
  c.fillRect(CGRectMake(0, w.origin.y, w.origin.x, w.size.height));
  c.fillRect(CGRectMake(w.origin.x + w.size.width, w.origin.y, 320 - w.origin.x - w.size.width, w.size.height));
  const CGFloat l = w.origin.x, t = w.origin.y, r = l + w.size.width, b = t + w.size.height, arm = 20;
  strokeRoundLine(c, kScanGreen, 4, {{l, t + arm}, {l, t}, {l + arm, t}});
  strokeRoundLine(c, kScanGreen, 4, {{r - arm, t}, {r, t}, {r, t + arm}});
  strokeRoundLine(c, kScanGreen, 4, {{l, b - arm}, {l, b}, {l + arm, b}});
  strokeRoundLine(c, kScanGreen, 4, {{r - arm, b}, {r, b}, {r, b - arm}});
  strokeRoundLine(c, UIColor::colorWithRGB255(40, 200, 110, 0.6), 1, {{l + 10, t + 110}, {r - 10, t + 110}});
}

// A lightning bolt (28 x 28).
void flashButton(CGContext& c) {
  fillPolygon(c, UIColor::whiteColor(), {{16, 2}, {6, 16}, {13, 16}, {11, 26}, {22, 11}, {15, 11}});
}

// A framed picture of a hill under the sun (28 x 28).
void albumButton(CGContext& c) {
  fillRoundedRect(c, UIColor::whiteColor(), CGRectMake(3, 5, 22, 18), 2);
  fillRoundedRect(c, UIColor::colorWithWhite(0.2), CGRectMake(5, 7, 18, 14), 1);
  fillPolygon(c, UIColor::whiteColor(), {{6, 20}, {12, 12}, {16, 17}, {18, 15}, {22, 20}});
  fillDisc(c, UIColor::whiteColor(), CGRectMake(16, 9, 4, 4));
}

// A keyboard: a rounded body with three rows of keys (28 x 28).
void inputButton(CGContext& c) {
  fillRoundedRect(c, UIColor::whiteColor(), CGRectMake(2, 7, 24, 15), 2);
  c.setFillColor(UIColor::colorWithWhite(0.2));
  for (int row = 0; row < 2; ++row)
    for (int key = 0; key < 5; ++key) c.fillRect(CGRectMake(4.5 + key * 4.2, 9.5 + row * 4, 2.6, 2.4));
  c.fillRect(CGRectMake(8, 17.5, 12, 2.4));
}

// A cross in a ring (28 x 28).
void cancelButton(CGContext& c) {
  picture_shapes::strokeRing(c, UIColor::whiteColor(), 2, CGRectMake(3, 3, 22, 22));
  strokeCross(c, UIColor::whiteColor(), 2.4, CGRectMake(9.5, 9.5, 9, 9));
}

// How to scan a code: a phone whose screen frames a QR code, over a light card.
void instruction(CGContext& c, CGSize size) {
  c.setFillColor(UIColor::whiteColor());
  c.fillRect(CGRectMake(0, 0, size.width, size.height));
  const CGFloat pw = size.width * 0.45, ph = pw * 1.8;
  const CGFloat px = (size.width - pw) / 2, py = size.height * 0.18;
  fillRoundedRect(c, UIColor::colorWithRGB255(60, 64, 72), CGRectMake(px, py, pw, ph), pw * 0.12);
  fillRoundedRect(c, UIColor::colorWithRGB255(235, 240, 245), CGRectMake(px + pw * 0.07, py + ph * 0.1, pw * 0.86, ph * 0.78), 4);
  // A schematic code: three finder squares and a few modules.
  const CGFloat q = pw * 0.56, qx = px + (pw - q) / 2, qy = py + ph * 0.3;
  const CGFloat m = q / 7;
  const CGPoint finders[] = {{qx, qy}, {qx + 4 * m, qy}, {qx, qy + 4 * m}};
  for (const CGPoint& f : finders) {
    fillRoundedRect(c, UIColor::blackColor(), CGRectMake(f.x, f.y, 3 * m, 3 * m), 1);
    c.setFillColor(UIColor::whiteColor());
    c.fillRect(CGRectMake(f.x + m * 0.5, f.y + m * 0.5, 2 * m, 2 * m));
    c.setFillColor(UIColor::blackColor());
    c.fillRect(CGRectMake(f.x + m, f.y + m, m, m));
  }
  c.setFillColor(UIColor::blackColor());
  const int modules[][2] = {{4, 4}, {5, 5}, {6, 4}, {4, 6}, {6, 6}, {5, 3}};
  for (const auto& at : modules) c.fillRect(CGRectMake(qx + at[0] * m, qy + at[1] * m, m, m));
  strokeRoundLine(c, kScanGreen, 3, {{qx - m, qy + 3.5 * m}, {qx + q + m, qy + 3.5 * m}});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: scanner_images <resources folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = draw(folder, "scanner_mask", CGSizeMake(320, 568), scannerMask);
  ok = draw(folder, "scanner_flash_button_image", CGSizeMake(28, 28), flashButton) && ok;
  ok = draw(folder, "scanner_photograph_album", CGSizeMake(28, 28), albumButton) && ok;
  ok = draw(folder, "scanner_input_button", CGSizeMake(28, 28), inputButton) && ok;
  ok = draw(folder, "scanner_cancel_button", CGSizeMake(28, 28), cancelButton) && ok;
  const struct {
    const char* name;
    CGSize size;
  } instructions[] = {{"instruction_iphone4", {320, 480}}, {"instruction_iphone5", {320, 568}},
                      {"instruction_iphone6", {375, 667}}, {"instruction_iphone6plus", {414, 736}}};
  for (const auto& picture : instructions)
    ok = draw(folder, picture.name, picture.size, [&](CGContext& c) { instruction(c, picture.size); }) && ok;
  return ok ? 0 : 1;
}
