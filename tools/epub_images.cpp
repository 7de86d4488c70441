// Draws the pictures of the EPUB/TXT reader (its top bar, sliders, settings
// popover, the curl's backgrounds and spine strips), by day and by night, into
// resources/images/Folivant.bundle/ at scale 2:
//   build/bin/epub_images <resources folder>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIFont.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::beginRibbonPath;
using picture_shapes::drawSun;
using picture_shapes::fillBarBackground;
using picture_shapes::fillDisc;
using picture_shapes::fillShadowedDisc;
using picture_shapes::roundPen;
using picture_shapes::strokeLeftChevron;
using picture_shapes::strokePlus;
using picture_shapes::strokeRoundLine;
using picture_writer::drawNested;

UIColor epubRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// The ink of the bar's icons by day and by night.
UIColor epubInk(bool night) { return night ? epubRgb(130, 130, 130) : epubRgb(64, 58, 50); }

// The bar: paper by day, near black by night, with a hairline at the bottom.
void topBackground(CGContext& c, bool night) {
  if (night) fillBarBackground(c, {320, 65}, epubRgb(34, 34, 34), epubRgb(24, 24, 24), epubRgb(52, 52, 52));
  else fillBarBackground(c, {320, 65}, epubRgb(251, 249, 245), epubRgb(238, 234, 226), epubRgb(205, 198, 186));
}

void goBack(CGContext& c, bool night) {
  strokeLeftChevron(c, epubInk(night), 2.2, {12, 13.5}, 8, 8.5);
}

// Contents: three lines with bullets.
void category(CGContext& c, bool night) {
  for (int i = 0; i < 3; ++i) {
    const CGFloat y = 7.5 + i * 6;
    c.fillEllipseInRect(CGRectMake(4, y - 1.2, 2.4, 2.4));
    c.setFillColor(epubInk(night));
    strokeRoundLine(c, epubInk(night), 1.8, {{10, y}, {23, y}});
  }
}

// Font: a large and a small "A".
void font(CGContext&, bool night) {
  drawTextInRect("A", CGRectMake(2, 2, 16, 22), UIFont::boldSystemFontOfSize(19), epubInk(night));
  drawTextInRect("A", CGRectMake(15, 9, 12, 16), UIFont::boldSystemFontOfSize(12), epubInk(night));
}

void ribbon(CGContext& c) { beginRibbonPath(c, CGRectMake(8, 3, 11, 21), 5); }

void bookmark(CGContext& c, bool night) {
  c.setFillColor(night ? epubRgb(160, 50, 44) : epubRgb(214, 58, 49));
  ribbon(c);
  c.fillPath();
}

void noBookmark(CGContext& c, bool night) {
  roundPen(c, epubInk(night), 1.6);
  ribbon(c);
  c.strokePath();
}

// A track piece: stretched without caps, so it is a plain band.
void track(CGContext& c, CGSize size, const UIColor& colour) {
  c.setFillColor(colour);
  c.fillRect(CGRectMake(0, 0.5, size.width, size.height - 1));
}

void thumb(CGContext& c, bool night) {
  fillShadowedDisc(c, night ? epubRgb(90, 90, 90) : UIColor::whiteColor(), CGRectMake(2, 2, 18, 18), 2,
                   epubRgb(0, 0, 0, night ? 0.6 : 0.3));
  // A shadow without a colour is one third black: the dot keeps a faint dark edge.
  c.setShadow(CGSizeMake(0, 0), 0);
  fillDisc(c, night ? epubRgb(150, 120, 80) : epubRgb(196, 142, 70), CGRectMake(8, 8, 6, 6));
}

// "A" with a plus or a minus in a 60 x 30 button.
void zoom(CGContext& c, bool bigger) {
  const UIColor ink = epubRgb(110, 100, 88);
  drawTextInRect("A", CGRectMake(bigger ? 18 : 20, 3, 24, 26), UIFont::systemFontOfSize(bigger ? 22 : 16), ink);
  if (bigger) strokePlus(c, ink, 1.6, {41.5, 15}, 3.5);
  else strokeRoundLine(c, ink, 1.6, {{38, 15}, {45, 15}});
}

// A sun filling a square of `side`.
void sun(CGContext& c, CGFloat side, const UIColor& colour, CGFloat ray) {
  drawSun(c, colour, {side / 2, side / 2}, side * 0.22, ray, side / 12);
}

void moon(CGContext& c) {
  c.setFillColor(epubRgb(110, 120, 160));
  c.fillEllipseInRect(CGRectMake(2, 2, 16, 16));
  c.setBlendMode(kCGBlendModeClear);
  c.fillEllipseInRect(CGRectMake(7, -1, 14, 14));
  c.setBlendMode(kCGBlendModeNormal);
}

void check(CGContext& c, bool night) {
  strokeRoundLine(c, night ? epubRgb(120, 140, 190) : epubRgb(14, 111, 231), 2.2, {{3, 9.5}, {7.5, 14}, {15.5, 4.5}});
}

