#pragma once

#include <memory>
#include <string>

#include "app/widgets/CustomAlertView.h"
#include "platform/core/CGGeometry.h"

class UITextField;
class loginAlert;

class loginAlertDelegate {
 public:
  virtual ~loginAlertDelegate() = default;
  // The button at `buttonIndex` of buttonTitles was pressed; the dialog stays up
  // until the delegate closes it.
  virtual void loginAlertButtonTouchUpInside(loginAlert& alert, long buttonIndex) = 0;
};

// The store's two-field dialog: a title, an optional subtitle, an upper and a lower
// field with their placeholders and first texts (the lower one masked unless told
// otherwise) above the button row. The catalogue login asks for a user name and a
// password with it; the store home's catalogue section asks for a name and an
// address. Made on a parent view (the application's first window); shown with show.
// The box stays centred in the room the keyboard leaves, in every orientation of a
// window parent.
class loginAlert : public CustomAlertView, private CustomAlertViewDelegate {
 public:
  explicit loginAlert(UIView* parentView);
  static std::shared_ptr<loginAlert> create(UIView* parentView);

  // Builds the content with the texts set so far and shows it, the cursor in the
  // upper field.
  void show();

  UITextField& textFieldUp() const;
  UITextField& textFieldDown() const;
  // The fields' texts with spaces and tabs cut from both ends (line breaks stay).
  std::string trimmedTextUp() const;
  std::string trimmedTextDown() const;

  const std::string& textUp() const { return textUp_; }
  void setTextUp(std::string text) { textUp_ = std::move(text); }
  const std::string& textDown() const { return textDown_; }
  void setTextDown(std::string text) { textDown_ = std::move(text); }
  const std::string& placeholderUp() const { return placeholderUp_; }
  void setPlaceholderUp(std::string text) { placeholderUp_ = std::move(text); }
  const std::string& placeholderDown() const { return placeholderDown_; }
  void setPlaceholderDown(std::string text) { placeholderDown_ = std::move(text); }
  bool secureTextEntry() const { return secureTextEntry_; }
  void setSecureTextEntry(bool on) { secureTextEntry_ = on; }
  std::shared_ptr<loginAlertDelegate> loginDelegate() const { return loginDelegate_.lock(); }
  void setLoginDelegate(std::weak_ptr<loginAlertDelegate> delegate) { loginDelegate_ = std::move(delegate); }

  static constexpr double kKeyboardMoveDuration = 0.2;
  // The box's frame with the keyboard up (its size as the user sees it) and down.
  CGRect getFrameWhenKeyboardVisible() const;
  CGRect getFrameWhenKeyboardHidden() const;
  void keyboardWillShow(const NSNotification& notification);
  void keyboardWillHide(const NSNotification& notification);
  bool isKeyboardVisible() const { return keyboardVisible_; }
  CGSize keyboardSize() const { return keyboardSize_; }

 private:
  void clickedButtonAtIndex(CustomAlertView& alert, long buttonIndex) override;
  void moveBox(CGRect frame);

  std::string textUp_, textDown_, placeholderUp_, placeholderDown_;
  bool secureTextEntry_ = true;
  std::weak_ptr<loginAlertDelegate> loginDelegate_;
  std::weak_ptr<UIView> parent_;
  bool keyboardVisible_ = false;
  CGSize keyboardSize_{0, 0};
};
