#pragma once

#include <compare>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/CGGeometry.h"
#include "platform/ui/NSRange.h"

class UIView;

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

// A place in a text input's committed text: the UTF-16 offset from its start.
struct UITextPosition {
  size_t offset = 0;
  auto operator<=>(const UITextPosition&) const = default;
};

// The text between two places, start never after end.
struct UITextRange {
  UITextPosition start;
  UITextPosition end;
  bool isEmpty() const { return start == end; }
  bool operator==(const UITextRange&) const = default;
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
  // Shown on top of the keyboard while this input has it; nullptr for none.
  virtual std::shared_ptr<UIView> inputAccessoryView() const = 0;

  // The selection in the committed text (UTF-16 units).
  virtual NSRange selectedRange() const = 0;
  virtual void setSelectedRange(NSRange range) = 0;

  // Positions and ranges of the committed text. A position moved outside the text,
  // and a range between positions outside it, is nullopt.
  UITextPosition beginningOfDocument() const { return {0}; }
  UITextPosition endOfDocument() const { return {documentLength()}; }
  UITextRange selectedTextRange() const;
  void setSelectedTextRange(const UITextRange& range);
  std::optional<UITextPosition> positionFromPosition(UITextPosition position, long offset) const;
  long offsetFromPosition(UITextPosition from, UITextPosition to) const;
  std::optional<UITextRange> textRangeFromPosition(UITextPosition from, UITextPosition to) const;

  // Geometry in the input's own coordinates, from the layout it draws its text with
  // (pending layout is done first): the caret before a position, as high as its line,
  // and the part of a range on the line where it starts.
  virtual CGRect caretRectForPosition(UITextPosition position) = 0;
  virtual CGRect firstRectForRange(const UITextRange& range) = 0;

 protected:
  // UTF-16 length of the committed text.
  virtual size_t documentLength() const = 0;
};

// The keyboard's input mode.
class UITextInputMode {
 public:
  // "zh-Hans" (the device's simplified-Chinese input method) unless a test or the
  // desktop window sets another ("en-US", ...).
  static const std::string& currentPrimaryLanguage();
  static void setCurrentPrimaryLanguage(std::string language);
};
