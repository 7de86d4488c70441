#pragma once

#include <memory>
#include <string>

#include "app/account/screens/AccountPanelKeyboard.h"
#include "platform/core/Json.h"
#include "platform/ui/UIViewController.h"

class MessageView;
class UIAlertView;
class UIButton;
class UILabel;
class UIView;
class loginInputView;

// "邀请码": a logged-in user types a code that joins the account to a group, a
// course or a unit; the apps service's verification answers with a result that the
// screen carries out (keeps the code or its information, logs in again, logs the
// device out, or opens the screen the code leads to). Pushed by its openers, which
// make sure somebody is logged in; its title bar is its own.
class ChangeInvitationCodeViewController : public UIViewController {
 public:
  static constexpr const char* kScreenName = "ChangeInvitationCodeViewController";
  static constexpr const char* kTitle = "邀请码";
  static constexpr const char* kNoteText = "说明：输入邀请码加入对应的小组、课程或单位。";
  static constexpr const char* kEmptyCodeText = "请输入您的邀请码";
  static constexpr const char* kVerifyingText = "正在验证，请稍后";
  static constexpr const char* kNoServerText = "亲，无法连接服务器，请检查您的网络设置";
  static constexpr const char* kUnreadableText = "信息解析失败！";
  static constexpr const char* kLoggingInText = "正在登录，请稍候...";
  static constexpr const char* kLoginFailedText = "登录失败！";
  static constexpr const char* kAccountInfoText = "账号信息异常！";
  static constexpr const char* kAccountLoggedOutText = "账号异常,请重新登录！";
  static constexpr const char* kVerifyFailedText = "验证失败！";
  static constexpr CGFloat kPanelHeight = 150;

  ChangeInvitationCodeViewController();
  ~ChangeInvitationCodeViewController() override;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void triggerVerifyCodeEvent();
  void verifyCodeWithParm(const Json& params);
  // The device's local logout (the account's shared steps).
  static void userLogout();
  void backButtonBePressed();

  UIView* panelView() const { return panel_.get(); }
  loginInputView* codeField() const { return codeField_.get(); }
  UIButton* confirmButton() const { return confirmButton_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  // The text of the last hint, toast or alert ("" once a hint was dismissed).
  const std::string& lastMessage() const { return lastMessage_; }

 private:
  std::shared_ptr<ChangeInvitationCodeViewController> self();
  CGFloat panelTop() const;
  void verifyEnded(const std::string& code, bool reached, const Json& answer);
  void refusalEnded(const Json& answer);
  void logInAgain();
  void pushScreen(std::shared_ptr<UIViewController> screen);
  void popScreen();
  void showBlocking(const std::string& text);
  void showToast(const std::string& text);
  void showAlert(const std::string& text);
  void dismissHint();

  std::shared_ptr<UIView> panel_;
  std::shared_ptr<loginInputView> codeField_;
  std::shared_ptr<UIButton> confirmButton_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<UIAlertView> alert_;
  std::string lastMessage_;
  AccountPanelKeyboard keyboard_;
};
