// Draws the pictures of the page notes' colour and width controls, the note bar's
// undo button and fold thumb, the sticky-note icon, the edit popover's divider and
// the EPUB bookmark rows' ribbon into resources/images/Folivant.bundle/ at scale 2:
//   build/bin/note_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::beginRibbonPath;
using picture_shapes::fillPolygon;
using picture_shapes::fillRoundedRect;
using picture_shapes::fillShadowedDisc;
using picture_shapes::roundPen;
using picture_shapes::strokeLeftChevron;
using picture_shapes::strokeRing;
using picture_shapes::strokeRoundLine;
using picture_writer::drawNested;

UIColor noteRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

struct NoteSwatch {
  const char* name;
  int r, g, b;
};

// The pen colours of the palette, by their names in the picture names.
constexpr NoteSwatch kNoteSwatches[] = {
    {"red", 229, 63, 63}, {"yellow", 243, 241, 96}, {"green", 110, 220, 62},
    {"blue", 106, 194, 244}, {"black", 74, 73, 74}};

// A round swatch of 32 x 32 points; the selected one has a ring and a tick.
void swatch(CGContext& c, const NoteSwatch& s, bool selected) {
  fillShadowedDisc(c, noteRgb(s.r, s.g, s.b), CGRectMake(5, 5, 22, 22), 1.5, noteRgb(0, 0, 0, 0.25));
  strokeRing(c, noteRgb(255, 255, 255, 0.9), 1.5, CGRectMake(5.75, 5.75, 20.5, 20.5));
  if (!selected) return;
  strokeRing(c, noteRgb(60, 130, 230), 2, CGRectMake(1.5, 1.5, 29, 29));
  strokeRoundLine(c, s.r + s.g + s.b > 600 ? noteRgb(70, 70, 70) : UIColor::whiteColor(), 2.2,
                  {{11, 16.5}, {14.5, 20}, {21, 12.5}});
}

// A pen stroke of one of the three widths on a 48 x 24 picture, in a soft frame
// when selected.
void lineSize(CGContext& c, int size, bool selected) {
  if (selected) fillRoundedRect(c, noteRgb(60, 130, 230, 0.14), CGRectMake(1, 2, 46, 20), 8);
  const double widths[] = {1.5, 3.5, 6};
  roundPen(c, selected ? noteRgb(40, 110, 215) : noteRgb(90, 90, 90), widths[size - 1]);
  c.beginPath();
  c.moveToPoint(8, 15);
  c.addCurveToPoint(18, 5, 28, 19, 40, 9);
  c.strokePath();
}

// A curved arrow turning back, for 40 x 35 points.
void undoArrow(CGContext& c) {
  roundPen(c, noteRgb(80, 80, 80), 2.4);
  c.beginPath();
  c.moveToPoint(13, 14);
  c.addLineToPoint(24, 14);
  c.addCurveToPoint(31, 14, 31, 25, 24, 25);
  c.addLineToPoint(16, 25);
  c.strokePath();
  strokeLeftChevron(c, noteRgb(80, 80, 80), 2.4, {12.5, 14}, 4.5, 4.5);
}

// Begins a path along the fold tab's edge: up in a curve from its foot at `bottom`
// to its flat top at `top`, across, and down again, 42 points wide.
void noteTabEdge(CGContext& c, CGFloat top, CGFloat bottom) {
  c.beginPath();
  c.moveToPoint(0, bottom);
  c.addCurveToPoint(6, bottom, 6, top, 12, top);
  c.addLineToPoint(30, top);
  c.addCurveToPoint(36, top, 36, bottom, 42, bottom);
}

// A tab of 42 x 22 points over the bar's top edge with a small chevron.
void foldThumb(CGContext& c) {
  c.setFillColor(noteRgb(248, 246, 241));
  noteTabEdge(c, 3, 22);
  c.closePath();
  c.fillPath();
  c.setStrokeColor(noteRgb(200, 194, 182));
  c.setLineWidth(0.8);
  noteTabEdge(c, 3.4, 21.6);
  c.strokePath();
  strokeRoundLine(c, noteRgb(120, 120, 120), 1.8, {{16, 10}, {21, 15}, {26, 10}});
}

// A sticky note of 30 x 30 points: a yellow sheet with a folded corner and lines.
void stickyNoteIcon(CGContext& c) {
  c.setShadow(CGSizeMake(0, 1), 2, noteRgb(0, 0, 0, 0.35));
  fillPolygon(c, noteRgb(252, 214, 82), {{4, 4}, {26, 4}, {26, 19}, {19, 26}, {4, 26}});
  c.setShadow(CGSizeMake(0, 0), 0, std::nullopt);
  fillPolygon(c, noteRgb(224, 176, 46), {{26, 19}, {19, 19}, {19, 26}});
  for (double y : {10.0, 14.5, 19.0})
    strokeRoundLine(c, noteRgb(176, 128, 24), 1.2, {{8, y}, {y < 18 ? 22.0 : 16.0, y}});
}

// The popover's divider, 12 x 6 points and stretched: a grey line over a white one.
void editCutLine(CGContext& c) {
  c.setFillColor(noteRgb(206, 206, 206));
  c.fillRect(CGRectMake(0, 2, 12, 1));
  c.setFillColor(noteRgb(255, 255, 255));
  c.fillRect(CGRectMake(0, 3, 12, 1));
}

// The EPUB bookmark row's ribbon, 6 x 10 points.
void bookmarkRibbon(CGContext& c, const UIColor& color) {
  c.setFillColor(color);
  beginRibbonPath(c, CGRectMake(0, 0, 6, 10), 2.5);
  c.fillPath();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  for (const NoteSwatch& s : kNoteSwatches) {
    const std::string name = std::string("Folivant.bundle/note_color_") + s.name;
    ok &= drawNested(folder, name, {32, 32}, [&](CGContext& c) { swatch(c, s, false); });
    ok &= drawNested(folder, name + "_select", {32, 32}, [&](CGContext& c) { swatch(c, s, true); });
  }
  for (int size = 1; size <= 3; ++size) {
    const std::string name = "Folivant.bundle/note_line_size" + std::to_string(size);
    ok &= drawNested(folder, name, {48, 24}, [&](CGContext& c) { lineSize(c, size, false); });
    ok &= drawNested(folder, name + "_select", {48, 24}, [&](CGContext& c) { lineSize(c, size, true); });
  }
  ok &= drawNested(folder, "Folivant.bundle/pdg_note_undo", {40, 35}, undoArrow);
  ok &= drawNested(folder, "Folivant.bundle/pdg_note_thumb", {42, 22}, foldThumb);
  ok &= drawNested(folder, "Folivant.bundle/pdg_note_icon", {30, 30}, stickyNoteIcon);
  ok &= drawNested(folder, "Folivant.bundle/note_edit_cutline", {12, 6}, editCutLine);
  ok &= drawNested(folder, "Folivant.bundle/epub_bookmark_logo", {6, 10},
                   [](CGContext& c) { bookmarkRibbon(c, noteRgb(226, 72, 60)); });
  ok &= drawNested(folder, "Folivant.bundle/epub_bookmark_logo_night", {6, 10},
                   [](CGContext& c) { bookmarkRibbon(c, noteRgb(120, 52, 46)); });
  return ok ? 0 : 1;
}
