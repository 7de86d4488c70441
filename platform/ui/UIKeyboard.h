#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/CGGeometry.h"

class UIInputSetHostView;
class UIKeyboardView;
class UIRemoteKeyboardWindow;
class UITextEffectsWindow;
class UITextInput;
class UIResponder;

// The virtual keyboard. A text input becoming first responder raises it, the last
// one resigning lowers it; moving from one input to another keeps it up. Each move
// posts the will- and did- notifications (did- after kAnimationDuration on the
// clock) with the begin and end frames in screen coordinates, the duration and the
// curve. Typing goes to the first responder when it is a text input.
//
// While it is up the keyboard is a view: a `UITextEffectsWindow` and, above it, a
// `UIRemoteKeyboardWindow` are visible, and the latter's host view slides in from
// the bottom holding the input's accessory view on top of the keys; the frames in the
// notices are the host view's (accessory included). Both windows go when the
// keyboard has gone down.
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

  static constexpr double kSnapBackDuration = 0.2;

  static UIKeyboard& shared();

  bool isVisible() const { return visible_; }
  // Where the keyboard rests (below the screen while hidden).
  CGRect frame() const;

  // Typing into the first responder; false when no text input is first responder.
  bool typeText(const std::string& text);
  bool setMarkedText(const std::string& text);
  bool commitMarkedText();
  bool deleteBackward();
  // Also false while the return key is off: nothing is sent.
  bool pressReturn();
  UITextInput* activeInput() const;
  // Off while the input enables it automatically and holds no text (nor composition).
  bool isReturnKeyEnabled() const;

  // The keyboard's window and views (made on first use).
  UIRemoteKeyboardWindow& window();
  UITextEffectsWindow& textEffectsWindow();
  UIInputSetHostView& hostView();
  UIKeyboardView& keyboardView();

  // Takes the keyboard away: the active input is asked to resign.
  void dismiss();
  // Interactive dismissal: the host view follows a finger (screen y) below the
  // keyboard's resting top, never above it nor below the screen; no notices.
  void followDrag(CGFloat screenY);
  // The finger lifts: moving down with the keyboard below its rest dismisses it,
  // anything else slides it back (kSnapBackDuration).
  void endDrag(bool movingDown);

  // Told by text inputs.
  void inputDidBeginEditing();
  void inputDidEndEditing();
  // The active input's text changed (the return key may turn on or off).
  void inputTextDidChange();
  // The active input's accessory or return key changed: shown again at once; a new
  // height is announced with the change-frame notices.
  void reloadInputViews();
  // While set, a resigning input is being replaced by another: the keyboard stays.
  void setSwitchingInputs(bool switching) { switching_ = switching; }

  // Tests: down at once, no notification.
  void reset();

 private:
  void move(bool show);
  void loadInput();
  void post(const char* name, const Json& info) const;
  CGRect shownFrame() const;
  CGRect hiddenFrame() const;

  std::shared_ptr<UITextEffectsWindow> effectsWindow_;
  std::shared_ptr<UIRemoteKeyboardWindow> window_;
  bool visible_ = false;
  bool switching_ = false;
};

// A keyboard frame stored in a notification's user info.
Json UIKeyboardFrameValue(const CGRect& frame);
CGRect UIKeyboardFrameFromUserInfo(const Json& userInfo, const std::string& key);
