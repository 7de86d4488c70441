#pragma once

#include <cstdint>
#include <memory>

#include "app/pagenotes/screens/NoteEditActions.h"
#include "app/pagenotes/screens/note_type_info.h"
#include "platform/ui/UIViewController.h"

class UIButton;

// The width row of the note edit popover (280 × 70 points): "纤细", "中常" and
// "超粗"; the stroke's present width is marked. A choice sets the width its kind
// gives on every point record of the stroke and is reported.
class NoteEditChangeWidthViewController : public UIViewController {
 public:
  static constexpr CGSize kRowSize{280, 70};
  static constexpr CGFloat kButtonWidth = 93;

  void setDelegate(std::weak_ptr<NoteEditChangeWidthViewControllerDelegate> delegate) {
    m_delegate = std::move(delegate);
  }
  void setM_action_array(note_stroke actions) { m_action_array = std::move(actions); }
  const note_stroke& actionArray() const { return m_action_array; }

  // The buttons by width choice (0 thin, 1 default, 2 wide).
  UIButton* button(int64_t widthIndex) const;

  void loadView() override;
  void viewDidLoad() override;

  void thin_line() { choose(0); }
  void default_line() { choose(1); }
  void wide_line() { choose(2); }
  void line_width(int64_t widthIndex);
  void displayChooseState(int64_t widthIndex);
  void clearChooseState();
  void setDefaultWidth();

 private:
  void createLineGroup();
  void choose(int64_t widthIndex);

  note_stroke m_action_array;
  std::weak_ptr<NoteEditChangeWidthViewControllerDelegate> m_delegate;
  std::shared_ptr<UIButton> buttons_[3];  // m_thin_button, m_default_button, m_wide_button
};
