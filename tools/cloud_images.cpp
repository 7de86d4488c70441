// Draws the cloud disk lists' pictures into resources/images/ at scale 2: the
// default disk cover, the add and done marks of the file rows, the file-type icons
// and the covers' overlays:
//   build/bin/cloud_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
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
  fillPolygon(c, colour, {CGPointMake(6, 2), CGPointMake(20, 2), CGPointMake(27, 9), CGPointMake(27, 30),
                          CGPointMake(6, 30)});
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
  return ok ? 0 : 1;
}
