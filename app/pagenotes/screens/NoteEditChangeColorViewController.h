#pragma once

#include <cstdint>
#include <memory>

#include "app/pagenotes/screens/NoteChoiceRow.h"
#include "app/pagenotes/screens/NoteEditActions.h"

// The colour row of the note edit popover (280 × 80 points): red, yellow, green,
// blue and black with their names; the stroke's present colour is marked. A choice
// colours every point record of the stroke at its kind's alpha and is reported.
// The buttons go by palette index (0 red, 1 yellow, 2 green, 3 blue, 4 black).
class NoteEditChangeColorViewController : public NoteChoiceRow {
 public:
  static constexpr CGSize kRowSize{280, 80};
  static constexpr CGFloat kButtonWidth = 56;

  NoteEditChangeColorViewController();

  void setDelegate(std::weak_ptr<NoteEditChangeColorViewControllerDelegate> delegate) {
    m_delegate = std::move(delegate);
  }

  void viewDidLoad() override;

  void color_red() { choose(0); }
  void color_yellow() { choose(1); }
  void color_green() { choose(2); }
  void color_blue() { choose(3); }
  void color_black() { choose(4); }
  void change_colors(int64_t paletteIndex);
  void setDefaultColor();

 private:
  void choose(int64_t paletteIndex) override;

  std::weak_ptr<NoteEditChangeColorViewControllerDelegate> m_delegate;
};