// The spine's shadow on a half of a two-page spread: darkest at the spine (the
// right edge of a left half, the left edge of a right half), fading into the page.
void spineStrip(CGContext& c, CGSize size, bool rightHalf, bool night) {
  const UIColor shade = night ? epubRgb(0, 0, 0, 0.85) : epubRgb(120, 108, 92, 0.45);
  const UIColor clear = night ? epubRgb(0, 0, 0, 0) : epubRgb(120, 108, 92, 0);
  CGGradient g{{shade, clear}, {0, 1}};
  const CGFloat spine = rightHalf ? 0 : size.width;
  const CGFloat page = rightHalf ? size.width : 0;
  c.drawLinearGradient(g, CGPointMake(spine, 0), CGPointMake(page, 0), 0);
  c.setFillColor(night ? epubRgb(0, 0, 0, 0.9) : epubRgb(110, 98, 84, 0.5));
  c.fillRect(CGRectMake(rightHalf ? 0 : size.width - 1, 0, 1, size.height));
}

// A tile of paper behind the pages: the page colour with a faint grain.
void paper(CGContext& c, CGSize size, int level) {
  c.setFillColor(epubRgb(level, level, level));
  c.fillRect(CGRectMake(0, 0, size.width, size.height));
  const int grain = level > 128 ? level - 10 : level + 8;
  c.setFillColor(epubRgb(grain, grain, grain - 2, 0.6));
  unsigned seed = 7;
  for (int i = 0; i < 40; ++i) {
    seed = seed * 1103515245u + 12345u;
    const CGFloat x = CGFloat(seed >> 16 & 0x3f) * size.width / 64;
    seed = seed * 1103515245u + 12345u;
    const CGFloat y = CGFloat(seed >> 16 & 0x3f) * size.height / 64;
    c.fillRect(CGRectMake(x, y, 0.5, 0.5));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  auto both = [&](const std::string& name, CGSize size, const std::function<void(CGContext&, bool)>& paint,
                  const std::string& nightSuffix = "_night") {
    ok &= drawNested(folder, "Folivant.bundle/" + name, size, [&](CGContext& c) { paint(c, false); });
    ok &= drawNested(folder, "Folivant.bundle/" + name + nightSuffix, size, [&](CGContext& c) { paint(c, true); });
  };
  both("epub_top_background", {320, 65}, topBackground);
  both("epub_goback", {40, 27}, goBack);
  both("epub_category", {27, 27}, category);
  both("epub_font", {27, 27}, font);
  both("epub_bookmark", {27, 27}, bookmark);
  both("epub_NO_bookmark", {27, 27}, noBookmark);
  both("epub_lum_progress_foreground", {12, 4}, [](CGContext& c, bool night) {
    track(c, {12, 4}, night ? epubRgb(150, 120, 80) : epubRgb(196, 142, 70));
  });
  both("epub_lum_progress_background", {12, 4}, [](CGContext& c, bool night) {
    track(c, {12, 4}, night ? epubRgb(60, 60, 60) : epubRgb(214, 208, 198));
  });
  both("epub_lum_progress_swipe_point", {22, 22}, thumb);
  both("epub_progress_landscape_forground", {12, 4}, [](CGContext& c, bool night) {
    track(c, {12, 4}, night ? epubRgb(150, 120, 80) : epubRgb(196, 142, 70));
  }, "_nightmode");
  both("epub_progress_landscape_background", {12, 4}, [](CGContext& c, bool night) {
    track(c, {12, 4}, night ? epubRgb(60, 60, 60) : epubRgb(214, 208, 198));
  }, "_nightmode");
  ok &= drawNested(folder, "Folivant.bundle/epub_zoom_out", {60, 30}, [](CGContext& c) { zoom(c, true); });
  ok &= drawNested(folder, "Folivant.bundle/epub_zoom_in", {60, 30}, [](CGContext& c) { zoom(c, false); });
  ok &= drawNested(folder, "Folivant.bundle/epub_lum_dark_night", {18, 18},
                   [](CGContext& c) { sun(c, 18, epubRgb(150, 140, 125), 2); });
  ok &= drawNested(folder, "Folivant.bundle/epub_lum_light_night", {22, 22},
                   [](CGContext& c) { sun(c, 22, epubRgb(222, 160, 60), 3.5); });
  ok &= drawNested(folder, "Folivant.bundle/epub_read_day", {20, 20},
                   [](CGContext& c) { sun(c, 20, epubRgb(222, 160, 60), 3); });
  ok &= drawNested(folder, "Folivant.bundle/epub_read_night", {20, 20}, moon);
  ok &= drawNested(folder, "Folivant.bundle/cell_selected", {18, 18}, [](CGContext& c) { check(c, false); });
  ok &= drawNested(folder, "Folivant.bundle/cell_selected_night", {18, 18}, [](CGContext& c) { check(c, true); });
  for (bool right : {false, true}) {
    const std::string side = right ? "right" : "left";
    both("epub_landscape_page_spliter_" + side, {30, 734},
         [right](CGContext& c, bool night) { spineStrip(c, {30, 734}, right, night); }, "_nightmode");
  }
  for (const char* name : {"epub_portrait_background", "epub_portrait_background_iphone5"}) {
    const std::string day = name;
    const std::string night = day == "epub_portrait_background" ? "epub_portrait_background_nightmode"
                                                                 : "epub_portrait_background_nightmode_iphone5";
    ok &= drawNested(folder, "Folivant.bundle/" + day, {32, 32}, [](CGContext& c) { paper(c, {32, 32}, 247); });
    ok &= drawNested(folder, "Folivant.bundle/" + night, {32, 32}, [](CGContext& c) { paper(c, {32, 32}, 25); });
  }
  both("epub_landscape_background", {32, 32},
       [](CGContext& c, bool night) { paper(c, {32, 32}, night ? 16 : 247); }, "_nightmode");
  return ok ? 0 : 1;
}
