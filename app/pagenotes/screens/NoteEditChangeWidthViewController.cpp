/*
 * Fills the shared button row with the line widths, marks the stroke's present one and applies a
 * new choice to the stroke before reporting it.
 */
#include "app/pagenotes/screens/NoteEditChangeWidthViewController.h"

#include "app/pagenotes/screens/NoteStrokeStyle.h"
#include "app/pagenotes/screens/NoteStylePictures.h"

namespace {

// Needs a name for each width: a missing one would be a null pointer, which cannot become the
// label's string.
constexpr const char* kNoteWidthNames[NoteStylePictures::kWidthCount] = {"纤细", "中常", "超粗"};

}  // namespace

NoteEditChangeWidthViewController::NoteEditChangeWidthViewController()
    : NoteChoiceRow(Look{kRowSize, kButtonWidth, NoteStylePictures::kWidthCount, kNoteWidthNames,
                         &NoteStylePictures::widthImage, 40}) {}

void NoteEditChangeWidthViewController::viewDidLoad() {
  layoutButtons();
  setDefaultWidth();
}

void NoteEditChangeWidthViewController::line_width(int64_t widthIndex) {
  NoteStrokeStyle::applyWidth(m_action_array, widthIndex);
}

void NoteEditChangeWidthViewController::setDefaultWidth() {
  // If no width is recognised, no button is marked.
  if (const auto marked = NoteStrokeStyle::markedWidth(m_action_array)) displayChooseState(*marked);
}

void NoteEditChangeWidthViewController::choose(int64_t widthIndex) {
  displayChooseState(widthIndex);
  // Changes the row's own stroke, which is then what the delegate receives.
  line_width(widthIndex);
  if (auto delegate = m_delegate.lock()) delegate->change_line_width(m_action_array);
}
