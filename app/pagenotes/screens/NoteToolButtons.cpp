/*
 * Lays out and builds the buttons of the page note tool bar, keeps one tool button selected and
 * turns a choice into a tool record. A button's tag ties the parts together: it gives the
 * position, the row in the picture table and, by way of kindForTag, the note kind.
 */
#include "app/pagenotes/screens/NoteToolButtons.h"

#include "app/pagenotes/screens/color_palette.h"
#include "app/pagenotes/screens/note_types.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

namespace {

struct NoteToolPictures {
  const char* plain;
  const char* selected;
};

// The tag is the index into this table, so the order here must match the kinds that kindForTag
// gives.
constexpr NoteToolPictures kNoteToolPictures[] = {
    {"Folivant.bundle/note_icon.png", "Folivant.bundle/note_icon_click.png"},
    {"Folivant.bundle/pdg_note_line.png", "Folivant.bundle/pdg_note_line_click.png"},
    {"Folivant.bundle/pdg_note_freeline.png", "Folivant.bundle/pdg_note_freeline_click.png"},
    {"Folivant.bundle/pdg_note_highlight.png", "Folivant.bundle/pdg_note_highlight_click.png"},
    {"Folivant.bundle/pdg_note_rect.png", "Folivant.bundle/pdg_note_rect_click.png"},
};

std::shared_ptr<UIButton> noteToolCentredButton(CGFloat x, CGFloat y, const char* image) {
  auto button = std::make_shared<UIButton>(
      CGRectMake(x, y, NoteToolButtons::kButtonWidth, NoteToolButtons::kButtonHeight));
  button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
  button->setContentMode(UIViewContentModeCenter);
  return button;
}

}  // namespace

// The bar holds seven buttons with eight equal gaps, one before each button and one after the
// last. A bar narrower than seven buttons gives a negative gap.
CGFloat NoteToolButtons::spacing(CGFloat barWidth) { return (barWidth - 7 * kButtonWidth) / 8; }

CGFloat NoteToolButtons::exitX(CGFloat barWidth) { return spacing(barWidth); }

CGFloat NoteToolButtons::toolX(long tag, CGFloat barWidth) {
  // The exit button takes the first place, so tag 0 starts after two gaps and one button, and tag
  // 4 after six gaps and five buttons.
  return kButtonWidth * tag + (tag + 2) * spacing(barWidth) + kButtonWidth;
}

// This is the seventh place, after seven gaps and six buttons, which leaves one gap to the bar's
// right edge.
CGFloat NoteToolButtons::undoX(CGFloat barWidth) { return spacing(barWidth) * 7 + 6 * kButtonWidth; }

std::shared_ptr<UIButton> NoteToolButtons::exitButton(CGFloat barWidth, CGFloat y) {
  return noteToolCentredButton(exitX(barWidth), y, kExitImage);
}

std::shared_ptr<UIButton> NoteToolButtons::undoButton(CGFloat barWidth, CGFloat y) {
  return noteToolCentredButton(undoX(barWidth), y, kUndoImage);
}

std::vector<std::shared_ptr<UIButton>> NoteToolButtons::toolButtons(CGFloat barWidth, CGFloat y) {
  std::vector<std::shared_ptr<UIButton>> buttons;
  for (long tag = 0; tag <= kLastToolTag; ++tag) {
    auto button = std::make_shared<UIButton>(CGRectMake(toolX(tag, barWidth), y, kButtonWidth, kButtonHeight));
    button->setTag(tag);
    // Flexible margins on both sides let a button shift when the bar's width changes, while its
    // own width stays fixed.
    button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
    button->setImage(UIImage::imageNamed(kNoteToolPictures[tag].plain), UIControlStateNormal);
    button->setImage(UIImage::imageNamed(kNoteToolPictures[tag].selected), UIControlStateSelected);
    button->setBackgroundImage(UIImage::imageNamed(kSelectedBackgroundImage), UIControlStateSelected);
    button->imageView()->setContentMode(UIViewContentModeScaleAspectFit);
    buttons.push_back(button);
  }
  return buttons;
}

std::shared_ptr<UIView> NoteToolButtons::backgroundView(CGRect frame) {
  auto background = std::make_shared<UIImageView>(frame);
  background->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  // Without the image the view keeps its own background colour.
  if (auto pattern = UIImage::imageNamed(kBarBackgroundImage)) {
    background->setBackgroundColor(UIColor::colorWithPatternImage(pattern));
  }
  return background;
}

void NoteToolButtons::selectTool(UIView& bar, UIButton& tapped) {
  for (const auto& view : bar.subviews()) {
    auto* button = dynamic_cast<UIButton*>(view.get());
    // Views that aren't buttons and buttons with higher tags keep their state.
    if (button && button->tag() <= kLastToolTag) button->setSelected(false);
  }
  // This comes after the loop, which may have just deselected the tapped button as well.
  tapped.setSelected(true);
}

int32_t NoteToolButtons::kindForTag(long tag) {
  // Tool tags map to the kind one higher, so tag 0 gives kind 1 and tag 2 gives kind 3; any tag
  // above the last tool means the select tool.
  return tag <= kLastToolTag ? static_cast<int32_t>(tag) + 1 : note_types::kSelect;
}

std::shared_ptr<note_types> NoteToolButtons::tool(int32_t kind, int64_t colorIndex, int32_t lineWidth) {
  auto tool = std::make_shared<note_types>();
  tool->setM_line_width(lineWidth);
  // The kind is passed along because the same palette colour can have a different alpha for each
  // kind.
  tool->setM_note_color(color_palette::colorForKind(colorIndex, kind));
  tool->setM_note_type(kind);
  return tool;
}
