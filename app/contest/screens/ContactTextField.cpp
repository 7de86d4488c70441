/*
 * Gives a text field its fixed look in the constructor and narrows its text area from the left,
 * with the same rectangle at rest and while editing.
 */
#include "app/contest/screens/ContactTextField.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"

ContactTextField::ContactTextField(CGRect frame) : UITextField(frame) {
  setBackgroundColor(UIColor::whiteColor());
  setBorderStyle(UITextBorderStyleNone);
  layer().setBorderWidth(1);
  layer().setBorderColor(UIColor::lightGrayColor());
  layer().setCornerRadius(3);
  layer().setMasksToBounds(true);
  setFont(getDefaultFontWithSize(15));
  setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
  setAutocorrectionType(UITextAutocorrectionTypeNo);
  setReturnKeyType(UIReturnKeyDone);
  setClearButtonMode(UITextFieldViewModeWhileEditing);
}

// The width shrinks by the inset too, so the right edge stays put: bounds 290 wide starting at 0
// give text from 7 to 290.
CGRect ContactTextField::textRectForBounds(CGRect bounds) const {
  return CGRectMake(bounds.origin.x + kTextInset, bounds.origin.y, bounds.size.width - kTextInset, bounds.size.height);
}

CGRect ContactTextField::editingRectForBounds(CGRect bounds) const { return textRectForBounds(bounds); }
