// Draws the pictures of the page reader's top bar and of the shelf's download mask
// into resources/images/Folivant.bundle/ at scale 2:
//   build/bin/reader_images <resources folder>
#include <cstdio>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureWriter.h"

namespace {

using picture_writer::drawNested;

UIColor readerRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// The bar: warm paper white fading a little towards the bottom, with a hairline.
void toolbarBackground(CGContext& c) {
  CGGradient g{{readerRgb(252, 250, 246), readerRgb(240, 236, 228)}, {0, 1}};
  c.drawLinearGradient(g, CGPointMake(0, 0), CGPointMake(0, 64), 0);
  c.setFillColor(readerRgb(200, 194, 182));
  c.fillRect(CGRectMake(0, 63.5, 320, 0.5));
}

// A dark chevron at the left of a 45 x 25 button.
void goBack(CGContext& c) {
  c.setStrokeColor(readerRgb(70, 70, 70));
  c.setLineWidth(2.4);
  c.setLineCap(kCGLineCapRound);
  c.setLineJoin(kCGLineJoinRound);
  c.beginPath();
  c.moveToPoint(22, 4);
  c.addLineToPoint(13, 12.5);
  c.addLineToPoint(22, 21);
  c.strokePath();
}

// A ribbon hanging in the middle of a 45 x 25 button.
void ribbonPath(CGContext& c) {
  c.beginPath();
  c.moveToPoint(16.5, 2);
  c.addLineToPoint(28.5, 2);
  c.addLineToPoint(28.5, 23);
  c.addLineToPoint(22.5, 17.5);
  c.addLineToPoint(16.5, 23);
  c.closePath();
}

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
  c.setFillColor(readerRgb(0, 0, 0, 0.25));
  c.fillEllipseInRect(CGRectMake(2, 2, 32, 32));
  c.setStrokeColor(UIColor::whiteColor());
  c.setLineWidth(2);
  c.strokeEllipseInRect(CGRectMake(3, 3, 30, 30));
}

void downloadArrow(CGContext& c) {
  ring(c);
  c.setStrokeColor(UIColor::whiteColor());
  c.setLineWidth(2.6);
  c.setLineCap(kCGLineCapRound);
  c.setLineJoin(kCGLineJoinRound);
  c.beginPath();
  c.moveToPoint(18, 10);
  c.addLineToPoint(18, 25);
  c.moveToPoint(12, 19.5);
  c.addLineToPoint(18, 25.5);
  c.addLineToPoint(24, 19.5);
  c.strokePath();
}

void pauseBars(CGContext& c) {
  ring(c);
  c.setFillColor(UIColor::whiteColor());
  c.fillRect(CGRectMake(13, 11, 3.5, 14));
  c.fillRect(CGRectMake(19.5, 11, 3.5, 14));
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
  return ok ? 0 : 1;
}
