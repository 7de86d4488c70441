/*
 * Shows a dialog with two text fields, the lower one optionally masked, and passes its button
 * presses on to a login delegate. `show` fills the fields from the stored texts and placeholders,
 * then registers the dialog as its own base class delegate through a pointer that shares ownership
 * with `sharedView()`. Presses therefore arrive in `clickedButtonAtIndex` and go on from there.
 */
#include "app/bookstore/loginAlert.h"

#include "app/widgets/CustomTextField.h"
#include "platform/ui/UIApplication.h"

loginAlert::loginAlert(UIView* parentView) : CustomAlertView(parentView) {}

std::shared_ptr<loginAlert> loginAlert::create(UIView* parentView) {
  return std::make_shared<loginAlert>(parentView);
}

void loginAlert::show() {
  auto content = createDefaultContainerView();
  // The 1.0 keeps this a floating-point division; 1 / 3 would be 0, which is black.
  const UIColor darkGrey = UIColor::colorWithWhite(1.0 / 3, 1);
  const auto fill = [&](UITextField& field, const std::string& text, const std::string& placeholder) {
    field.setText(text);
    field.setPlaceholder(placeholder);
    field.setTextColor(darkGrey);
    field.setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  };
  fill(textFieldUp(), textUp_, placeholderUp_);
  fill(textFieldDown(), textDown_, placeholderDown_);
  textFieldDown().setSecureTextEntry(secureTextEntry_);
  setContainerView(content);
  // This dialog hears its own buttons and tells its delegate.
  setDelegate(std::shared_ptr<CustomAlertViewDelegate>(sharedView(), static_cast<CustomAlertViewDelegate*>(this)));
  CustomAlertView::show();
  // Comes after `show`, since a field can take the keyboard only once it is in a window.
  textFieldUp().becomeFirstResponder();
}

UITextField& loginAlert::textFieldUp() const { return *CustomAlertView::textUp(); }
UITextField& loginAlert::textFieldDown() const { return *CustomAlertView::textDown(); }

// Cuts spaces and tabs from both ends and keeps inner ones. For "\t ab c " the first kept index is
// 2 and the last is 5, so 4 characters remain: "ab c". Text of blanks alone gives an empty string,
// and line breaks are not cut.
std::string loginAlert::trimSpacesAndTabs(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string loginAlert::trimmedTextUp() const { return trimSpacesAndTabs(textFieldUp().text()); }
std::string loginAlert::trimmedTextDown() const { return trimSpacesAndTabs(textFieldDown().text()); }

void loginAlert::clickedButtonAtIndex(CustomAlertView&, long buttonIndex) {
  if (auto delegate = loginDelegate()) delegate->loginAlertButtonTouchUpInside(*this, buttonIndex);
}
