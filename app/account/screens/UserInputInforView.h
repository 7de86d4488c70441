#pragma once

#include <memory>
#include <string>

#include "app/account/screens/AccountDialogView.h"
#include "platform/core/Json.h"

class UIButton;
class UserInputInforView;
class loginInputView;

class UserInputInforDelegate {
 public:
  virtual ~UserInputInforDelegate() = default;
  virtual void didTriggerSubmitEventWithInputStr(const std::string& text) = 0;
  virtual void dismissUserInputInforView(UserInputInforView& view) = 0;
};

// The one-field dialog: asks for the value its caller names ("title" of the
// panel, "field" the name of the value) and hands the trimmed text to its
// delegate; an empty text gets "%@不能为空" in the panel instead.
class UserInputInforView : public AccountDialogView {
 public:
  static constexpr CGFloat kPanelHeight = 135;

  static std::shared_ptr<UserInputInforView> initWithFrame(CGRect frame, const Json& paramInfo);
  UserInputInforView(CGRect frame, const Json& paramInfo);

  const Json& paramInfo() const { return paramInfo_; }
  loginInputView* inputField() const { return inputField_.get(); }
  UIButton* submitButton() const { return submitButton_.get(); }
  UIButton* cancelButton() const { return cancelButton_.get(); }

  void submitButtonBePressed();
  void cancelButtonBePressed();

  std::shared_ptr<UserInputInforDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UserInputInforDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  std::string fieldName() const;

  Json paramInfo_;
  std::shared_ptr<loginInputView> inputField_;
  std::shared_ptr<UIButton> submitButton_;
  std::shared_ptr<UIButton> cancelButton_;
  std::weak_ptr<UserInputInforDelegate> delegate_;
};
