/*
 * Fills the shared button row with the palette's colours, marks the stroke's present one and
 * applies a new choice to the stroke before reporting it.
 */
#include "app/pagenotes/screens/NoteEditChangeColorViewController.h"

#include "app/pagenotes/screens/NoteStrokeStyle.h"
#include "app/pagenotes/screens/NoteStylePictures.h"
#include "app/pagenotes/screens/color_palette.h"

namespace {

// In palette order, since one index picks name, picture and colour.
constexpr const char* kNoteColorNames[color_palette::kCount] = {"红色", "黄色", "绿色", "蓝色", "黑色"};

}  // namespace

NoteEditChangeColorViewController::NoteEditChangeColorViewController()
    : NoteChoiceRow(Look{kRowSize, kButtonWidth, color_palette::kCount, kNoteColorNames, &NoteStylePictures::colorImage,
                         50}) {}

void NoteEditChangeColorViewController::viewDidLoad() {
  layoutButtons();
  setDefaultColor();
}

void NoteEditChangeColorViewController::change_colors(int64_t paletteIndex) {
  NoteStrokeStyle::applyColor(m_action_array, paletteIndex);
}

void NoteEditChangeColorViewController::setDefaultColor() {
  // Without a recognised colour the buttons keep the plain pictures from layoutButtons().
  if (const auto marked = NoteStrokeStyle::markedColor(m_action_array)) displayChooseState(*marked);
}

void NoteEditChangeColorViewController::choose(int64_t paletteIndex) {
  displayChooseState(paletteIndex);
  // Comes before the report, so the delegate receives the stroke already recoloured.
  change_colors(paletteIndex);
  if (auto delegate = m_delegate.lock()) delegate->change_color(m_action_array);
}
