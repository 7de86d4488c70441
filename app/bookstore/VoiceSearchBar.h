#pragma once

#include <string>

#include "app/widgets/VoiceRecognizerPopView.h"
#include "platform/ui/UITextField.h"

// The search field of the catalogue search: a white one-line field with a voice
// button at its left that opens the dictation pop-up over the window; the
// recognised text replaces what was typed, and the keyboard comes back so that the
// user confirms it with the search key.
class VoiceSearchBar : public UITextField, public VoiceRecognizerPopViewDelegate {
 public:
  static constexpr const char* kPlaceholder = "书名、作者、主题词";
  static constexpr const char* kVoiceImageName = "voice_search_btn.png";
  static constexpr CGFloat kFontSize = 14;
  static constexpr CGFloat kTextX = 35;
  static constexpr CGFloat kTextInset = 50;

  explicit VoiceSearchBar(CGRect frame);
  ~VoiceSearchBar() override;

  CGRect editingRectForBounds(CGRect bounds) const override;
  CGRect textRectForBounds(CGRect bounds) const override;

  void STTButtonDown();
  void recognizeResult(const std::string& text) override;
  void quitPopViewWithResult(bool hasResult) override;

  UIButton& voiceButton() const { return *voiceButton_; }

 private:
  std::shared_ptr<UIButton> voiceButton_;
};
