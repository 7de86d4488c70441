#pragma once

#include <cstdint>
#include <memory>

#include "app/pagenotes/screens/NoteEditActions.h"
#include "app/pagenotes/screens/note_type_info.h"
#include "platform/ui/UIViewController.h"

class UIButton;

// The colour row of the note edit popover (280 × 80 points): red, yellow, green,
// blue and black with their names; the stroke's present colour is marked. A choice
// colours every point record of the stroke at its kind's alpha and is reported.
class NoteEditChangeColorViewController : public UIViewController {
 public:
  static constexpr CGSize kRowSize{280, 80};
  static constexpr CGFloat kButtonWidth = 56;

  void setDelegate(std::weak_ptr<NoteEditChangeColorViewControllerDelegate> delegate) {
    m_delegate = std::move(delegate);
  }
  void setM_action_array(note_stroke actions) { m_action_array = std::move(actions); }
  const note_stroke& actionArray() const { return m_action_array; }

  // The buttons by palette index (0 red, 1 yellow, 2 green, 3 blue, 4 black).
  UIButton* button(int64_t paletteIndex) const;

  void loadView() override;
  void viewDidLoad() override;

  void color_red() { choose(0); }
  void color_yellow() { choose(1); }
  void color_green() { choose(2); }
  void color_blue() { choose(3); }
  void color_black() { choose(4); }
  void displayChooseState(int64_t paletteIndex);
  void clearChooseState();
  void change_colors(int64_t paletteIndex);
  void setDefaultColor();

 private:
  void layoutButtonGroups();
  void choose(int64_t paletteIndex);

  note_stroke m_action_array;
  std::weak_ptr<NoteEditChangeColorViewControllerDelegate> m_delegate;
  std::shared_ptr<UIButton> buttons_[5];  // m_red_button, m_yellow_button, m_green_button, m_blue_button, m_black_button
};
