/*
 * Looks up the bundle image path for a colour or width choice, in its plain or selected form, from
 * two constant tables.
 */
#include "app/pagenotes/screens/NoteStylePictures.h"

#include "app/pagenotes/screens/color_palette.h"

namespace {

// Rows follow the palette index and the second column is the selected form, so a change in the
// palette's order needs the same change here.
constexpr const char* kNoteColorImages[color_palette::kCount][2] = {
    {"Folivant.bundle/note_color_red.png", "Folivant.bundle/note_color_red_select.png"},
    {"Folivant.bundle/note_color_yellow.png", "Folivant.bundle/note_color_yellow_select.png"},
    {"Folivant.bundle/note_color_green.png", "Folivant.bundle/note_color_green_select.png"},
    {"Folivant.bundle/note_color_blue.png", "Folivant.bundle/note_color_blue_select.png"},
    {"Folivant.bundle/note_color_black.png", "Folivant.bundle/note_color_black_select.png"},
};

// Rows follow the width choice: thin, default, wide.
constexpr const char* kNoteWidthImages[NoteStylePictures::kWidthCount][2] = {
    {"Folivant.bundle/note_line_size1.png", "Folivant.bundle/note_line_size1_select.png"},
    {"Folivant.bundle/note_line_size2.png", "Folivant.bundle/note_line_size2_select.png"},
    {"Folivant.bundle/note_line_size3.png", "Folivant.bundle/note_line_size3_select.png"},
};

}  // namespace

// An index outside the palette falls back to the first row: -1 with selected set gives the
// selected red picture.
const char* NoteStylePictures::colorImage(int64_t index, bool selected) {
  if (index < 0 || index >= color_palette::kCount) index = 0;
  return kNoteColorImages[index][selected ? 1 : 0];
}

const char* NoteStylePictures::widthImage(int64_t index, bool selected) {
  // As with colours, an unknown width shows the first, thin picture.
  if (index < 0 || index >= kWidthCount) index = 0;
  return kNoteWidthImages[index][selected ? 1 : 0];
}
