#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/account/screens/AccountPanelKeyboard.h"
#include "app/account/data/InviteCodeVerifier.h"
#include "platform/ui/UIViewController.h"

class UIActivityIndicatorView;
class UIAlertView;
class UIButton;
class UIView;
class loginInputView;

// "输入邀请码", the second step of a login for a unit that asks for an invitation
// code: the code goes to the apps service; an accepted code is kept in the user
// record and closes the screen, a code of an account still to be bound opens the
// account verification. The root presents it in a stack of its own for the login
// id of "UserInviteCodeNotification".
class InvitationCodeViewController : public UIViewController {
 public:
  static constexpr CGFloat kPanelHeight = 180;

  InvitationCodeViewController();
  ~InvitationCodeViewController() override;

  int64_t requestLoginID() const { return requestLoginID_; }
  void setRequestLoginID(int64_t loginId) { requestLoginID_ = loginId; }

  UIView* panelView() const { return panel_.get(); }
  loginInputView* codeField() const { return codeField_.get(); }
  UIButton* confirmButton() const { return confirmButton_.get(); }
  UIButton* noCodeButton() const { return noCodeButton_.get(); }
  UIActivityIndicatorView* indicator() const { return indicator_.get(); }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void triggerVerifyCodeEvent();
  void triggerNoCodeEvent() { backButtonBePressed(); }
  void backButtonBePressed();

 private:
  std::shared_ptr<InvitationCodeViewController> self();
  void startActiveView();
  void stopActiveView();
  void verifyEnded(const std::string& code, const InviteCodeVerifier::Reply& reply);
  void dismissLoggedIn();
  CGFloat panelTop() const;

  int64_t requestLoginID_ = 0;
  std::shared_ptr<UIView> panel_;
  std::shared_ptr<loginInputView> codeField_;
  std::shared_ptr<UIButton> confirmButton_;
  std::shared_ptr<UIButton> noCodeButton_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
  std::shared_ptr<UIAlertView> alert_;
  AccountPanelKeyboard keyboard_;
};
