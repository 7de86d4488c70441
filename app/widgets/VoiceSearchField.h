#pragma once

#include <memory>
#include <string>

#include "app/widgets/VoiceRecognizerPopView.h"
#include "platform/ui/UITextField.h"

class UIButton;

// A text field that dictates into itself: STTButtonDown opens the dictation pop-up
// over the window, the recognised text replaces what was typed, and the keyboard
// comes back when something was recognised so that the user confirms it.
class DictationTextField : public UITextField, public VoiceRecognizerPopViewDelegate {
 public:
  explicit DictationTextField(CGRect frame) : UITextField(frame) {}

  void STTButtonDown();
  void recognizeResult(const std::string& text) override;
  void quitPopViewWithResult(bool hasResult) override;

 protected:
  // A search field's look: white, no border, the text centred from top to bottom in
  // the app font of `fontSize`, no autocorrection, the search return key and the
  // clear button while editing.
  void useSearchLook(CGFloat fontSize);
};

// A white one-line search field with a voice button at its left that dictates into
// it. Each screen's field names its placeholder and how far the text stays clear of
// the right edge.
class VoiceSearchField : public DictationTextField {
 public:
  static constexpr const char* kVoiceImageName = "voice_search_btn.png";
  static constexpr CGFloat kFontSize = 14;
  static constexpr CGFloat kTextX = 35;

  struct Look {
    const char* placeholder;
    CGFloat textInset;     // the text's width is the field's less this
    CGFloat cornerRadius;  // in pixels: 0 leaves square corners
  };

  VoiceSearchField(CGRect frame, const Look& look);
  ~VoiceSearchField() override;

  CGRect editingRectForBounds(CGRect bounds) const override;
  CGRect textRectForBounds(CGRect bounds) const override;

  UIButton& voiceButton() const { return *voiceButton_; }

 private:
  CGFloat textInset_;
  std::shared_ptr<UIButton> voiceButton_;
};
