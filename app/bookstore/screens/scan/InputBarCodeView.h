#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIView.h"

class UIActivityIndicatorView;
class UIButton;
class UITextField;

// What the manual input view tells the scanner.
class InputBarCodeViewDelegate {
 public:
  virtual ~InputBarCodeViewDelegate() = default;
  virtual void InputViewBtnPressed(const std::string& text) = 0;
  virtual void QuitInputView() = 0;
};

// The scanner's manual input: a dimmed cover with a panel above the keyboard that
// holds the title, the text field, a spinner and the buttons "取消" and "确定".
class InputBarCodeView : public UIView {
 public:
  static constexpr CGFloat kPanelWidth = 280;
  static constexpr CGFloat kPanelHeight = 160;
  static constexpr CGFloat kKeyboardHeight = 216;
  static constexpr long kCancelTag = 1;
  static constexpr long kConfirmTag = 2;
  static constexpr const char* kEmptyCodeLine = "请输入图书ISBN号";

  InputBarCodeView(CGRect frame, std::string inputTitle);
  ~InputBarCodeView() override;

  void setDelegate(std::weak_ptr<InputBarCodeViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::string& inputTitle() const { return inputTitle_; }

  void layoutSubviews() override;
  void didMoveToSuperview() override;
  void willMoveToSuperview(UIView* superview) override;

  void buttonPressed(long tag);

  // Built when the view first joins the scanner (or at its first layout).
  UIView* panel() const { return panel_.get(); }
  UITextField* m_input() const { return input_.get(); }
  UIActivityIndicatorView* m_indicator() const { return indicator_.get(); }
  UIButton* m_confirmBtn() const { return confirmButton_.get(); }
  UIButton* cancelButton() const { return cancelButton_.get(); }

 private:
  void buildPanel();

  std::string inputTitle_;
  std::weak_ptr<InputBarCodeViewDelegate> delegate_;
  std::shared_ptr<UIView> panel_;
  std::shared_ptr<UITextField> input_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
  std::shared_ptr<UIButton> confirmButton_;
  std::shared_ptr<UIButton> cancelButton_;
  std::shared_ptr<UIAlertView> alert_;
};
