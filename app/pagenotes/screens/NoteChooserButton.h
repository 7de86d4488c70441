#pragma once

#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class UIButton;

// A button of the note choosers' rows: its picture lifted by a 15-point bottom inset
// and its name in a label inside it, `labelTop` points from its top, 30 points high.
class NoteChooserButton {
 public:
  static std::shared_ptr<UIButton> make(CGRect frame, const char* plainImage, const std::string& name,
                                        CGFloat labelTop);
  // Shows the selected picture on `selected` (nothing selected for -1).
  static void showChoice(const std::shared_ptr<UIButton>* buttons, int64_t count, int64_t selected,
                         const char* (*image)(int64_t, bool));
};
