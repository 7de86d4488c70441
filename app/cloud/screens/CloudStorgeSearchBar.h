#pragma once

#include <memory>
#include <string>

#include "app/widgets/VoiceRecognizerPopView.h"
#include "platform/ui/UITextField.h"

class UIButton;

// What the search page answers for its field: the text-field questions and the
// field selector's button.
class CloudStorgeSearchBarDelegate : public UITextFieldDelegate {
 public:
  virtual void showFieldSelecteView() = 0;
};

// The cloud search field: the field button ("文件" or "云盘") on its left, the
// voice button on its right; dictation replaces the text and never submits.
class CloudStorgeSearchBar : public UITextField, public VoiceRecognizerPopViewDelegate {
 public:
  static constexpr const char* kPlaceholder = "请输入检索词";
  static constexpr const char* kArrowImage = "cs_field_arrow.png";
  static constexpr const char* kVoiceImage = "voice_search_btn.png";

  static std::shared_ptr<CloudStorgeSearchBar> create(CGRect frame, const std::string& fieldTitle);
  explicit CloudStorgeSearchBar(CGRect frame);

  CGRect textRectForBounds(CGRect bounds) const override;
  CGRect editingRectForBounds(CGRect bounds) const override;

  void STTButtonDown();
  void recognizeResult(const std::string& text) override;
  void quitPopViewWithResult(bool recognized) override;

  UIButton& btnField() const { return *btnField_; }
  UIButton& voiceButton() const { return *voiceButton_; }
  void setBarDelegate(std::weak_ptr<CloudStorgeSearchBarDelegate> delegate);

 private:
  std::shared_ptr<UIButton> btnField_;
  std::shared_ptr<UIButton> voiceButton_;
  std::weak_ptr<CloudStorgeSearchBarDelegate> barDelegate_;
};
