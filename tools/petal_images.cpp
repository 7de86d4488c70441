// Draws the petal badges' and pop-ups' pictures into resources/images/ at scale 2:
// the fill petals of the resource and person flowers in their stage colours, the
// person badge's blank petal, the course flower's petals and row icons, the empty
// petal, the explanation button and the add button:
//   build/bin/petal_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::strokePlus;
using picture_shapes::strokeRing;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;

UIColor petalRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// A petal filling a w × h box: round at the top-left, pointed at the lower-right
// corner, where the flower's centre is.
void addPetalPath(CGContext& c, CGFloat w, CGFloat h) {
  c.beginPath();
  c.moveToPoint(w, h);
  c.addCurveToPoint(w * 0.45, h, 0, h * 0.75, 0, h * 0.35);
  c.addCurveToPoint(0, h * 0.1, w * 0.1, 0, w * 0.35, 0);
  c.addCurveToPoint(w * 0.75, 0, w, h * 0.45, w, h);
  c.closePath();
}

void petal(CGContext& c, CGFloat side, const UIColor& colour) {
  c.setFillColor(colour);
  addPetalPath(c, side, side);
  c.fillPath();
}

// A course flower's petal points down to the centre: the same shape turned upright.
void uprightPetal(CGContext& c, CGFloat side, const UIColor& colour) {
  c.setFillColor(colour);
  c.beginPath();
  c.moveToPoint(side / 2, side);
  c.addCurveToPoint(side * 0.1, side * 0.7, 0, side * 0.45, side * 0.15, side * 0.2);
  c.addCurveToPoint(side * 0.3, 0, side * 0.7, 0, side * 0.85, side * 0.2);
  c.addCurveToPoint(side, side * 0.45, side * 0.9, side * 0.7, side / 2, side);
  c.closePath();
  c.fillPath();
}

// "i" in a ring: the explanation button.
void info(CGContext& c) {
  const UIColor blue = petalRgb(0, 153, 255);
  strokeRing(c, blue, 1.2, CGRectMake(1.5, 1.5, 13, 13));
  fillDisc(c, blue, CGRectMake(7.2, 4, 1.6, 1.6));
  strokeRoundLine(c, blue, 1.6, {{8, 7.5}, {8, 12}});
}

void addScore(CGContext& c) {
  const UIColor blue = petalRgb(75, 174, 255);
  strokeRing(c, blue, 1.5, CGRectMake(1.5, 1.5, 21, 21));
  strokePlus(c, blue, 1.8, {12, 12}, 5.5);
}

struct Stage {
  const char* name;
  UIColor colour;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  const UIColor green = petalRgb(92, 184, 92), blue = petalRgb(66, 150, 245), yellow = petalRgb(250, 200, 40),
                orange = petalRgb(255, 150, 30), red = petalRgb(232, 72, 72), purple = petalRgb(160, 96, 210);
  bool ok = true;
  for (const Stage& s : {Stage{"green", green}, Stage{"blue", blue}, Stage{"yellow", yellow}, Stage{"red", red}})
    ok &=
        draw(folder, std::string("petal_") + s.name + "_fill", {12, 12}, [&](CGContext& c) { petal(c, 12, s.colour); });
  for (const Stage& s : {Stage{"green", green}, Stage{"purple", purple}, Stage{"orange", orange}, Stage{"blue", blue},
                         Stage{"red", red}}) {
    ok &= draw(folder, std::string("person_petal_") + s.name, {12, 12}, [&](CGContext& c) { petal(c, 12, s.colour); });
    ok &= draw(folder, std::string("person_petal_") + s.name + "_fill", {12, 12},
               [&](CGContext& c) { petal(c, 12, s.colour); });
  }
  ok &= draw(folder, "person_petal_blank_empt", {4, 4}, [](CGContext& c) { petal(c, 4, petalRgb(200, 200, 200)); });
  const Stage course[] = {{"01", green}, {"02", blue}, {"03", orange}, {"04", red}};
  for (const Stage& s : course) {
    ok &= draw(folder, std::string("new_petal_person_") + s.name, {24, 24},
               [&](CGContext& c) { uprightPetal(c, 24, s.colour); });
    ok &= draw(folder, std::string("new_petalView_person_") + s.name, {16, 16},
               [&](CGContext& c) { uprightPetal(c, 16, s.colour); });
  }
  ok &= draw(folder, "kong", {16, 16}, [](CGContext& c) { uprightPetal(c, 16, petalRgb(215, 215, 215)); });
  ok &= draw(folder, "iiii", {16, 16}, info);
  ok &= draw(folder, "add_score", {24, 24}, addScore);
  return ok ? 0 : 1;
}
