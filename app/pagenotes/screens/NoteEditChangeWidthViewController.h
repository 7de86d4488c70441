#pragma once

#include <cstdint>
#include <memory>

#include "app/pagenotes/screens/NoteChoiceRow.h"
#include "app/pagenotes/screens/NoteEditActions.h"

// The width row of the note edit popover (280 × 70 points): "纤细", "中常" and
// "超粗"; the stroke's present width is marked. A choice sets the width its kind
// gives on every point record of the stroke and is reported. The buttons go by
// width choice (0 thin, 1 default, 2 wide).
class NoteEditChangeWidthViewController : public NoteChoiceRow {
 public:
  static constexpr CGSize kRowSize{280, 70};
  static constexpr CGFloat kButtonWidth = 93;

  NoteEditChangeWidthViewController();

  void setDelegate(std::weak_ptr<NoteEditChangeWidthViewControllerDelegate> delegate) {
    m_delegate = std::move(delegate);
  }

  void viewDidLoad() override;

  void thin_line() { choose(0); }
  void default_line() { choose(1); }
  void wide_line() { choose(2); }
  void line_width(int64_t widthIndex);
  void setDefaultWidth();

 private:
  void choose(int64_t widthIndex) override;

  std::weak_ptr<NoteEditChangeWidthViewControllerDelegate> m_delegate;
};
