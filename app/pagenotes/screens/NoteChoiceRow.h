#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/pagenotes/screens/note_type_info.h"
#include "platform/ui/UIViewController.h"

class UIButton;

// What the colour and the width row of the note edit popover share: a row of
// chooser buttons over the stroke being edited, one a choice, the chosen one's
// picture marked. Each row says what a choice does.
class NoteChoiceRow : public UIViewController {
 public:
  struct Look {
    CGSize rowSize;
    CGFloat buttonWidth;
    int64_t count;
    const char* const* names;
    const char* (*image)(int64_t index, bool selected);
    CGFloat labelTop;
  };

  void setM_action_array(note_stroke actions) { m_action_array = std::move(actions); }
  const note_stroke& actionArray() const { return m_action_array; }

  // The button of a choice; nullptr outside the row.
  UIButton* button(int64_t index) const;

  void loadView() override;
  // Marks the choice (none for -1).
  void displayChooseState(int64_t index);
  void clearChooseState();

 protected:
  explicit NoteChoiceRow(const Look& look);
  // Lays the buttons out side by side, each making its choice when touched.
  void layoutButtons();
  virtual void choose(int64_t index) = 0;

  note_stroke m_action_array;

 private:
  Look look_;
  std::vector<std::shared_ptr<UIButton>> buttons_;
};
