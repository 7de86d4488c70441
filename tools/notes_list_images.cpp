// Draws the notes tab's title-bar pictures into resources/images/ at scale 2 (the
// write button is the group page's compose picture): the notebook members' button, the move screen's new-notebook
// button, the group notebook icon of the notebook row, and the note editor's bar
// (album, camera, delete, hide the keyboard), and the notes tab's filter sheet
// (its background with the pointer, the check mark, the blue arrow), and the note
// picker's note icon:
//   build/bin/notes_list_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillPolygon;
using picture_shapes::strokeRoundLine;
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

// The note editor's bar pictures: grey outlines in 30 x 30 points.
UIColor notesEditorGrey() { return notesListRgb(110, 110, 110); }

// A photograph: a frame with a hill and a sun.
void editorAlbumItem(CGContext& c) {
  roundPen(c, notesEditorGrey(), 1.6);
  c.strokeRect(CGRectMake(4, 6, 22, 18));
  fillPolygon(c, notesEditorGrey(), {CGPointMake(6, 22), CGPointMake(13, 13), CGPointMake(18, 19), CGPointMake(21, 16),
                                     CGPointMake(24, 22)});
  fillDisc(c, notesEditorGrey(), CGRectMake(18, 9, 4, 4));
}

// A camera: a body with a lens and a viewfinder bump.
void editorCameraItem(CGContext& c) {
  roundPen(c, notesEditorGrey(), 1.6);
  c.beginPath();
  c.moveToPoint(4, 10);
  c.addLineToPoint(10, 10);
  c.addLineToPoint(12, 7);
  c.addLineToPoint(18, 7);
  c.addLineToPoint(20, 10);
  c.addLineToPoint(26, 10);
  c.addLineToPoint(26, 23);
  c.addLineToPoint(4, 23);
  c.closePath();
  c.strokePath();
  c.strokeEllipseInRect(CGRectMake(10.5, 11.5, 9, 9));
}

// A waste bin: lid, handle and a body with three stripes.
void editorDeleteItem(CGContext& c) {
  strokeRoundLine(c, notesEditorGrey(), 1.6, {CGPointMake(6, 9), CGPointMake(24, 9)});
  strokeRoundLine(c, notesEditorGrey(), 1.6, {CGPointMake(12, 9), CGPointMake(12, 6), CGPointMake(18, 6), CGPointMake(18, 9)});
  strokeRoundLine(c, notesEditorGrey(), 1.6,
                  {CGPointMake(8, 9), CGPointMake(9.5, 24), CGPointMake(20.5, 24), CGPointMake(22, 9)});
  for (const double x : {12.5, 15.0, 17.5}) strokeRoundLine(c, notesEditorGrey(), 1.2, {CGPointMake(x, 12), CGPointMake(x, 21)});
}

// A keyboard with a chevron under it, centred in 50 x 44 points.
void editorHideKeyboard(CGContext& c) {
  roundPen(c, notesEditorGrey(), 1.4);
  c.strokeRect(CGRectMake(13, 9, 24, 16));
  for (const double y : {13.0, 17.0})
    for (double x = 16; x < 35; x += 4) fillDisc(c, notesEditorGrey(), CGRectMake(x, y, 2, 2));
  strokeRoundLine(c, notesEditorGrey(), 1.4, {CGPointMake(19, 21.5), CGPointMake(31, 21.5)});
  strokeRoundLine(c, notesEditorGrey(), 1.6, {CGPointMake(20, 29), CGPointMake(25, 34), CGPointMake(30, 29)});
}

// The filter sheet's background, 120 x 60 points: a pointer at the top middle over
// a white rounded panel; stretched across and below its top 20 points.
void filterSheetBackground(CGContext& c) {
  fillPolygon(c, notesListRgb(0, 0, 0, 0.12), {CGPointMake(52, 8.5), CGPointMake(60, 0), CGPointMake(68, 8.5)});
  fillRoundedRect(c, notesListRgb(0, 0, 0, 0.12), CGRectMake(0, 7.5, 120, 52.5), 6);
  fillPolygon(c, notesListRgb(255, 255, 255), {CGPointMake(53, 9), CGPointMake(60, 1.5), CGPointMake(67, 9)});
  fillRoundedRect(c, notesListRgb(255, 255, 255), CGRectMake(0.5, 8, 119, 51.5), 5.5);
}

// The chosen entry's check mark, 14 x 11 points.
void filterCheckmark(CGContext& c) {
  strokeRoundLine(c, notesListRgb(0, 153, 255), 2, {CGPointMake(1.5, 5.5), CGPointMake(5.5, 9.5), CGPointMake(12.5, 1.5)});
}

// The arrow beside the first segment on the other segments: blue, 10 x 6 points.
void filterArrowBlue(CGContext& c) {
  fillPolygon(c, notesListRgb(0, 153, 255), {CGPointMake(0, 0), CGPointMake(10, 0), CGPointMake(5, 6)});
}

}  // namespace

// A page with a folded corner and three lines, 16 x 18 points.
void pickerNoteIcon(CGContext& c) {
  const UIColor blue = notesListRgb(0, 153, 255);
  fillPolygon(c, blue, {{2, 1}, {10.5, 1}, {14, 4.5}, {14, 17}, {2, 17}});
  fillPolygon(c, notesListRgb(153, 214, 255), {{10.5, 1}, {14, 4.5}, {10.5, 4.5}});
  for (const double y : {8.0, 11.0, 14.0}) {
    roundPen(c, notesListRgb(255, 255, 255), 1.2);
    c.beginPath();
    c.moveToPoint(4.5, y);
    c.addLineToPoint(11.5, y);
    c.strokePath();
  }
}

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  bool ok = true;
  // The write button is the group page's compose picture (group_page_images).
  ok &= draw(folder, "groupChat_detail", {45, 25}, membersButton);
  ok &= draw(folder, "note_addFile", {45, 25}, addNotebookButton);
  ok &= draw(folder, "note_shareTo", {40, 40}, groupNotebook);
  ok &= draw(folder, "note_bar_item0", {30, 30}, editorAlbumItem);
  ok &= draw(folder, "note_bar_item1", {30, 30}, editorCameraItem);
  ok &= draw(folder, "note_bar_item2", {30, 30}, editorDeleteItem);
  ok &= draw(folder, "note_disKeyBoard", {50, 44}, editorHideKeyboard);
  ok &= draw(folder, "sheet_center_bg", {120, 60}, filterSheetBackground);
  ok &= draw(folder, "cell_checkmark", {14, 11}, filterCheckmark);
  ok &= draw(folder, "indicator_arrow_down_blue", {10, 6}, filterArrowBlue);
  ok &= draw(folder, "icon_note", {16, 18}, pickerNoteIcon);
  return ok ? 0 : 1;
}
