// Draws the notes tab's title-bar pictures into resources/images/ at scale 2 (the
// write button is the group page's compose picture): the notebook members' button, the move screen's new-notebook
// button, and the group notebook icon of the notebook row:
//   build/bin/notes_list_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillRoundedRect;
using picture_shapes::roundPen;
using picture_shapes::strokePlus;
using picture_writer::draw;

UIColor notesListRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// The title bar's blue, as the back button draws it.
UIColor notesListBlue() { return notesListRgb(0, 122, 255); }

// Two heads and shoulders, centred in 45 x 25 points.
void membersButton(CGContext& c) {
  for (const double x : {19.0, 27.0}) {
    roundPen(c, notesListBlue(), 1.5);
    c.strokeEllipseInRect(CGRectMake(x - 3, 5, 6, 6));
    c.beginPath();
    c.moveToPoint(x - 5.5, 20);
    c.addCurveToPoint(x - 5.5, 13, x + 5.5, 13, x + 5.5, 20);
    c.strokePath();
  }
}

// A folder with a plus, centred in 45 x 25 points.
void addNotebookButton(CGContext& c) {
  roundPen(c, notesListBlue(), 1.6);
  c.beginPath();
  c.moveToPoint(13, 7);
  c.addLineToPoint(19, 7);
  c.addLineToPoint(21, 9);
  c.addLineToPoint(32, 9);
  c.addLineToPoint(32, 20);
  c.addLineToPoint(13, 20);
  c.closePath();
  c.strokePath();
  strokePlus(c, notesListBlue(), 1.6, CGPointMake(22.5, 14.5), 3.5);
}

// A green notebook cover with three heads, 40 x 40 points.
void groupNotebook(CGContext& c) {
  fillRoundedRect(c, notesListRgb(64, 180, 120), CGRectMake(8, 4, 26, 32), 3);
  fillRoundedRect(c, notesListRgb(0, 0, 0, 0.15), CGRectMake(8, 4, 5, 32), 2);
  for (const double x : {17.0, 22.5, 28.0}) {
    fillDisc(c, notesListRgb(255, 255, 255), CGRectMake(x - 2, 17, 4, 4));
    fillRoundedRect(c, notesListRgb(255, 255, 255), CGRectMake(x - 3, 22, 6, 4), 2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  // The write button is the group page's compose picture (group_page_images).
  ok &= draw(folder, "groupChat_detail", {45, 25}, membersButton);
  ok &= draw(folder, "note_addFile", {45, 25}, addNotebookButton);
  ok &= draw(folder, "note_shareTo", {40, 40}, groupNotebook);
  return ok ? 0 : 1;
}
