#pragma once

#include <memory>
#include <string>

#include "app/account/screens/AccountPanelKeyboard.h"
#include "app/account/data/records/loginResult.h"
#include "app/widgets/MessageView.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"

class UIActivityIndicatorView;
class UIButton;
class UILabel;
class loginInputView;

// "验证邀请码": binds the library account (login id 1) or the course-platform
// account (2) to the login, so that an invitation code of another unit takes
// effect. The screen that verified the code pushes it with the verification's
// "msg" dictionary ("loginid", "newrzfid", "newfid", "invitecode", "newfname").
// The typed account goes with the bind request; a reply that parses and gives the
// user an invitation code is stored and closes the flow: the presented login flow
// (first login) or back to the stack's root (a changed code).
class AccountVerificationViewController : public UIViewController,
                                          public UITextFieldDelegate,
                                          public UIAlertViewDelegate,
                                          public MessageViewDelegate {
 public:
  static constexpr CGFloat kPanelHeight = 270;
  static constexpr CGFloat kPanelGap = 60;  // between the title bar and the panel
  static constexpr long kAccountFieldTag = 10;
  static constexpr long kPasswordFieldTag = 11;
  static constexpr long kTimeoutAlertTag = 20;
  static constexpr long kErrorAlertTag = 21;

  AccountVerificationViewController();
  ~AccountVerificationViewController() override;

  const Json& codeInfoDict() const { return codeInfoDict_; }
  void setCodeInfoDict(Json info) { codeInfoDict_ = info.is_object() ? std::move(info) : Json::object(); }
  bool isChangedCode() const { return isChangedCode_; }
  void setIsChangedCode(bool changed) { isChangedCode_ = changed; }

  UIView* panelView() const { return panel_.get(); }
  UILabel* tipLabel() const { return tipLabel_.get(); }
  UILabel* unitLabel() const { return unitLabel_.get(); }
  loginInputView* accountField() const { return accountField_.get(); }
  loginInputView* passwordField() const { return passwordField_.get(); }
  UIButton* submitButton() const { return submitButton_.get(); }
  UIActivityIndicatorView* indicator() const { return indicator_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  bool isSubmitting() const { return submitting_; }
  CGFloat panelHomeTop() const;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void triggerSubmitEvent();
  void backButtonBePressed();

  bool textFieldShouldReturn(UITextField& field) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  void tapToCancel() override {}

 private:
  std::shared_ptr<AccountVerificationViewController> self();
  std::shared_ptr<loginInputView> makeField(CGRect frame, long tag, const std::string& icon,
                                            const std::string& placeholder);
  void setWaiting(bool waiting);
  void judge(const loginResult& result);
  void bindSucceeded();
  void showAlert(const std::string& message, long tag);
  void showBottom(const std::string& text);

  Json codeInfoDict_ = Json::object();
  bool isChangedCode_ = false;
  bool submitting_ = false;
  bool hasLeft_ = false;
  std::shared_ptr<UIView> panel_;
  std::shared_ptr<UILabel> tipLabel_;
  std::shared_ptr<UILabel> unitLabel_;
  std::shared_ptr<loginInputView> accountField_;
  std::shared_ptr<loginInputView> passwordField_;
  std::shared_ptr<UIButton> submitButton_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<UIAlertView> alert_;
  AccountPanelKeyboard keyboard_;
};
