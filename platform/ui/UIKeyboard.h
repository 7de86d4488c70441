#pragma once

#include <string>

#include "platform/core/Json.h"
#include "platform/ui/CGGeometry.h"

class UITextInput;
class UIResponder;

// The virtual keyboard. A text input becoming first responder raises it, the last
// one resigning lowers it; moving from one input to another keeps it up. Each move
// posts the will- and did- notifications (did- after kAnimationDuration on the
// clock) with the begin and end frames in screen coordinates, the duration and the
// curve. Typing goes to the first responder when it is a text input.
class UIKeyboard {
 public:
  static constexpr double kAnimationDuration = 0.25;
  static constexpr int kAnimationCurve = 7;
  static constexpr CGFloat kHeight = 216;

  static constexpr const char* kWillShowNotification = "UIKeyboardWillShowNotification";
  static constexpr const char* kDidShowNotification = "UIKeyboardDidShowNotification";
  static constexpr const char* kWillHideNotification = "UIKeyboardWillHideNotification";
  static constexpr const char* kDidHideNotification = "UIKeyboardDidHideNotification";
  static constexpr const char* kWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
  static constexpr const char* kDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
  static constexpr const char* kFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
  static constexpr const char* kFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
  static constexpr const char* kAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
  static constexpr const char* kAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";

  static UIKeyboard& shared();

  bool isVisible() const { return visible_; }
  // Where the keyboard stands (below the screen while hidden).
  CGRect frame() const;

  // Typing into the first responder; false when no text input is first responder.
  bool typeText(const std::string& text);
  bool setMarkedText(const std::string& text);
  bool commitMarkedText();
  bool deleteBackward();
  bool pressReturn();
  UITextInput* activeInput() const;

  // Told by text inputs.
  void inputDidBeginEditing();
  void inputDidEndEditing();
  // While set, a resigning input is being replaced by another: the keyboard stays.
  void setSwitchingInputs(bool switching) { switching_ = switching; }

  // Tests: down at once, no notification.
  void reset();

 private:
  void move(bool show);

  bool visible_ = false;
  bool switching_ = false;
};

// A keyboard frame stored in a notification's user info.
Json UIKeyboardFrameValue(const CGRect& frame);
CGRect UIKeyboardFrameFromUserInfo(const Json& userInfo, const std::string& key);
