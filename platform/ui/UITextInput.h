#pragma once

#include <string>

#include "platform/ui/NSRange.h"

enum UIKeyboardType {
  UIKeyboardTypeDefault, UIKeyboardTypeASCIICapable, UIKeyboardTypeNumbersAndPunctuation, UIKeyboardTypeURL,
  UIKeyboardTypeNumberPad, UIKeyboardTypePhonePad, UIKeyboardTypeNamePhonePad, UIKeyboardTypeEmailAddress,
  UIKeyboardTypeDecimalPad, UIKeyboardTypeTwitter, UIKeyboardTypeWebSearch,
};
enum UIReturnKeyType {
  UIReturnKeyDefault, UIReturnKeyGo, UIReturnKeyGoogle, UIReturnKeyJoin, UIReturnKeyNext, UIReturnKeyRoute,
  UIReturnKeySearch, UIReturnKeySend, UIReturnKeyYahoo, UIReturnKeyDone, UIReturnKeyEmergencyCall,
};
enum UITextAutocorrectionType { UITextAutocorrectionTypeDefault, UITextAutocorrectionTypeNo, UITextAutocorrectionTypeYes };
enum UITextAutocapitalizationType {
  UITextAutocapitalizationTypeNone, UITextAutocapitalizationTypeWords, UITextAutocapitalizationTypeSentences,
  UITextAutocapitalizationTypeAllCharacters,
};
enum UIKeyboardAppearance { UIKeyboardAppearanceDefault, UIKeyboardAppearanceDark, UIKeyboardAppearanceLight };

// The settings every text input shares with the keyboard.
struct UITextInputTraits {
  UIKeyboardType keyboardType = UIKeyboardTypeDefault;
  UIReturnKeyType returnKeyType = UIReturnKeyDefault;
  UITextAutocorrectionType autocorrectionType = UITextAutocorrectionTypeDefault;
  UITextAutocapitalizationType autocapitalizationType = UITextAutocapitalizationTypeSentences;
  UIKeyboardAppearance keyboardAppearance = UIKeyboardAppearanceDefault;
  bool secureTextEntry = false;
  bool enablesReturnKeyAutomatically = false;
};

// What the keyboard types into: the first responder when it is a text input.
// Marked text is the input method's composition: it is shown but is not part of
// the input's text until it is committed (unmarkText, or a plain insertion).
class UITextInput {
 public:
  virtual ~UITextInput() = default;
  virtual bool hasText() const = 0;
  virtual void insertText(const std::string& text) = 0;
  virtual void deleteBackward() = 0;
  virtual void setMarkedText(const std::string& markedText) = 0;
  virtual void unmarkText() = 0;
  virtual const std::string& markedText() const = 0;
  bool hasMarkedText() const { return !markedText().empty(); }
  // Where the composition stands in the shown text (location NSNotFound: none).
  virtual NSRange markedTextRange() const = 0;
  // The return key: a single-line field ends editing, a text view inserts a line break.
  virtual void returnKeyPressed() = 0;
  virtual const UITextInputTraits& textInputTraits() const = 0;
};

// The keyboard's input mode.
class UITextInputMode {
 public:
  // "zh-Hans" (the device's simplified-Chinese input method) unless a test or the
  // desktop window sets another ("en-US", ...).
  static const std::string& currentPrimaryLanguage();
  static void setCurrentPrimaryLanguage(std::string language);
};
