#pragma once

#include "platform/ui/UITextField.h"

// A contact input of the submission form: white, a thin light-grey rounded frame,
// the app font at 15, text centred vertically and set in 7 points from the left,
// no autocorrection, the Done key and a clear button while editing.
class ContactTextField : public UITextField {
 public:
  static constexpr CGFloat kTextInset = 7;

  explicit ContactTextField(CGRect frame);

  CGRect textRectForBounds(CGRect bounds) const override;
  CGRect editingRectForBounds(CGRect bounds) const override;
};
